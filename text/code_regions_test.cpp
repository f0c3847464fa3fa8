/*
 * Checks how a line of source is split into regions of code, strings, names and comments. Each
 * test hands lines to ReadCodeRegions together with an SCodeState, which carries an open block
 * comment into the next line, and then inspects the region list it fills. Letter and Mask turn
 * that list into a string with one letter per character, so an expected result can be compared
 * with its line position by position. The lines of one case must be read in order with one state,
 * since the state left by a line decides how the next begins.
 */
#include "text/code_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One character per position for the kind of region that holds it: c code,
// s string, n name, l line comment, b block comment.
char Letter(ECodeRegion Kind) {
  switch (Kind) {
    case ECodeRegion::Code: return 'c';
    case ECodeRegion::String: return 's';
    case ECodeRegion::Name: return 'n';
    case ECodeRegion::LineComment: return 'l';
    case ECodeRegion::BlockComment: return 'b';
  }
  // Reached only by a value outside the cases above. No expected mask holds '?', so such a region
  // fails the comparison.
  return '?';
}

// The regions of one line as letters, after checking that they tile the line
// and that no two neighbours are of one kind.
std::string Mask(const TArray<SCodeRegion>& Regions, size_t Size, const char* Name) {
  std::string Out;
  size_t At = 0;
  for (size_t I = 0; I < Regions.size(); ++I) {
    const SCodeRegion& R = Regions[I];
    // At is the end of the region before, so a Begin above it leaves a gap and a Begin below it
    // overlaps.
    EXPECT_EQ(R.Begin, At) << Name << ": a gap or overlap before region " << I;
    EXPECT_LT(R.Begin, R.End) << Name << ": empty region " << I;
    if (I > 0) {
      EXPECT_NE(R.Kind, Regions[I - 1].Kind) << Name << ": region " << I << " continues its neighbour";
    }
    // A String region from 4 to 9 adds "sssss".
    Out.append(R.End - R.Begin, Letter(R.Kind));
    At = R.End;
  }
  // For an empty line the list may hold no region: At stays 0, which equals Size.
  EXPECT_EQ(At, Size) << Name << ": the regions end before the line";
  return Out;
}

struct FLine {
  const char16_t* Text;
  const char* Mask;  // the expected kinds, one letter per character
};

struct FRegionCase {
  const char* name;
  std::vector<FLine> Lines;  // read one after the other, the state carried
  bool bInCommentAfter;      // the state after the last line
};

TEST(CodeRegions, EachLineReadsLeftToRight) {
  const FRegionCase Cases[] = {
      {"plain code is one region", {{u"x = y + 1;\r\n", "cccccccccccc"}}, false},
      {"empty line", {{u"", ""}}, false},
      {"a lone line end", {{u"\r\n", "cc"}}, false},
      {"a string with its quotes", {{u"s = \"a/b\";", "ccccsssssc"}}, false},
      {"an escaped quote stays in the string", {{u"\"a\\\"b\" x", "sssssscc"}}, false},
      {"an escaped backslash ends before the quote", {{u"\"a\\\\\" x", "ssssscc"}}, false},
      {"an unclosed string ends at the line end", {{u"s = \"ab\r\n", "ccccssscc"}}, false},
      {"an unclosed string at the text end", {{u"\"ab", "sss"}}, false},
      {"a backslash before the line end escapes nothing", {{u"\"a\\\r\n", "ssscc"}}, false},
      {"a name literal", {{u"n = 'Foo.Bar';", "ccccnnnnnnnnnc"}}, false},
      {"a name with blanks and an empty name", {{u"'a b' ''", "nnnnncnn"}}, false},
      {"a quote without a closing quote is code", {{u"x ' y", "ccccc"}}, false},
      {"a quote before non-name text is code", {{u"'a+b' x", "ccccccc"}}, false},
      {"a name literal ends on its line", {{u"'ab\r\n'", "cccccc"}}, false},
      {"a line comment stops before the line end", {{u"x; // y\r\n", "cccllllcc"}}, false},
      {"a line comment at the text end", {{u"//", "ll"}}, false},
      {"a lone slash is code", {{u"a / b /", "ccccccc"}}, false},
      {"comment markers in a string are text", {{u"\"//\" /*", "sssscbb"}}, true},
      {"quotes in a line comment are text", {{u"// \"x' y\r\n", "llllllllcc"}}, false},
      {"a block comment inside the line", {{u"a /* b */ c", "ccbbbbbbbcc"}}, false},
      {"block comments next to each other are one region", {{u"/*a*//*b*/", "bbbbbbbbbb"}}, false},
      {"a slash after a star does not close the opener", {{u"/*/ x", "bbbbb"}}, true},
      {"a line comment marker inside a block comment",
       {{u"/* // \r\n", "bbbbbbbb"}, {u"x */ y\r\n", "bbbbcccc"}},
       false},
      {"a block comment across three lines",
       {{u"a /* b\r\n", "ccbbbbbb"}, {u"\"c\"\r\n", "bbbbb"}, {u"d */ \"e\"\r\n", "bbbbcssscc"}},
       false},
      {"a line that ends in a comment and opens another",
       {{u"/*\r\n", "bbbb"}, {u"*/ x /* y\r\n", "bbcccbbbbbb"}},
       true},
      {"a text of several lines reads like its lines", {{u"// a\r\nb '\r\n'c'", "llllcccccccnnn"}}, false},
  };
  for (const FRegionCase& c : Cases) {
    // Both live across the lines of a case. State has to, so that a comment opened on one line
    // continues on the next. Regions still holds the previous line's result when it is passed in
    // again, and Mask accepts it only if the call starts a new list at position 0.
    SCodeState State;
    TArray<SCodeRegion> Regions;
    for (size_t L = 0; L < c.Lines.size(); ++L) {
      const std::u16string_view Line = c.Lines[L].Text;
      ReadCodeRegions(Line, State, Regions);
      EXPECT_EQ(Mask(Regions, Line.size(), c.name), c.Lines[L].Mask) << c.name << ", line " << L;
    }
    EXPECT_EQ(State.bInBlockComment, c.bInCommentAfter) << c.name;
  }
}

