/*
 * Checks the two counters for editor lines: CountEditorLines counts text behind the last line end
 * as a line, CountEditorLineEnds counts the ends alone.
 */
#include "text/editor_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorLines, EveryLineEndCounts) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    INT Lines;
  };
  // "a\r\nb\nc\rd" has three line ends, and the d behind them makes the fourth line.
  const FCase Cases[] = {
      {"empty", u"", 0},
      {"one line without end", u"a", 1},
      {"one line with CRLF", u"a\r\n", 1},
      {"LF lines", u"a\nb\n", 2},
      {"lone CR lines", u"a\rb\r", 2},
      {"mixed ends", u"a\r\nb\nc\rd", 4},
      {"CR LF pair is one end", u"\r\n\r\n", 2},
      {"LF CR is two ends", u"\n\r", 2},
      {"trailing lone CR", u"a\r", 1},
  };
  for (const FCase& c : Cases) EXPECT_EQ(CountEditorLines(c.Text), c.Lines) << c.name;
}

TEST(EditorLines, LineEndsOfAPiece) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    INT Ends;
  };
  // "\n\r" is two ends, since only "\r\n" in that order is a pair.
  const FCase Cases[] = {
      {"empty", u"", 0},
      {"text without end", u"abc", 0},
      {"one CRLF", u"abc\r\n", 1},
      {"lone LF inside a CRLF line", u"a\nb\r\n", 2},
      {"lone CR inside", u"a\rb\r\n", 2},
      {"CR as the last unit", u"a\r", 1},
      {"LF alone", u"\n", 1},
      {"LF CR", u"\n\r", 2},
  };
  for (const FCase& c : Cases) EXPECT_EQ(CountEditorLineEnds(c.Text), c.Ends) << c.name;
}

}  // namespace
