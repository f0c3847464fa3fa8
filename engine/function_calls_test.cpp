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
      Case("code before the call goes into the first argument").Function(Max).In("x = max(1,2);\r\n").Out("x = 1>2?x = 1:2;\r\n"),
      Case("a tab after the start of the line keeps the line").Function(Max).In("x =\tmax(1,2);\r\n").Out("x =\tmax(1,2);\r\n"),
      Case("a longer name with the key inside is no call").Function(Max).In("maximum(1,2);\r\n").Out("maximum(1,2);\r\n"),
      Case("macros in the body are replaced")
          .Function({"where()", "where", "log(__FILE__)", {}})
          .In("where();\r\n")
          .Out("log(Test.uc);\r\n"),
      Case("namespaces in the body are replaced").Namespace("VER", "1.5").Function({"v()", "v", "x=VER", {}}).In("v();\r\n").Out("x=1.5;\r\n"),
      Case("the first function of the table wins")
          .Function({"max(a,b)", "max", "MX", {"a", "b"}})
          .Function({"min(a,b)", "min", "MN", {"a", "b"}})
          .In("min(1,2);\r\nmax(1,2); min(3,4);\r\n")
          .Out("MN;\r\nMX;\r\n"),
      Case("an empty argument stops the substitution")
          .Function({"f(a,b)", "f", "[a|b]", {"a", "b"}})
          .In("f(,2);\r\n")
          .Out("[,2|b];\r\n"),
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
