/*
 * Checks searching, cutting, comparing, formatting and converting of FString, mostly with tables
 * of named cases. Each test walks its table in one loop and adds the case name to the failure
 * message, so a failing row can be told from the others. The checks are non-fatal, so the
 * remaining rows still run after a failure.
 */
#include "platform/fstring.h"

#include <gtest/gtest.h>

namespace {

TEST(FStringTest, SearchFindsTheFirstExactOccurrence) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    const TCHAR* Sub;
    INT Expected;
  };
  const FCase Cases[] = {
      {"first of two", u"abcabc", u"bc", 1},
      {"case matters", u"Process", u"process", -1},
      {"absent", u"abc", u"x", -1},
      {"empty sub at 0", u"abc", u"", 0},
      {"sub longer than text", u"ab", u"abc", -1},
      {"at the very end", u"abc", u"c", 2},
      {"empty text", u"", u"a", -1},
  };
  for (const FCase& c : Cases) EXPECT_EQ(FString(c.Text).InStr(c.Sub), c.Expected) << c.name;
}

// The letter "a" stands at 0 and 3 in "abcabc", so a start at 1 must skip the first one and report
// 3, counted from the beginning of the text and not from the start position.
TEST(FStringTest, SearchFromAPosition) {
  struct FCase {
    const char* name;
    INT From;
    INT Expected;
  };
  const FCase Cases[] = {
      {"from 0", 0, 0}, {"past the first", 1, 3}, {"negative is 0", -5, 0}, {"at the end", 6, -1}, {"beyond", 99, -1},
  };
  for (const FCase& c : Cases) EXPECT_EQ(FString(TEXT("abcabc")).InStr(u"a", c.From), c.Expected) << c.name;
}

TEST(FStringTest, LeftRightMidAreClamped) {
  struct FCase {
    const char* name;
    // The cuts are made while the table is built; the loop only compares.
    FString Result;
    const TCHAR* Expected;
  };
  const FString T(TEXT("hello"));
  const FCase Cases[] = {
      {"left 2", T.Left(2), u"he"},
      {"left 0", T.Left(0), u""},
      {"left negative", T.Left(-3), u""},
      {"left past the end", T.Left(99), u"hello"},
      {"right 2", T.Right(2), u"lo"},
      {"right past the end", T.Right(99), u"hello"},
      {"right negative", T.Right(-1), u""},
      {"right of empty", FString().Right(3), u""},
      {"mid inside", T.Mid(1, 3), u"ell"},
      {"mid to the end", T.Mid(2), u"llo"},
      {"mid count past the end", T.Mid(3, 99), u"lo"},
      {"mid maximal count", T.Mid(1, MAXINT), u"ello"},
      {"mid at the length", T.Mid(5, 1), u""},
      {"mid beyond", T.Mid(9, 1), u""},
      {"mid zero count", T.Mid(1, 0), u""},
      {"mid negative start eats count", T.Mid(-2, 4), u"he"},
  };
  // Uses Exact because == would also accept a result in the wrong letter case.
  for (const FCase& c : Cases) EXPECT_TRUE(c.Result.Exact(c.Expected)) << c.name << ": " << c.Result;
}

// The last row guards the gap in the folding range: the two signs differ by 32, just like a letter
// pair, and must still compare as different.
TEST(FStringTest, EqualityIgnoresCaseButExactDoesNot) {
  struct FCase {
    const char* name;
    const TCHAR* A;
    const TCHAR* B;
    bool bEqual;
    bool bExact;
  };
  const FCase Cases[] = {
      {"same", u"Parse", u"Parse", true, true},
      {"ascii case", u"NONE", u"none", true, false},
      {"latin-1 case", u"\u00c9t\u00e9", u"\u00e9T\u00c9", true, false},
      {"different length", u"none", u"none ", false, false},
      {"different letters", u"abc", u"abd", false, false},
      {"both empty", u"", u"", true, true},
      {"not folded: division and multiplication sign", u"\u00f7", u"\u00d7", false, false},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(FString(c.A) == FString(c.B), c.bEqual) << c.name;
    // Compares with the bare literal, so the overloads taking a TCHAR pointer are covered as well
    // as those taking two strings.
    EXPECT_EQ(FString(c.A) != c.B, !c.bEqual) << c.name;
    EXPECT_EQ(FString(c.A).Exact(c.B), c.bExact) << c.name;
  }
}

TEST(FStringTest, PrintfFormatsTextIntegersFloatsAndPercent) {
  struct FCase {
    const char* name;
    FString Result;
    // A string object and not a pointer, since a pointer would end the expected text at the NUL in
    // the last row.
    std::u16string Expected;
  };
  const FString Name(TEXT("Actor.uc"));
  const FCase Cases[] = {
      {"text", FString::Printf(TEXT("Parsing file: %s"), Name), u"Parsing file: Actor.uc"},
      {"literal text", FString::Printf(TEXT("[%s]"), TEXT("x y")), u"[x y]"},
      {"integer", FString::Printf(TEXT("%i uc files found."), 3), u"3 uc files found."},
      {"negative integer", FString::Printf(TEXT("%i"), -42), u"-42"},
      {"float six decimals", FString::Printf(TEXT("Execution time: %f seconds"), 0.5f), u"Execution time: 0.500000 seconds"},
      {"percent sign", FString::Printf(TEXT("100%%")), u"100%"},
      {"several", FString::Printf(TEXT("%s=%i (%f)"), TEXT("n"), 7, 1.25), u"n=7 (1.250000)"},
      {"missing argument prints nothing", FString::Printf(TEXT("a%sb")), u"ab"},
      {"text with NUL", FString::Printf(TEXT("<%s>"), FString(u"a\0b", 3)), std::u16string(u"<a\0b>", 5)},
  };
  for (const FCase& c : Cases) EXPECT_TRUE(c.Result.Exact(c.Expected)) << c.name << ": " << c.Result;
}

TEST(FStringTest, BytesAndUtf8Conversions) {
  struct FCase {
    const char* name;
    // Holds its length, so the row with a NUL keeps all three bytes.
    std::string Bytes;
    std::u16string Text;
  };
  const FCase Cases[] = {
      {"ascii", "abc", u"abc"},
      {"latin-1 byte", "\xe9", u"\u00e9"},
      {"NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"high bytes", "\xff\xfe", u"\xff\xfe"},
  };
  // Every row stays below 256, where one byte matches one unit, so the same bytes must come back.
  for (const FCase& c : Cases) {
    const FString Text = FString::FromBytes(c.Bytes);
    EXPECT_EQ(Text.Raw(), c.Text) << c.name;
    EXPECT_EQ(Text.ToBytes(), c.Bytes) << c.name;
  }
  // Code units above 255 reach the OS as UTF-8, and UTF-8 reads back.
  EXPECT_EQ(FString(u"\u20ac").ToBytes(), "\xe2\x82\xac") << "euro sign";
  EXPECT_EQ(FString::FromUtf8("\xe2\x82\xac").Raw(), u"\u20ac") << "euro sign from UTF-8";
  // 0xE9 announces two more bytes, but "x" is not a continuation byte. The lead is therefore kept
  // as one character and "x" is read by itself.
  EXPECT_EQ(FString::FromUtf8("\xe9x").Raw(), u"\u00e9x") << "invalid UTF-8 byte kept as is";
}

}  // namespace
