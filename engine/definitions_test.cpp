// Definitions, messages and function expansion, end to end on the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

TEST(Definitions, DefineUndefNamespace) {
  const FPassCase Cases[] = {
      Case("define without value")
          .With(DEBUG)
          .In("`define(DEBUG)\r\n")
          .Out("//`define(DEBUG)\r\n")
          .Log({"...directive `define found. Local variable DEBUG defined."})
          .Locals("DEBUG=null||"),
      Case("define splits at the first comma only")
          .With(DEBUG)
          .In("`define(A,1,2)\r\n")
          .Out("//`define(A,1,2)\r\n")
          .Log({"...directive `define found. Local variable A defined.", "......defined value equals 1,2."})
          .Locals("A=1,2||"),
      Case("blanks around the value are trimmed").In("`define(A, 1)\r\n").Out("//`define(A, 1)\r\n").Locals("A=1||"),
      Case("the first definition wins, the message claims the second")
          .With(DEBUG)
          .In("`define(A,1)\r\n`define(A,2)\r\n")
          .Out("//`define(A,1)\r\n//`define(A,2)\r\n")
          .Log({"...directive `define found. Local variable A defined.", "......defined value equals 1.",
                "...directive `define found. Local variable A defined.", "......defined value equals 2."})
          .Locals("A=1||"),
      Case("define without closing parenthesis defines nothing").In("`define(A\r\n").Out("//`define(A\r\n").Locals(""),
      Case("define in a skipped block defines nothing").In("`ifdef(NO)\r\n`define(A)\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//`define(A)\r\n//`endif\r\n").Locals(""),
      Case("define in clean mode is left out").With(CLEAN).In("a\r\n`define(A)\r\nb=__LINE__\r\n").Out("a\r\nb=2\r\n").Locals("A=null||"),
      Case("undef removes a local")
          .With(DEBUG)
          .In("`define(A)\r\n`undef(A)\r\n`ifdef(A)\r\nx\r\n`endif\r\n")
          .Out("//`define(A)\r\n//`undef(A)\r\n//`ifdef(A)\r\n//x\r\n//`endif\r\n")
          .Log({"...directive `define found. Local variable A defined.",
                "...directive `undef found. Local variable A undefined.", "...directive `ifdef found",
                "......statement (A) evaluates to false"})
          .Locals(""),
      Case("undef of an unknown name still reports")
          .With(DEBUG)
          .In("`undef(Z)\r\n")
          .Out("//`undef(Z)\r\n")
          .Log({"...directive `undef found. Local variable Z undefined."}),
      Case("globals cannot be removed").Global("A", "1").In("`undef(A)\r\n`ifdef(A)\r\nx\r\n`endif\r\n").Out("//`undef(A)\r\n//`ifdef(A)\r\nx\r\n//`endif\r\n"),
      Case("a local does not shadow a global")
          .Global("A", "1")
          .In("`define(A,2)\r\nx = `write(A);\r\n")
          .Out("//`define(A,2)\r\nx = 1;\r\n"),
      Case("namespace with value")
          .With(DEBUG)
          .In("`namespace(N,7)\r\n")
          .Out("//`namespace(N,7)\r\n")
          .Log({"...directive `namespace found. Namespace \"N\" defined as 7."}),
      Case("namespace without value is ignored")
          .With(DEBUG)
          .In("`namespace(N)\r\nN\r\n")
          .Out("//`namespace(N)\r\nN\r\n")
          .Log({"...NOTICE: directive `namespace ignored (namespace not defined)."}),
      Case("namespace in clean mode is left out").With(CLEAN).In("`namespace(N,7)\r\n`namespace(M)\r\nN\r\n").Out("7\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(Definitions, BlanksAroundNamesAndValuesAreTrimmed) {
  const FPassCase Cases[] = {
      Case("a defined value compares without its blank")
          .In("`define(VERSION, 3)\r\n`if(VERSION==3)\r\nyes\r\n`else\r\nno\r\n`endif\r\n")
          .Out("//`define(VERSION, 3)\r\n//`if(VERSION==3)\r\nyes\r\n//`else\r\n//no\r\n//`endif\r\n")
          .Locals("VERSION=3||"),
      Case("blanks and tabs on both sides of name and value, inner ones kept")
          .With(DEBUG)
          .In("`define( \tA B\t ,\t x  y \t)\r\n")
          .Out("//`define( \tA B\t ,\t x  y \t)\r\n")
          .Log({"...directive `define found. Local variable A B defined.", "......defined value equals x  y."})
          .Locals("A B=x  y||"),
      Case("a name alone").In("`define( DEBUG )\r\n").Out("//`define( DEBUG )\r\n").Locals("DEBUG=null||"),
      Case("a value of blanks is empty").In("`define(A,  )\r\n").Out("//`define(A,  )\r\n").Locals("A=||"),
      Case("a name of blanks defines nothing").In("`define( ,1)\r\n").Out("//`define( ,1)\r\n").Locals(""),
      Case("the written value is the trimmed one").In("`define(A,\t7 )\r\nx=`write(A);\r\n").Out("//`define(A,\t7 )\r\nx=7;\r\n"),
      Case("blanks make no second name: the first definition wins")
          .In("`define(A,1)\r\n`define( A ,2)\r\n")
          .Out("//`define(A,1)\r\n//`define( A ,2)\r\n")
          .Locals("A=1||"),
      Case("ifdef, ifndef and undef find the name with blanks around it")
          .In("`define( A )\r\n`ifdef( A )\r\n1\r\n`endif\r\n`undef(\tA)\r\n`ifndef(A )\r\n2\r\n`endif\r\n")
          .Out("//`define( A )\r\n//`ifdef( A )\r\n1\r\n//`endif\r\n//`undef(\tA)\r\n//`ifndef(A )\r\n2\r\n//`endif\r\n")
          .Locals(""),
      Case("namespace name and value trimmed")
          .With(DEBUG)
          .In("`namespace( TAG ,\tMyTag )\r\nx = 'TAG';\r\n")
          .Out("//`namespace( TAG ,\tMyTag )\r\nx = 'MyTag';\r\n")
          .Log({"...directive `namespace found. Namespace \"TAG\" defined as MyTag.",
                "...namespace detected. Value inserted: MyTag"}),
      Case("a namespace value of blanks replaces the name by nothing").In("`namespace(N, )\r\naNb\r\n").Out("//`namespace(N, )\r\nab\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(Definitions, Messages) {
  const FPassCase Cases[] = {
      Case("log and warn print in every mode").In("`log(hello)\r\n`warn(careful)\r\n").Out("//`log(hello)\r\n//`warn(careful)\r\n").Log({"...hello", "...WARNING: careful"}),
      Case("log in clean mode").With(CLEAN).In("`log(hello)\r\nx\r\n").Out("x\r\n").Log({"...hello"}),
      Case("no closing parenthesis: empty message").In("`warn(careful\r\n").Out("//`warn(careful\r\n").Log({"...WARNING: "}),
      Case("messages in a skipped block print nothing").In("`ifdef(NO)\r\n`log(a)\r\n`warn(b)\r\n`error(c)\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//`log(a)\r\n//`warn(b)\r\n//`error(c)\r\n//`endif\r\n"),
      Case("error stops the run").In("a\r\n`error(Broken)\r\nb\r\n").Out("a\r\n").Log({"...CRITICAL ERROR: Broken"}).StopAll(),
      Case("error with true stops this file").In("a\r\n`error(Broken,true)\r\nb\r\n").Out("a\r\n").Log({"...ERROR: Broken"}).FileError(),
      Case("the flag ignores case").In("`error(Broken,TRUE)\r\n").Out("").Log({"...ERROR: Broken"}).FileError(),
      Case("a blank before true is another flag").In("`error(Broken, true)\r\n").Out("").Log({"...CRITICAL ERROR: Broken"}).StopAll(),
      Case("error in clean mode").With(CLEAN).In("`error(E,true)\r\n").Out("").Log({"...ERROR: E"}).FileError(),
      Case("directives before error on the line run, later ones do not")
          .In("`log(x) `define(A) `error(E)\r\n")
          .Out("")
          .Log({"...CRITICAL ERROR: E"})
          .StopAll()
          .Locals("A=null||"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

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
