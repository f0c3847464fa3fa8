// Definitions, end to end on the pass.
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
      Case("nothing is trimmed").In("`define(A, 1)\r\n").Out("//`define(A, 1)\r\n").Locals("A= 1||"),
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
