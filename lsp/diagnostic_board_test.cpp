// The diagnostics each file shows, gathered from every document's analysis.
#include "lsp/diagnostic_board.h"

#include <gtest/gtest.h>

namespace {

// Columns and severity are fixed, so two findings made here count as one when line and text match;
// the path takes no part in that comparison.
SAnalysisDiagnostic Finding(const TCHAR* Path, INT Line, const TCHAR* Text) {
  return {Path, Line, 0, 1, EAnalysisSeverity::Warning, Text};
}

std::string Show(const TArray<SAnalysisDiagnostic>& List) {
  std::string Out;
  for (const SAnalysisDiagnostic& D : List) Out += "[" + std::to_string(D.Line) + " " + D.Text.ToUtf8() + "]";
  return Out;
}

TEST(DiagnosticBoardTest, ShowsEveryDocumentsFindingsOfAFileOnce) {
  FDiagnosticBoard Board(false);
  Board.Post(u"/P/A.uc", {Finding(u"/P/A.uc", 3, u"a"), Finding(u"/P/Inc.uci", 2, u"shared")});
  Board.Post(u"/P/B.uc", {Finding(u"/P//Inc.uci", 2, u"shared"), Finding(u"/P/Inc.uci", 1, u"b")});
  EXPECT_EQ(Show(Board.For(u"/P/Inc.uci")), "[1 b][2 shared]");
  EXPECT_EQ(Show(Board.For(u"/P/A.uc")), "[3 a]");
  EXPECT_TRUE(Board.PathOf(u"/P/Inc.uci").Exact(u"/P/Inc.uci"));
}

TEST(DiagnosticBoardTest, NamesTheFilesToTellWhenFindingsComeAndGo) {
  FDiagnosticBoard Board(false);
  EXPECT_EQ(Board.Post(u"/P/A.uc", {Finding(u"/P/A.uc", 1, u"a"), Finding(u"/P/Inc.uci", 1, u"i")}),
            (std::set<std::u16string>{u"/P/A.uc", u"/P/Inc.uci"}));
  // The embedded file's finding is fixed: it must be told, to be cleared.
  EXPECT_EQ(Board.Post(u"/P/A.uc", {Finding(u"/P/A.uc", 1, u"a")}), (std::set<std::u16string>{u"/P/A.uc", u"/P/Inc.uci"}));
  EXPECT_EQ(Show(Board.For(u"/P/Inc.uci")), "");
  // Only A.uc is named, because the second Post replaced the findings that included Inc.uci.
  EXPECT_EQ(Board.Withdraw(u"/P/A.uc"), (std::set<std::u16string>{u"/P/A.uc"}));
  EXPECT_EQ(Show(Board.For(u"/P/A.uc")), "");
  // The source is gone by now, so a second withdrawal names no file.
  EXPECT_TRUE(Board.Withdraw(u"/P/A.uc").empty());
}

TEST(DiagnosticBoardTest, MatchesWindowsPathsIgnoringCase) {
  FDiagnosticBoard Board(true);
  // Both the backslashes and the capitals must vanish from the key for the lower-case lookup to
  // meet it.
  Board.Post(u"c:/p/a.uc", {Finding(u"C:\\P\\Inc.UCI", 4, u"x")});
  EXPECT_EQ(Show(Board.For(u"c:/p/inc.uci")), "[4 x]");
}

}  // namespace
