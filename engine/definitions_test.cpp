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
          .Log({"...directive `define found. Local variable DEBUG defined.", DefinedAt(1)})
          .Locals("DEBUG=null||"),
      Case("define splits at the first comma only")
          .With(DEBUG)
          .In("`define(A,1,2)\r\n")
          .Out("//`define(A,1,2)\r\n")
          .Log({"...directive `define found. Local variable A defined.", "......defined value equals 1,2.", DefinedAt(1)})
          .Locals("A=1,2||"),
      Case("blanks around the value are trimmed").In("`define(A, 1)\r\n").Out("//`define(A, 1)\r\n").Locals("A=1||"),
      Case("the first definition wins, the message claims the second")
          .With(DEBUG)
          .In("`define(A,1)\r\n`define(A,2)\r\n")
          .Out("//`define(A,1)\r\n//`define(A,2)\r\n")
          .Log({"...directive `define found. Local variable A defined.", "......defined value equals 1.", DefinedAt(1),
                "...directive `define found. Local variable A defined.", "......defined value equals 2.",
                WarningAt(2, "`define(A) has no effect: A is already defined"), AlreadyDefinedAt(1)})
          .Locals("A=1||"),
      Case("define without closing parenthesis defines nothing").In("`define(A\r\n").Out("//`define(A\r\n").Locals(""),
      Case("define in a skipped block defines nothing").In("`ifdef(NO)\r\n`define(A)\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//`define(A)\r\n//`endif\r\n").Locals(""),
      Case("define in clean mode is left out").With(CLEAN).In("a\r\n`define(A)\r\nb=__LINE__\r\n").Out("a\r\nb=2\r\n").Locals("A=null||"),
      Case("undef removes a local")
          .With(DEBUG)
          .In("`define(A)\r\n`undef(A)\r\n`ifdef(A)\r\nx\r\n`endif\r\n")
          .Out("//`define(A)\r\n//`undef(A)\r\n//`ifdef(A)\r\n//x\r\n//`endif\r\n")
          .Log({"...directive `define found. Local variable A defined.", DefinedAt(1),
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
          .Out("//`define(A,2)\r\nx = 1;\r\n")
          .Log({WarningAt(1, "`define(A) has no effect: A is already defined")}),
      Case("namespace with value")
          .With(DEBUG)
          .In("`namespace(N,7)\r\n")
          .Out("//`namespace(N,7)\r\n")
          .Log({"...directive `namespace found. Namespace \"N\" defined as 7.", DefinedAt(1)}),
      Case("namespace without value is ignored")
          .With(DEBUG)
          .In("`namespace(N)\r\nN\r\n")
          .Out("//`namespace(N)\r\nN\r\n")
          .Log({"...NOTICE: directive `namespace ignored (namespace not defined)."}),
      Case("namespace in clean mode is left out").With(CLEAN).In("`namespace(N,7)\r\n`namespace(M)\r\nN\r\n").Out("7\r\n"),
  };
  // Each entry sets its own modes, globals and input, so a new case must set up what it relies on
  // rather than count on an entry above it. In the last one `namespace(M) defines nothing for want
  // of a comma, yet its line is dropped like the valid one, because HandleNamespace reaches
  // DropLineInCleanMode on both branches.
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Trimming follows the split at the comma, which keeps a blank value apart from a missing one:
// "`define(A,  )" has a comma and stores an empty value, while "`define( DEBUG )" has none and
// keeps "null". A name is trimmed before it is looked up, so " A " collides with an earlier A, and
// a name of blanks becomes empty and leaves no local. "A B" stays a variable with a blank inside
// its name, since DeclaresFunction wants "(" after the first word and finds B.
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
          .Log({"...directive `define found. Local variable A B defined.", "......defined value equals x  y.", DefinedAt(1)})
          .Locals("A B=x  y||"),
      Case("a name alone").In("`define( DEBUG )\r\n").Out("//`define( DEBUG )\r\n").Locals("DEBUG=null||"),
      Case("a value of blanks is empty").In("`define(A,  )\r\n").Out("//`define(A,  )\r\n").Locals("A=||"),
      Case("a name of blanks defines nothing").In("`define( ,1)\r\n").Out("//`define( ,1)\r\n").Locals(""),
      Case("the written value is the trimmed one").In("`define(A,\t7 )\r\nx=`write(A);\r\n").Out("//`define(A,\t7 )\r\nx=7;\r\n"),
      Case("blanks make no second name: the first definition wins")
          .In("`define(A,1)\r\n`define( A ,2)\r\n")
          .Out("//`define(A,1)\r\n//`define( A ,2)\r\n")
          .Log({WarningAt(2, "`define(A) has no effect: A is already defined")})
          .Locals("A=1||"),
      Case("ifdef, ifndef and undef find the name with blanks around it")
          .In("`define( A )\r\n`ifdef( A )\r\n1\r\n`endif\r\n`undef(\tA)\r\n`ifndef(A )\r\n2\r\n`endif\r\n")
          .Out("//`define( A )\r\n//`ifdef( A )\r\n1\r\n//`endif\r\n//`undef(\tA)\r\n//`ifndef(A )\r\n2\r\n//`endif\r\n")
          .Locals(""),
      Case("namespace name and value trimmed")
          .With(DEBUG)
          .In("`namespace( TAG ,\tMyTag )\r\nx = 'TAG';\r\n")
          .Out("//`namespace( TAG ,\tMyTag )\r\nx = 'MyTag';\r\n")
          .Log({"...directive `namespace found. Namespace \"TAG\" defined as MyTag.", DefinedAt(1),
                "...namespace detected. Value inserted: MyTag"}),
      Case("a namespace value of blanks replaces the name by nothing").In("`namespace(N, )\r\naNb\r\n").Out("//`namespace(N, )\r\nab\r\n"),
  };
  // Only the stored names and values lose their blanks. The directive lines are expected in the
  // output exactly as typed, behind "//", so a change that trims the line itself instead of the
  // argument fails here.
  for (const FPassCase& C : Cases) ExpectPass(C);
}