TEST(CodeRegions, KindAtEveryPosition) {
  const std::u16string_view Line = u"a(\"x\", 'N') // c\r\n";
  // In pieces: a( is cc, "x" is sss, the comma and blank are cc, 'N' is nnn, the parenthesis and
  // blank are cc, // c is llll and the line end is cc, 18 in all.
  const char* Expected = "ccsssccnnnccllllcc";
  SCodeState State;
  TArray<SCodeRegion> Regions;
  ReadCodeRegions(Line, State, Regions);
  for (size_t I = 0; I < Line.size(); ++I) {
    EXPECT_EQ(Letter(RegionKindAt(Regions, I)), Expected[I]) << "position " << I;
    EXPECT_EQ(IsCodeAt(Regions, I), Expected[I] == 'c') << "position " << I;
  }
  EXPECT_FALSE(IsAllCode(Regions));
  // Outside the line the last region answers; no region at all is code.
  EXPECT_EQ(RegionIndexAt(Regions, 1000), Regions.size() - 1);
  // The last region is the "\r\n" behind the line comment, and a line end outside a block comment
  // counts as code.
  EXPECT_EQ(RegionKindAt(Regions, 1000), ECodeRegion::Code);
  EXPECT_TRUE(IsCodeAt({}, 0));
  // State can be used again here because the line above leaves no block comment open.
  ReadCodeRegions(u"x = 1;\r\n", State, Regions);
  EXPECT_TRUE(IsAllCode(Regions));
  ReadCodeRegions(u"", State, Regions);
  EXPECT_TRUE(IsAllCode(Regions));
}

TEST(CodeRegions, ResetEndsTheCarriedComment) {
  SCodeState State;
  TArray<SCodeRegion> Regions;
  ReadCodeRegions(u"x /* open\r\n", State, Regions);
  // Without an open comment at this point the rest would prove nothing about Reset, so the test
  // stops here.
  ASSERT_TRUE(State.bInBlockComment);
  State.Reset();
  ReadCodeRegions(u"y */ z\r\n", State, Regions);
  EXPECT_EQ(Mask(Regions, 8, "after reset"), "cccccccc");
}

struct FBacktickCase {
  const char* name;
  const char16_t* Line;
  // Index into Line, counted from 0. In "x; //`log(a)" the slashes are at 3 and 4 and the backtick
  // at 5.
  size_t Pos;
  bool bDirective;
};

TEST(CodeRegions, DirectiveBackticks) {
  // Within a line comment only the backtick right behind its opening "//" counts. In "///`x" the
  // comment begins at 0, so that place is 2, while the backtick is at 3. A position without a
  // backtick, or past the line, gives false.
  const FBacktickCase Cases[] = {
      {"in code", u"`ifdef(X)\r\n", 0, true},
      {"indented in code", u"\t`endif\r\n", 1, true},
      {"after the // of a line comment", u"//`ifdef(X)\r\n", 2, true},
      {"after an indented line comment", u"  //`else\r\n", 4, true},
      {"after a line comment behind code", u"x; //`log(a)\r\n", 5, true},
      {"a blank between // and the backtick", u"// `ifdef(X)\r\n", 3, false},
      {"later in a line comment", u"//`a `b\r\n", 5, false},
      {"in a string", u"s = \"`x\";\r\n", 5, false},
      {"in a block comment", u"/*`x*/\r\n", 2, false},
      {"after /// the comment began earlier", u"///`x\r\n", 3, false},
      {"no backtick there", u"//`x\r\n", 3, false},
      {"past the line", u"`x", 5, false},
  };
  for (const FBacktickCase& c : Cases) {
    // A new state for each case, so that no comment carries over from another.
    SCodeState State;
    TArray<SCodeRegion> Regions;
    ReadCodeRegions(c.Line, State, Regions);
    EXPECT_EQ(IsDirectiveBacktick(c.Line, c.Pos, Regions), c.bDirective) << c.name;
  }
}

}  // namespace
