// Every diagnostic of the pass with its exact line: the path, the line and
// the text, once for the mistake in the input file and once for the same
// text in a processed embedded file, where it is reported at that file's own
// line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {

// One diagnostic as a case expects it: the line in the text that holds the
// mistake, and what follows "Warning, " or "Error, ".
struct FExpected {
  int Line;
  bool bError;
  std::string Text;
  const char* File = nullptr;  // the file of the line, when not the case's own
};

struct FDiagnosticCase {
  const char* name;
  unsigned settings;
  std::string text;  // the text with the mistake
  std::vector<FExpected> want;
  FPairs files = {};  // further project files
};

// The located lines of a log, in order.
std::vector<std::string> LocatedLines(const std::vector<std::string>& Log) {
  std::vector<std::string> Out;
  for (const std::string& Line : Log)
    if (Line.find(") : Warning, ") != std::string::npos || Line.find(") : Error, ") != std::string::npos)
      Out.push_back(Line);
  return Out;
}

// The embedded file that holds the text in the second run, and the lines of
// the input file that embed it.
const char* const Embedded = "inc/Part.uci";
const char* const EmbeddingSource = "var int Before;\r\n`include(inc/Part.uci,true)\r\nvar int After;\r\n";

void ExpectDiagnostics(const std::vector<FDiagnosticCase>& Cases) {
  for (const FDiagnosticCase& c : Cases) {
    for (bool bEmbedded : {false, true}) {
      // "G" is a global of every case.
      FPassCase Pass = Case(c.name).With(c.settings).Global("G", "1");
      for (const auto& File : c.files) Pass.File(File.first, File.second);
      if (bEmbedded)
        Pass.File(Embedded, c.text).In(EmbeddingSource);
      else
        Pass.In(c.text);
      const std::string File = bEmbedded ? std::string(Embedded) : std::string(InputDir) + FileName;
      std::vector<std::string> Want;
      for (const FExpected& W : c.want)
        Want.push_back(W.bError ? ErrorAt(W.Line, W.Text, W.File ? W.File : File)
                                : WarningAt(W.Line, W.Text, W.File ? W.File : File));
      EXPECT_EQ(LocatedLines(RunPass(Pass).Log), Want) << c.name << (bEmbedded ? " (embedded)" : " (file)");
    }
  }
}

// Namespaces whose values double with every definition: an indented
// definition line is no directive line, so the names before it are replaced
// in it.
std::string DoublingNamespaces(int Count) {
  std::string Text = "  `namespace(N0,xx)\r\n";
  for (int I = 1; I < Count; ++I)
    Text += "  `namespace(N" + std::to_string(I) + ",N" + std::to_string(I - 1) + "N" + std::to_string(I - 1) + ")\r\n";
  return Text + "x = N" + std::to_string(Count - 1) + ";\r\n";
}

