#include "text/lines.h"

#include <gtest/gtest.h>

namespace {

TEST(Lines, CountAndNormalizeLineEnds) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    INT Lines;
  } Counts[] = {{"empty", u"", 0},         {"one", u"a", 1},          {"one ended", u"a\r\n", 1},
                {"two", u"a\r\nb", 2},     {"blank lines", u"\r\n\r\n", 2}, {"bare lf", u"a\nb\n", 1}};
  for (const FCase& c : Counts) EXPECT_EQ(NumLines(c.Text), c.Lines) << c.name;

  struct FNormCase {
    const char* name;
    const TCHAR* Text;
    const TCHAR* Expected;
  } Norms[] = {{"lf", u"a\nb\n", u"a\r\nb\r\n"},
               {"cr", u"a\rb", u"a\r\nb"},
               {"already crlf", u"a\r\nb\nc", u"a\r\nb\nc"},
               {"cr wins over lf", u"a\rb\nc", u"a\r\nb\nc"},
               {"no line end", u"abc", u"abc"}};
  for (const FNormCase& c : Norms) EXPECT_TRUE(NormalizeEOL(c.Text).Exact(c.Expected)) << c.name;
  EXPECT_TRUE(NormalizeEOL2(u"a\r\nb").Exact(u"ab"));
  EXPECT_TRUE(NormalizeEOL2(u"x").Exact(u"x"));
}

}  // namespace
