/*
 * Runs one table of lines through region reading, hiding and revealing, and checks the rewritten
 * line, both flags and the way back. Each case builds its own code state, so an open comment
 * cannot leak from one case into the next.
 */
#include "text/plain_backticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "~" in the expected text stands for a hidden backtick.
std::u16string Shown(std::u16string Text) {
  // Text is a copy, so the line under test keeps its hidden characters for the reveal step.
  for (char16_t& C : Text)
    if (C == PlainBacktick) C = u'~';
  return Text;
}

TEST(PlainBackticks, HidesTheBackticksOfPlainTextOnly) {
  struct FCase {
    const char* name;
    std::u16string Line;
    bool bInComment;  // the line starts inside a block comment
    std::u16string Hidden;
    bool bHidden, bVisible;
  };
  const std::vector<FCase> Cases = {
      {"code", u"`ifdef(A) x", false, u"`ifdef(A) x", false, true},
      {"a string", u"s = \"`ifdef(A)\";", false, u"s = \"~ifdef(A)\";", true, false},
      {"a line comment", u"x; // old `ifdef(A)", false, u"x; // old ~ifdef(A)", true, false},
      {"a block comment on the line", u"/* `endif */ `log(a)", false, u"/* ~endif */ `log(a)", true, true},
      {"a block comment running on", u"`endif */ `log(a)", true, u"~endif */ `log(a)", true, true},
      {"the directive form", u"//`ifdef(A) `x", false, u"//`ifdef(A) ~x", true, true},
      {"a quote that opens no name", u"x = '`y';", false, u"x = '`y';", false, true},
      {"write counts anywhere", u"s = \"`write(A)\" // `write(B) `writer", false,
       u"s = \"`write(A)\" // `write(B) ~writer", true, true},
      {"the marker counts anywhere", u"// `process", false, u"// `process", false, true},
      {"a line that holds the hiding character is left alone", u"s = \"`x\uFFFF\";", false, u"s = \"`x~\";", false,
       true},
  };
  for (const FCase& c : Cases) {
    SCodeState State;
    State.bInBlockComment = c.bInComment;
    TArray<SCodeRegion> Regions;
    ReadCodeRegions(c.Line, State, Regions);
    std::u16string Line = c.Line;
    const SHiddenBackticks Got = HidePlainBackticks(Line, Regions);
    EXPECT_EQ(Shown(Line), c.Hidden) << c.name;
    EXPECT_EQ(Got.bHidden, c.bHidden) << c.name;
    EXPECT_EQ(Got.bVisible, c.bVisible) << c.name;
    RevealBackticks(Line);
    // Skipped when nothing was hidden: the line that held U+FFFF from the start gets a backtick in
    // its place when revealed, so it no longer equals its input.
    if (c.bHidden) {
      EXPECT_EQ(Line, c.Line) << c.name << ": revealed";
    }
  }
}

}  // namespace
