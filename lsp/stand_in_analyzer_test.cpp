// The stand-in analysis: what it reports for the few directives it reads.
#include "lsp/stand_in_analyzer.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"

namespace {

// Runs the analyzer over files held in memory. The document is stored under its own path as well,
// so an include that names it can be read.
struct FStandInFixture {
  FAnalysis Analyze(const std::string& Text, const FString& Project = FString()) {
    Files.AddFile(TEXT("/P/A.uc"), Text);
    FAnalysisRequest Request;
    Request.Path = TEXT("/P/A.uc");
    Request.Text = Text;
    Request.Project = Project;
    // The request borrows the fixture's files, to which a test adds its includes before it calls
    // Analyze.
    Request.Files = &Files;
    return FStandInAnalyzer().Analyze(Request);
  }
  FMemoryFileManager Files;
};

// Joins all findings into one string, so a single comparison catches a missing, extra or reordered
// finding as well as a wrong position.
std::string Show(const TArray<SAnalysisDiagnostic>& List) {
  std::string Out;
  for (const SAnalysisDiagnostic& D : List) {
    Out += "[" + D.Path.ToUtf8() + ":" + std::to_string(D.Line) + ":" + std::to_string(D.StartColumn) + "-" +
           std::to_string(D.EndColumn) + (D.Severity == EAnalysisSeverity::Error ? " E " : " W ") + D.Text.ToUtf8() + "]";
  }
  return Out;
}

TEST(StandInAnalyzerTest, ReportsItsFindingsWhereTheyAre) {
  struct FCase {
    const char* name;
    std::string Text;
    std::string Expected;
  };
  // Columns count from 0 and the end is exclusive. "`include(" takes 9 columns, so Gone.uci covers
  // 9 to 17; in the UTF-16 case the letter takes one unit and the emoji two, so the word starts at
  // 3.
  const FCase Cases[] = {
      {"nothing", "class A extends Actor;\n", ""},
      {"bogus", "x\n  `bogus here", "[/P/A.uc:2:2-8 W unknown directive `bogus]"},
      {"columns in UTF-16 units", "\xc3\xa9\xf0\x9f\x98\x80`bogus", "[/P/A.uc:1:3-9 W unknown directive `bogus]"},
      {"block left open", "`ifdef(X)\nvar int A;\n", "[/P/A.uc:1:0-6 E `ifdef without `endif]"},
      {"endif alone", "`endif\n", "[/P/A.uc:1:0-6 E `endif without `ifdef]"},
      {"include missing", "`include(Gone.uci)", "[/P/A.uc:1:9-17 E cannot read Gone.uci]"},
      {"embedded file's findings in that file", "\n`include(Inc.uci)", "[/P/Inc.uci:2:0-6 W unknown directive `bogus]"},
      {"embedding goes deeper, cycles end", "`include(Loop.uci)", "[/P/Inc.uci:2:0-6 W unknown directive `bogus]"},
  };
  for (const FCase& c : Cases) {
    FStandInFixture F;
    F.Files.AddFile(TEXT("/P/Inc.uci"), "ok\n`bogus\n");
    // Loop.uci includes itself first. The single finding from Inc.uci shows that the cycle ends
    // and that the search then goes on with the next line.
    F.Files.AddFile(TEXT("/P/Loop.uci"), "`include(Loop.uci)\n`include(Inc.uci)\n");
    EXPECT_EQ(Show(F.Analyze(c.Text).Diagnostics), c.Expected) << c.name;
  }
}

TEST(StandInAnalyzerTest, HoversAndDefinesDefinitionsAndIncludes) {
  FStandInFixture F;
  F.Files.AddFile(TEXT("/P/Inc.uci"), "");
  const FAnalysis A = F.Analyze("`define(LEVEL, 3)\n`define(FLAG)\nX = `LEVEL;\n`include(Inc.uci)\n");
  struct FCase {
    const char* name;
    size_t Index;
    INT Line, Start, End;
    const char* Hover;
    const char* Target;
    INT TargetLine;
  };
  // Index is the order in which the facts were added. The range of a definition covers the bare
  // name, while that of a use starts at its backtick: "`LEVEL" is 4 to 10.
  const FCase Cases[] = {
      {"definition with a value", 0, 1, 8, 13, "LEVEL = 3", "/P/A.uc", 1},
      {"definition without one", 1, 2, 8, 12, "FLAG = null", "/P/A.uc", 2},
      {"use", 2, 3, 4, 10, "LEVEL = 3", "/P/A.uc", 1},
      {"include", 3, 4, 9, 16, "embeds Inc.uci", "/P/Inc.uci", 1},
  };
  // The cases index into Facts, so a wrong count has to stop the test here.
  ASSERT_EQ(A.Facts.size(), 4u);
  for (const FCase& c : Cases) {
    const SPositionFact& Fact = A.Facts[c.Index];
    EXPECT_EQ(Fact.Line, c.Line) << c.name;
    EXPECT_EQ(Fact.StartColumn, c.Start) << c.name;
    EXPECT_EQ(Fact.EndColumn, c.End) << c.name;
    EXPECT_TRUE(Fact.HoverMarkdown.Exact(FString::FromUtf8(c.Hover))) << c.name << ": " << Fact.HoverMarkdown;
    // This stops the test before an empty definition is dereferenced below.
    ASSERT_TRUE(Fact.Definition) << c.name;
    EXPECT_TRUE(Fact.Definition->Path.Exact(FString::FromUtf8(c.Target))) << c.name << ": " << Fact.Definition->Path;
    EXPECT_EQ(Fact.Definition->Line, c.TargetLine) << c.name;
  }
}

TEST(StandInAnalyzerTest, OutlinesDefinitionsBlocksAndIncludes) {
  FStandInFixture F;
  const FAnalysis A = F.Analyze("`ifdef(DEBUG)\n`define(X)\n`endif\n`include(I.uci)\n");
  std::string Shown;
  for (const SDocumentSymbol& S : A.Symbols) {
    Shown += "[" + S.Name.ToUtf8() + " " + std::to_string(static_cast<int>(S.Kind)) + " " + std::to_string(S.Line) + "-" +
             std::to_string(S.EndLine) + "]";
  }
  // The middle number is the symbol kind. X comes before the block around it because a block is
  // added when its "`endif" is reached.
  EXPECT_EQ(Shown, "[X 0 2-2][ifdef(DEBUG) 1 1-3][I.uci 2 4-4]");
}

TEST(StandInAnalyzerTest, WritesTheProcessedText) {
  FStandInFixture F;
  // Covers CR LF turned into LF, the undefined "`M" left as it is, and a "`bogus" line commented
  // out like the other directives.
  EXPECT_TRUE(F.Analyze("`define(N, 7)\r\nx = `N + `M;\n`bogus", TEXT("/P/P.upc"))
                  .ProcessedText.Exact(u"// project: /P/P.upc\n//`define(N, 7)\nx = 7 + `M;\n//`bogus"));
  EXPECT_TRUE(F.Analyze("a").ProcessedText.Exact(u"// project: none\na"));
}

}  // namespace
