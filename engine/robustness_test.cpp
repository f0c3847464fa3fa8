// Bad input: the pass must end, and give a defined text, for whatever it is
// handed.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pass_fixture.h"

using namespace passtest;

// Runs malformed, very large and scrambled texts through whole passes. Where the result can be
// written down, a case holds the settings, functions, input and expected output and log, and
// ExpectPass checks them. The scrambled texts have no such expectation, so they go through RunPass
// twice and the two outcomes must agree. The cases also pin down how a pass may end: normally,
// with the file given up, or with the entire run stopped.
TEST(Robustness, MissingParenthesesAndEmptyArguments) {
  const FPassCase Cases[] = {
      Case("no closing parenthesis after any trigger")
          .With(DEBUG | DELETELOG)
          .Function({"q(a)", "q", "Q", {"a"}})
          .In("`ifndef(x\r\n`ifdef(x\r\n`if(x\r\n`else if(x\r\n`endif\r\n`include(x\r\n`define(x\r\n`namespace(x\r\n"
              "`undef(x\r\n`warn(x\r\n`log(x\r\n`import(x\r\n`write(x\r\nlog(x\r\nq(x\r\n`require(x\r\nnever\r\n")
          .Out("//`ifndef(x\r\n//`ifdef(x\r\n//`if(x\r\n//`else if(x\r\n//`endif\r\n//`include(x\r\n//`define(x\r\n"
               "//`namespace(x\r\n//`undef(x\r\n//`warn(x\r\n//`log(x\r\n//`import(x\r\n//`write(x\r\n//log(x\r\n"
               "//q(x\r\n//`require(x\r\n//never\r\n")
          .Log({"...directive `ifndef found", "......statement () evaluates to false",
                "...directive `ifdef found", "......statement () evaluates to false",
                "...directive `if found", ErrorAt(1, "`ifndef(x is not closed"),
                ErrorAt(2, "`ifdef(x is not closed")})
          .Locals(""),
      Case("no closing parenthesis after any trigger outside blocks")
          .With(DEBUG | DELETELOG)
          .Function({"q(a)", "q", "Q", {"a"}})
          .In("`include(x\r\n`define(x\r\n`namespace(x\r\n"
              "`undef(x\r\n`warn(x\r\n`log(x\r\n`import(x\r\n`write(x\r\nlog(x\r\nq(x\r\n`require(x\r\nnever\r\n")
          .Out("//`include(x\r\n//`define(x\r\n"
               "//`namespace(x\r\n//`undef(x\r\n//`warn(x\r\n//`log(x\r\n//`import(x\r\n//`write(x\r\nlog(x\r\nq(x\r\n")
          .Log({"...directive `include found", "......embedding file: ", ".........parsing file: false", ".........failed",
                WarningAt(1, "include file not found: Proj"),
                "...directive `define found. Local variable  defined.",
                "...NOTICE: directive `namespace ignored (namespace not defined).",
                "...directive `undef found. Local variable  undefined.",
                "...WARNING: ", WarningAt(5, ""), "...",
                "...directive `import found",
                "...directive `write found", "......value inserted: ",
                WarningAt(9, "log call not deleted: it continues on the next line"),
                "...directive `require found", "......embedding file: ", ".........parsing file: false",
                ".........failed.", "............Can not parse class Test.",
                ErrorAt(11, "required file not found: Proj")})
          .FileError()
          .Locals(""),
      Case("error without closing parenthesis").In("`error(x\r\nnever\r\n").Out("").Log({"...CRITICAL ERROR: ", ErrorAt(1, "")}).StopAll(),
      Case("empty arguments")
          .In("`define()\r\n`undef()\r\n`namespace()\r\n`include()\r\n`import()\r\n`write()\r\n`log()\r\n`warn()\r\n"
              "`error()\r\n")
          .Out("//`define()\r\n//`undef()\r\n//`namespace()\r\n//`include()\r\n//`import()\r\n\r\n//`log()\r\n"
               "//`warn()\r\n")
          .Log({WarningAt(4, "include file not found: Proj"), "...", "...WARNING: ", WarningAt(8, ""),
                "...CRITICAL ERROR: ", ErrorAt(9, "")})
          .StopAll()
          .Locals(""),
      Case("unbalanced blocks")
          .Log({WarningAt(1, "`endif without an open block"), WarningAt(2, "`else without an open block"),
                WarningAt(3, "`remove.end without an open block"), ErrorAt(4, "`ifdef(A) is not closed"),
                ErrorAt(5, "`ifdef(B) is not closed"), ErrorAt(6, "`remove.start is not closed")})
          .In("`endif\r\n`else\r\n`remove.end\r\n`ifdef(A)\r\n`ifdef(B)\r\n`remove.start\r\nx")
          .Out("//`endif\r\n//`else\r\n//`remove.end\r\n//`ifdef(A)\r\n//`ifdef(B)\r\n//`remove.start\r\n//x"),
      Case("backticks only").In("`\r\n``\r\n`").Out("//`\r\n//`//`\r\n//`"),
      Case("a lone carriage return at the end").In("a\r").Out("a\r"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(Robustness, LongLineWithoutBreak) {
  // Ten million letters without a line end make one line that runs to the end of the text. Alone
  // they start no work, so the line is written straight from where it is read. A directive in
  // front sends all of it through S.Line and the directive handlers instead, where the missing
  // parenthesis is searched for to the very end.
  const std::string Body(10 * 1024 * 1024, 'a');
  const FPassCase Cases[] = {
      Case("plain").In(Body).Out(Body).Counters(2, 2, 1),
      Case("directive in front, no parenthesis").In("`log(" + Body).Out("//`log(" + Body).Log({"..."}),
      Case("write with nesting markers").In("`write(" + std::string(100000, '(') + Body).Out("//`write(" + std::string(100000, '(') + Body),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(Robustness, ManyDefinitions) {
  std::string Input, Expected;
  // If each definition were compared with all earlier ones, this loop's input would take about
  // five billion comparisons.
  for (int I = 0; I < 100000; ++I) {
    const std::string Line = "`define(V" + std::to_string(I) + "," + std::to_string(I) + ")\r\n";
    Input += Line;
    Expected += "//" + Line;
  }
  // The last definition must be found and the first one removed. `write(V99999) becomes 99999 and
  // the `ifdef after it on the same line still runs, so only that part is commented out. After
  // `undef(V0) the inner `ifdef(V0) is false, which is why x comes out as "//x".
  Input += "`write(V99999) `ifdef(V0)\r\n`undef(V0)\r\n`ifdef(V0)\r\nx\r\n`endif\r\n`endif\r\n";
  Expected += "99999 //`ifdef(V0)\r\n//`undef(V0)\r\n//`ifdef(V0)\r\n//x\r\n//`endif\r\n//`endif\r\n";
  const FPassCase C = Case("100 000 definitions").In(Input).Out(Expected);
  ExpectPass(C);
}

TEST(Robustness, ScrambledDirectivesEnd) {
  // Lines glued from directive pieces in a fixed pseudo-random order: the
  // pass must come back, and every call with the same text gives the same
  // result.
  static const std::string Pieces[] = {
      "`ifdef(",  "`ifndef(",  "`if(",      "`else",   "`else if(", "`endif",  "`remove.start", "`remove.end",
      "`define(", "`undef(",   "`namespace(", "`log(", "`warn(",    "`write(", "`import(",       "`include(",
      "__LINE__", "__FILE__",  "log(",      ");",      ")",         "(",       ",",              "?",
      ":",        "==",        "A",         "B",       "true",      " ",       "\r\n",           "\r",
      "\n",       "\t",        "//`",       "x",       "`process",  std::string(1, '\0'),
  };
  // The count is part of the sequence: adding or removing a piece changes which pieces are picked
  // throughout the text.
  const size_t Count = sizeof(Pieces) / sizeof(Pieces[0]);
  uint32_t Seed = 12345;
  std::string Input;
  for (int I = 0; I < 6000; ++I) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every platform. The low
    // bits of such a generator repeat quickly, hence the shift. The first step gives 3554416254,
    // whose upper half is 54236, and 54236 % 38 = 10 picks "`namespace(".
    Seed = Seed * 1103515245u + 12345u;
    Input += Pieces[(Seed >> 16) % Count];
  }
  const unsigned SettingsList[] = {NONE, CLEAN | DELETELOG, DEBUG | NORMALIZEEOL};
  for (unsigned Settings : SettingsList) {
    FPassCase C = Case("scrambled, settings " + std::to_string(Settings)).With(Settings).In(Input);
    // The body of this function is itself a directive, so expanding a call of A puts new work into
    // a line that is already being processed.
    C.functions.push_back({"A(x)", "A", "`log(x)", {"x"}});
    // The file includes itself as source, so each processed copy asks for another.
    // MaxEmbeddedSplices is what ends such a chain.
    C.files.push_back({"A", "`include(A,true)\r\n"});
    const FPassOutcome First = RunPass(C);
    const FPassOutcome Second = RunPass(C);
    EXPECT_EQ(First.Output, Second.Output) << C.name;
    EXPECT_EQ(First.Log, Second.Log) << C.name;
  }
}
