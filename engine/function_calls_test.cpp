// Function expansion, end to end on the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
// The body has neither parentheses nor a semicolon of its own, so expansion shows as plain text
// substitution: "max(1,2)" becomes "1>2?1:2", whatever operators stand around it. The four values
// are declaration, key, body and parameter names, the same four things the DEBUG messages report.
const FFunctionDef Max{"max(a,b)", "max", "a>b?a:b", {"a", "b"}};
}  // namespace

// Runs the whole pass, so the results include what HandleFunctionCall does after ExpandCalls has
// changed the line. The body of where() first gives "log(__FILE__)", and the later macro step
// turns that into "log(Test.uc)". A body that is itself a directive, as in say(), is run and then
// stands commented out in the output.
TEST(Definitions, FunctionExpansion) {
  // An argument list is counted by its commas, so "f(,2)" has two arguments, the first one empty,
  // and gives "[|2]". With eight parameters, nine or ten arguments are a mismatch: the call stays
  // as written and each such line gets its own error.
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
      Case("arguments past the parameters leave the call as written, an error")
          .Function({"f(a,b,c,d,e,g,h,i)", "f", "a b c d e g h i", {"a", "b", "c", "d", "e", "g", "h", "i"}})
          .In("f(1,2,3,4,5,6,7,8,9);\r\nf(1,2,3,4,5,6,7,8,9,10);\r\n")
          .Out("f(1,2,3,4,5,6,7,8,9);\r\nf(1,2,3,4,5,6,7,8,9,10);\r\n")
          .Log({ErrorAt(1, "f takes 8 argument(s), 9 given"), ErrorAt(2, "f takes 8 argument(s), 10 given")}),
      Case("parameter names are replaced as whole words only")
          .Function({"f(n)", "f", "name=n", {"n"}})
          .In("f(7);\r\n")
          .Out("name=7;\r\n"),
      Case("a directive in the body runs").Function({"say()", "say", "`log(hi)", {}}).In("say();\r\n").Out("//`log(hi);\r\n").Log({"...hi"}),
      Case("no expansion in a skipped block").Function(Max).In("`ifdef(NO)\r\nmax(1,2);\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//max(1,2);\r\n//`endif\r\n"),
      Case("a call on a last line without break gets one").Function(Max).In("max(1,2);").Out("1>2?1:2;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The text around a call must survive the replacement. The exception is a call alone on its line:
// its indentation stays, blanks after it go and a missing semicolon is added, so "  max(1,2)  "
// and "\t max(3,4) ; " both end in exactly one ";".
TEST(Definitions, CallsAreReplacedInPlace) {
  // Needs two steps in the right order: the parameter is replaced even inside the body's string,
  // then the macro step fills in __CLASS__. "Dbg(start)" becomes Log("__CLASS__: start") and then
  // Log("Test: start").
  const FFunctionDef Dbg{"Dbg(Msg)", "Dbg", "Log(\"__CLASS__: Msg\")", {"Msg"}};
  // The marks "<", "|" and ">" make the argument borders visible in the output. A comma inside
  // f(1,2) or inside a string must not split an argument, and blanks left untrimmed would show, as
  // in "< 1 |2>".
  const FFunctionDef Pair{"pair(a,b)", "pair", "<a|b>", {"a", "b"}};
  // Expansion reaches both arguments and bodies: "pair(pair(1,2),3)" gives "<<1|2>|3>", and
  // "twice(5)" goes through "max(5,5)" to "5>5?5:5". It sees one line at a time, so a call whose
  // parenthesis closes on the next line stays text. Under DEBUG every expanded call is traced,
  // which is why the same four messages appear twice for two calls.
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
      Case("a call in an argument is expanded before it is put in")
          .Function(Pair)
          .In("z = pair(pair(1,2),3);\r\n")
          .Out("z = <<1|2>|3>;\r\n"),
      Case("a body that calls another function is expanded again")
          .Function({"twice(v)", "twice", "max(v,v)", {"v"}})
          .Function(Max)
          .In("q = twice(5);\r\n")
          .Out("q = 5>5?5:5;\r\n"),
      Case("calls in strings and comments are text")
          .Function(Max)
          .In("s = \"max(1,2)\"; // max(3,4)\r\nt = \"a\\\"max(5,6)\"; max(7,8);\r\n")
          .Out("s = \"max(1,2)\"; // max(3,4)\r\nt = \"a\\\"max(5,6)\"; 7>8?7:8;\r\n"),
      Case("a call without its parenthesis on the line is text").Function(Max).In("x = max(1,\r\n2);\r\n").Out("x = max(1,\r\n2);\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Parameters must be replaced in a single step. For "Max2(b, 1)", putting in a and then b would
// turn the argument b into 1 as well and give "(1>1?1:1)" instead of "(b>1?b:1)".
TEST(Definitions, CallsSubstitutedRight) {
  const FFunctionDef Max2{"Max2(a,b)", "Max2", "(a>b?a:b)", {"a", "b"}};
  // The parameter's letter also occurs inside "Clamp", so a replacement that ignored word borders
  // would damage the function name: "F(q)" must give "Clamp(q,0,1)".
  const FFunctionDef F{"F(a)", "F", "Clamp(a,0,1)", {"a"}};
  // The first argument in the test is named like the third parameter. Replacing one after the
  // other would turn "Hi = Clamp(Hi, 0, 10)" into "10 = Clamp(10, 0, 10)".
  const FFunctionDef ClampTo{"ClampTo(V,Lo,Hi)", "ClampTo", "V = Clamp(V, Lo, Hi)", {"V", "Lo", "Hi"}};
  const FFunctionDef Dbg{"Dbg(Msg)", "Dbg", "Log(\"__CLASS__: Msg\")", {"Msg"}};
  // Empty parentheses count as no argument here, but as one empty argument for F, which has one
  // parameter. So "Now()" and "F()" are both valid, while "Now(1)" is a mismatch.
  const FFunctionDef None{"Now()", "Now", "Level.TimeSeconds", {}};
  // The body names its own function next to another one. Inside the expansion of Again its own
  // name stays text while Max2 is still expanded, so "Again(3)" ends as "Again(3)+(3>1?3:1)"
  // instead of recurring until the nesting limit.
  const FFunctionDef Self{"Again(x)", "Again", "Again(x)+Max2(x,1)", {"x"}};
  const FPassCase Cases[] = {
      Case("all parameters at once: an argument is not read again")
          .Function(Max2)
          .In("Max2(b, 1);\r\n")
          .Out("(b>1?b:1);\r\n"),
      Case("a call in an argument is expanded first")
          .Function(Max2)
          .In("x = Max2(Max2(a,b),c);\r\n")
          .Out("x = ((a>b?a:b)>c?(a>b?a:b):c);\r\n"),
      Case("a parameter inside another word stays").Function(F).In("y = F(q);\r\n").Out("y = Clamp(q,0,1);\r\n"),
      Case("an argument named like another parameter")
          .Function(ClampTo)
          .In("\tClampTo(Hi, 0, 10);\r\n")
          .Out("\tHi = Clamp(Hi, 0, 10);\r\n"),
      Case("a parameter in the body's string").Function(Dbg).In("Dbg(Spawned);\r\n").Out("Log(\"Test: Spawned\");\r\n"),
      Case("a body names its own function: not expanded inside its own expansion")
          .Function(Self)
          .Function(Max2)
          .In("z = Again(3);\r\n")
          .Out("z = Again(3)+(3>1?3:1);\r\n"),
      Case("an empty list for no parameter and for one").Function(None).Function(F).In("t = Now() + F();\r\n").Out("t = Level.TimeSeconds + Clamp(,0,1);\r\n"),
      Case("too few arguments: the call stays, an error at its line")
          .Function(Max2)
          .In("a\r\n\tMax2(1);\r\n")
          .Out("a\r\n\tMax2(1);\r\n")
          .Log({ErrorAt(2, "Max2 takes 2 argument(s), 1 given")}),
      Case("too many, and the right call beside it still expanded")
          .Function(Max2)
          .In("x = Max2(1,2,3) + Max2(4,5);\r\n")
          .Out("x = Max2(1,2,3) + (4>5?4:5);\r\n")
          .Log({ErrorAt(1, "Max2 takes 2 argument(s), 3 given")}),
      Case("one parameter, two arguments").Function(F).In("F(a, b);\r\n").Out("F(a, b);\r\n").Log({ErrorAt(1, "F takes 1 argument(s), 2 given")}),
      Case("no parameter, one argument").Function(None).In("Now(1);\r\n").Out("Now(1);\r\n").Log({ErrorAt(1, "Now takes 0 argument(s), 1 given")}),
      Case("a wrong call in an embedded file is reported there")
          .Function(Max2)
          .File("inc/M.uci", "x\r\ny = Max2(1);\r\n")
          .In("`include(inc/M.uci,true)\r\n")
          .Out("//`include(inc/M.uci,true)\r\nx\r\ny = Max2(1);\r\n")
          .Log({ErrorAt(2, "Max2 takes 2 argument(s), 1 given", "inc/M.uci")}),
      Case("calls in a block comment of several lines are text")
          .Function(Max2)
          .In("/* Max2(1,2)\r\nMax2(3,4) */ Max2(5,6);\r\n")
          .Out("/* Max2(1,2)\r\nMax2(3,4) */ (5>6?5:6);\r\n"),
      Case("a call in a comment with the wrong count is no error")
          .Function(Max2)
          .In("// Max2(1)\r\ns = \"Max2(1)\";\r\n")
          .Out("// Max2(1)\r\ns = \"Max2(1)\";\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Unlike a wrong argument count, a runaway expansion ends the pass: lines already written stay,
// but the failing line and those after it are missing. The same problem is logged twice, once
// behind "...ERROR: " and once with its line.
TEST(Definitions, RunawayExpansionEndsThePass) {
  const FFunctionDef One{"One(a)", "One", "[a]", {"a"}};
  const FFunctionDef Max2{"Max2(a,b)", "Max2", "(a>b?a:b)", {"a", "b"}};
  std::string Deep = "x";
  // The bound is inclusive, so 65 calls are nested. Each level adds just the two brackets of the
  // body, about 130 characters in all, so depth and not length is what stops this case.
  for (int I = 0; I <= 64; ++I) Deep = "One(" + Deep + ")";
  std::string Long = "v";
  // Every level doubles the text, because the body uses its first parameter twice: length L
  // becomes 2L + 7. From one character, 25 levels would reach about 268 million, so the length
  // limit is hit at far fewer levels than the nesting case uses.
  for (int I = 0; I < 25; ++I) Long = "Max2(" + Long + ",1)";
  const FPassCase Cases[] = {
      Case("nested past the limit")
          .Function(One)
          .In("a\r\ny = " + Deep + ";\r\nb\r\n")
          .Out("a\r\n")
          .FileError()
          .Log({"...ERROR: function calls nested too deep: One", ErrorAt(2, "function calls nested too deep: One")}),
      Case("grown past the limit")
          .Function(Max2)
          .In("y = " + Long + ";\r\n")
          .Out("")
          .FileError()
          .Log({"...ERROR: function call expansion too long: Max2", ErrorAt(1, "function call expansion too long: Max2")}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