TEST(PassDiagnostics, EachAtItsLine) {
  const std::string Growth = DoublingNamespaces(22);
  const std::vector<FDiagnosticCase> Cases = {
      {"unknown directive", NONE, "a\r\n`ifdeff(DEBUG)\r\nb = 1; `foo.bar_2(x)\r\n",
       {{2, false, "unknown directive `ifdeff"}, {3, false, "unknown directive `foo.bar_2"}}},
      {"no unknown directive in strings, comments or inactive lines", NONE,
       "s = \"`x\" $ 'Name';\r\n// `z\r\n/* `w */ v = 1;\r\n`ifdef(NO)\r\n`q\r\n`endif\r\nt = \"a\\\"`p\";\r\n"
       "n = 'Pkg.Name' $ `r;\r\n",
       {{8, false, "unknown directive `r"}}},
      // A name literal holds only a name: a backtick after a quote is code.
      {"a quote before a backtick opens no name literal", NONE, "s = '`y';\r\nt = 'a b' `u 'c';\r\n",
       {{1, false, "unknown directive `y"}, {2, false, "unknown directive `u"}}},
      {"a block comment runs on across lines", NONE, "/* `a\r\n`b */ `c\r\n/*\r\n`d\r\n*/\r\n",
       {{2, false, "unknown directive `c"}}},
      {"blocks not closed, in opening order, at their openers", NONE,
       "`ifdef(DEBUG)\r\nx\r\n`remove.start\r\n`if(A && B)\r\n",
       {{1, true, "`ifdef(DEBUG) is not closed"}, {3, true, "`remove.start is not closed"},
        {4, true, "`if(A && B) is not closed"}}},
      {"closers and elses without an open block", NONE, "`endif\r\n`else\r\n`else if(A)\r\n`remove.end\r\n",
       {{1, false, "`endif without an open block"}, {2, false, "`else without an open block"},
        {3, false, "`else if without an open block"}, {4, false, "`remove.end without an open block"}}},
      {"a block closed by the other kind", NONE, "`remove.start\r\n`endif\r\n`ifndef(A)\r\n`remove.end\r\n`if(A)\r\n`remove.end\r\n",
       {{2, false, "`endif closes `remove.start"}, {4, false, "`remove.end closes `ifndef"},
        {6, false, "`remove.end closes `if"}}},
      {"else after else, in an inactive region too", NONE, "`ifdef(NO)\r\n`ifdef(A)\r\n`else\r\n`else\r\n`endif\r\n`endif\r\n",
       {{4, false, "`else after `else"}}},
      {"unreadable conditions where the region is active", NONE,
       "`if(A=B)\r\n`else if(A<)\r\n`endif\r\n`if(G)\r\n`else if(A|B)\r\n`endif\r\n`ifdef(NO)\r\n`if(C=D)\r\n`endif\r\n`endif\r\n",
       {{1, false, "can not read condition: A=B"}, {2, false, "can not read condition: A<"},
        {5, false, "can not read condition: A|B"}}},
      {"a misspelled else where the region is active", NONE, "`if(G)\r\n`elseif\r\n`endif\r\n",
       {{2, false, "unknown directive `elseif"}}},
      // The lines are then no such directive: "`ifdef (G)" opens no block,
      // "`else  if(G)" is an "`else", "`else if (G)" an "`else if" without
      // a condition it can read; a directive without "(" is no mistake.
      {"a blank between a directive and its parenthesis", NONE,
       "`ifdef (G)\r\n`define\t(X)\r\n`else  if(G)\r\n`if(G)\r\n`else if (G)\r\n`endif\r\n`endif(x) `endif\r\n",
       {{1, false, "`ifdef needs its \"(\" right after the name"},
        {2, false, "`define needs its \"(\" right after the name"},
        {3, false, "`else if needs its \"(\" right after the name"},
        {3, false, "`else without an open block"},
        {5, false, "`else if needs its \"(\" right after the name"},
        {5, false, "can not read condition: "},
        {7, false, "`endif without an open block"}}},
      {"an include of a missing file", NONE, "`include(inc\\Gone.uci)\r\n`include(./inc//Gone2.uci,true)\r\n",
       {{1, false, "include file not found: Proj/inc/Gone.uci"}, {2, false, "include file not found: Proj/inc/Gone2.uci"}}},
      {"a definition without effect", NONE, "`define(A)\r\n`define(A,2)\r\n`define(G)\r\n",
       {{2, false, "`define(A) has no effect: A is already defined"},
        {3, false, "`define(G) has no effect: G is already defined"}}},
      {"a log call continued on the next line", DELETELOG, "log(\"a\");\r\nlog(\"b\",\r\n  c);\r\n",
       {{2, false, "log call not deleted: it continues on the next line"}}},
      {"warn", NONE, "x\r\n`warn(look here)\r\n", {{2, false, "look here"}}},
      {"error of this file", NONE, "x\r\n`error(broken,true)\r\n", {{2, true, "broken"}}},
      {"error of the run", NONE, "`error(broken)\r\n", {{1, true, "broken"}}},
      {"a required file that is missing", NONE, "x\r\n`require(inc/Gone.uci)\r\n",
       {{2, true, "required file not found: Proj/inc/Gone.uci"}}},
      {"a required file that is missing, in debug mode", DEBUG, "`require(inc/Gone.uci)\r\n",
       {{1, true, "required file not found: Proj/inc/Gone.uci"}}},
      {"too many nested includes", NONE, "x\r\n`include(self.uci,true)\r\n",
       {{1, true, "too many nested includes: Proj/self.uci", "self.uci"}}, {{"self.uci", "`include(self.uci,true)\r\n"}}},
      // The definition of N20 doubles 2^20 characters: its line is the first
      // that grows by more than the bound.
      {"namespaces that grow a line without end", NONE, Growth,
       {{21, true, "namespaces make a line grow by more than 1048576 characters: Proj/classes/preprocessor/Test.uc"}}},
  };
  ExpectDiagnostics(Cases);
}

}  // namespace
