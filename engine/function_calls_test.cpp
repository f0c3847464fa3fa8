// Function expansion, end to end on the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
const FFunctionDef Max{"max(a,b)", "max", "a>b?a:b", {"a", "b"}};
}  // namespace

TEST(Definitions, FunctionExpansion) {
  const FPassCase Cases[] = {
      Case("call with indentation")
          .With(DEBUG)
          .Function(Max)
          .In("\tmax(1,2);\r\n")
          .Out("\t1>2?1:2;\r\n")
          .Log({"...function detected: max(a,b).", "......key: max", "......value: a>b?a:b", "......parameters: 2"}),
      Case("code before the call stays").Function(Max).In("x = max(1,2);\r\n").Out("x = 1>2?1:2;\r\n"),
      Case("a tab after the start of the line").Function(Max).In("x =\tmax(1,2);\r\n").Out("x =\t1>2?1:2;\r\n"),
      Case("a longer name with the key inside is no call").Function(Max).In("maximum(1,2);\r\n").Out("maximum(1,2);\r\n"),
      Case("macros in the body are replaced")
          .Function({"where()", "where", "log(__FILE__)", {}})
          .In("where();\r\n")
          .Out("log(Test.uc);\r\n"),
      Case("namespaces in the body are replaced").Namespace("VER", "1.5").Function({"v()", "v", "x=VER", {}}).In("v();\r\n").Out("x=1.5;\r\n"),
      Case("every call of every function on the line")
          .Function({"max(a,b)", "max", "MX", {"a", "b"}})
          .Function({"min(a,b)", "min", "MN", {"a", "b"}})
          .In("min(1,2);\r\nmax(1,2); min(3,4);\r\n")
          .Out("MN;\r\nMX; MN;\r\n"),
      Case("an empty argument is empty text")
          .Function({"f(a,b)", "f", "[a|b]", {"a", "b"}})
          .In("f(,2);\r\n")
          .Out("[|2];\r\n"),
      Case("arguments after the eighth are ignored")
          .Function({"f(a,b,c,d,e,g,h,i)", "f", "a b c d e g h i", {"a", "b", "c", "d", "e", "g", "h", "i"}})
          .In("f(1,2,3,4,5,6,7,8,9);\r\nf(1,2,3,4,5,6,7,8,9,10);\r\n")
          .Out("1 2 3 4 5 6 7 8;\r\n1 2 3 4 5 6 7 8;\r\n"),
      Case("parameter names are replaced inside words")
          .Function({"f(n)", "f", "name=n", {"n"}})
          .In("f(7);\r\n")
          .Out("7ame=7;\r\n"),
      Case("a directive in the body runs").Function({"say()", "say", "`log(hi)", {}}).In("say();\r\n").Out("//`log(hi);\r\n").Log({"...hi"}),
      Case("no expansion in a skipped block").Function(Max).In("`ifdef(NO)\r\nmax(1,2);\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//max(1,2);\r\n//`endif\r\n"),
      Case("a call on a last line without break gets one").Function(Max).In("max(1,2);").Out("1>2?1:2;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(Definitions, CallsAreReplacedInPlace) {
  const FFunctionDef Dbg{"Dbg(Msg)", "Dbg", "Log(\"__CLASS__: Msg\")", {"Msg"}};
  const FFunctionDef Pair{"pair(a,b)", "pair", "<a|b>", {"a", "b"}};
  const FPassCase Cases[] = {
      Case("the statement after a call stays behind it")
          .Function(Dbg)
          .In("\tDbg(start); Count++;\r\n")
          .Out("\tLog(\"Test: start\"); Count++;\r\n"),
      Case("a key inside a longer name is no call").Function(Dbg).In("DebugDbg(x);\r\n").Out("DebugDbg(x);\r\n"),
      Case("a key after a member access is no call").Function(Dbg).In("Other.Dbg(x);\r\n").Out("Other.Dbg(x);\r\n"),
      Case("an assignment keeps its left side").Function(Max).In("x = max(1,2);\r\n").Out("x = 1>2?1:2;\r\n"),
      Case("alone on its line: blanks and the missing semicolon")
          .Function(Max)
          .In("  max(1,2)  \r\n\t max(3,4) ; \r\n")
          .Out("  1>2?1:2;\r\n\t 3>4?3:4;\r\n"),
      Case("nested parentheses and strings in the arguments")
          .Function(Pair)
          .In("s = pair(f(1,2), \"a,b)\\\"c\");\r\n")
          .Out("s = <f(1,2)|\"a,b)\\\"c\">;\r\n"),
      Case("arguments are trimmed").Function(Pair).In("y = pair( 1 ,\t2\t);\r\n").Out("y = <1|2>;\r\n"),
      Case("every call, left to right, once each")
          .With(DEBUG)
          .Function(Max)
          .In("x = max(1,2) + max(3,4);\r\n")
          .Out("x = 1>2?1:2 + 3>4?3:4;\r\n")
          .Log({"...function detected: max(a,b).", "......key: max", "......value: a>b?a:b", "......parameters: 2",
                "...function detected: max(a,b).", "......key: max", "......value: a>b?a:b", "......parameters: 2"}),
      Case("a call in an argument is not expanded again")
          .Function(Pair)
          .In("z = pair(pair(1,2),3);\r\n")
          .Out("z = <pair(1,2)|3>;\r\n"),
      Case("a body that calls a function is not expanded again")
          .Function({"twice(v)", "twice", "max(v,v)", {"v"}})
          .Function(Max)
          .In("q = twice(5);\r\n")
          .Out("q = max(5,5);\r\n"),
      Case("calls in strings and comments are text")
          .Function(Max)
          .In("s = \"max(1,2)\"; // max(3,4)\r\nt = \"a\\\"max(5,6)\"; max(7,8);\r\n")
          .Out("s = \"max(1,2)\"; // max(3,4)\r\nt = \"a\\\"max(5,6)\"; 7>8?7:8;\r\n"),
      Case("a call without its parenthesis on the line is text").Function(Max).In("x = max(1,\r\n2);\r\n").Out("x = max(1,\r\n2);\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
