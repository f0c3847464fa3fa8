// Only code is code, on real runs: a class with backticks in strings and
// comments, project functions called right and wrong, log deletion after
// expansion and a header that leaves a block open, through the program with a
// project file; the class it writes byte for byte, the located lines, the
// summary and the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;
using e2e::Native;

const std::string Ucc = VELLICOR_UCC;

const std::string Project =
    "[project]\r\npath=P\r\nbDeleteLog=true\r\n[functions]\r\nMax2(a,b)=(a>b?a:b)\r\n"
    "ClampTo(V,Lo,Hi)=V = Clamp(V, Lo, Hi)\r\nDbg(Msg)=Log(\"__CLASS__: Msg\")\r\nBad(a=1\r\n";
const std::string Class =
    "`process\r\n"
    "class DMMutator extends Mutator;\r\n"
    "`include(inc/H.uci,true)\r\n"
    "function PostBeginPlay()\r\n"
    "{\r\n"
    "\tif (Key != Asc(\"`\"))\r\n"
    "\t\ts2 = \"`ifdef(X)\";\r\n"
    "\t// old: `ifdef(OLD)\r\n"
    "\ty = Max2(Max2(a,b),c);\r\n"
    "\tClampTo(Hi, 0, 10);\r\n"
    "\tz = Max2(1);\r\n"
    "\tDbg(PostBeginPlay);\r\n"
    "}\r\n"
    "native(231) final static function Log( coerce string S, optional name Tag );\r\n";
const std::string Header = "var int H;\r\n`ifdef(Y)\r\nvar int InH;\r\n";

std::vector<std::string> DiagnosticLines(const std::string& Output) {
  std::vector<std::string> Out;
  std::istringstream In(Output);
  std::string Line;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (Line.find(": Warning, ") != std::string::npos || Line.find(": Error, ") != std::string::npos ||
        Line.find(" error(s), ") != std::string::npos)
      Out.push_back(Line);
  }
  return Out;
}

// Both cases share one input and the same three diagnostics; just the treatment of directives and
// skipped lines differs.
TEST(CodeReading, OnlyCodeIsCodeEndToEnd) {
  struct FCase {
    const char* name;
    std::string Extra;  // further keys of [project]
    std::string Output;
  };
  // Arguments go in all at once: ClampTo(Hi, 0, 10) gives Hi = Clamp(Hi, 0, 10), while replacing
  // one parameter after another would turn the passed Hi into 10. The nested Max2 puts the inner
  // result in both places of a. Max2(1) stays as written after its error, and Dbg first becomes a
  // Log call, whose deletion leaves the bare semicolon.
  const std::string Body =
      "function PostBeginPlay()\r\n"
      "{\r\n"
      "\tif (Key != Asc(\"`\"))\r\n"
      "\t\ts2 = \"`ifdef(X)\";\r\n"
      "\t// old: `ifdef(OLD)\r\n"
      "\ty = ((a>b?a:b)>c?(a>b?a:b):c);\r\n"
      "\tHi = Clamp(Hi, 0, 10);\r\n"
      "\tz = Max2(1);\r\n"
      "\t;\r\n"
      "}\r\n"
      "native(231) final static function Log( coerce string S, optional name Tag );\r\n";
  const std::vector<FCase> Cases = {
      {"with the directives as comments", "",
       "//`process\r\nclass DMMutator extends Mutator;\r\n//`include(inc/H.uci,true)\r\nvar int H;\r\n//`ifdef(Y)\r\n"
       "//var int InH;\r\n" +
           Body},
      {"clean", "clean=true\r\n", "class DMMutator extends Mutator;\r\nvar int H;\r\n" + Body},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    std::string Ini = Project;
    // Inserting before [functions] keeps the extra key inside [project].
    Ini.insert(Ini.find("[functions]"), c.Extra);
    Tree.Write("game.upc", Ini);
    Tree.Write("P/classes/preprocessor/DMMutator.uc", Class);
    Tree.Write("P/inc/H.uci", Header);
    const FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=game.upc"}, Tree.Root());
    // The clean key adds one line above the bad declaration and moves it from 8 to 9.
    const int BadLine = c.Extra.empty() ? 8 : 9;
    const std::vector<std::string> Want = {
        "game.upc(" + std::to_string(BadLine) + ") : Warning, Bad(a is no function declaration",
        Native("P/inc/H.uci") + "(2) : Error, `ifdef(Y) is not closed",
        Native("P/classes/preprocessor/DMMutator.uc") + "(11) : Error, Max2 takes 2 argument(s), 1 given",
        "2 error(s), 1 warning(s)."};
    EXPECT_EQ(DiagnosticLines(Run.Output), Want) << c.name << "\n" << Run.Output;
    EXPECT_EQ(Run.Status, 1) << c.name;
    std::string Written;
    ASSERT_TRUE(Tree.Read("P/classes/DMMutator.uc", Written)) << c.name << ": a class with errors is still saved";
    EXPECT_EQ(Written, c.Output) << c.name;
  }
}

}  // namespace
