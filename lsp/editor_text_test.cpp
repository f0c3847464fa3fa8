// Text and columns between the system's form and the editor's UTF-8.
#include "lsp/editor_text.h"

#include <gtest/gtest.h>

namespace {

// Bytes that start no valid sequence are converted one by one. In the cut sequence e2 82 neither
// byte starts a character, so they become c3 a2 and c2 82, and with the "a" before them the editor
// counts 3 units.
TEST(EditorTextTest, GivesValidUtf8ForAnyText) {
  struct FCase {
    const char* name;
    std::string Bytes;
    std::string Shown;
    int Units;  // UTF-16 length of what is shown
  };
  const FCase Cases[] = {
      {"ASCII", "var int X;", "var int X;", 10},
      {"UTF-8 kept", "caf\xc3\xa9", "caf\xc3\xa9", 4},
      {"Latin-1 byte read as its character", "caf\xe9", "caf\xc3\xa9", 4},
      {"four-byte sequence is two units", "\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!", 3},
      {"cut sequence", "a\xe2\x82", "a\xc3\xa2\xc2\x82", 3},
      {"overlong form", "\xc0\xaf", "\xc3\x80\xc2\xaf", 2},
      {"surrogate in UTF-8", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80", 3},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80", 4},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3), 3},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(EditorTextOfBytes(c.Bytes), c.Shown) << c.name;
    EXPECT_EQ(EditorText(FString::FromBytes(c.Bytes)), c.Shown) << c.name;
    EXPECT_EQ(Utf16Length(c.Bytes), c.Units) << c.name;
    // Measuring the shown text must give the same length as measuring the raw bytes, or columns
    // would drift behind a converted byte.
    EXPECT_EQ(Utf16Length(c.Shown), c.Units) << c.name << " (as shown)";
  }
}

TEST(EditorTextTest, ShowsTextOfAUtf16FileAsItsCharacters) {
  EXPECT_EQ(EditorText(FString(u"\u20ac = \u00e9")), "\xe2\x82\xac = \xc3\xa9");
}

// For the units 00c3 00a9 from a byte file, column 2 has one whole character before it and gives
// 1. Column 1 cuts the pair, and the lone c3 counts as one Latin-1 character, so it gives 1 too.
// From a UTF-16 file the same units are two real characters, and column 2 stays 2.
TEST(EditorTextTest, TurnsLoadedColumnsIntoEditorColumns) {
  struct FCase {
    const char* name;
    std::u16string Line;
    int Column;
    ETextEncoding Encoding;
    int Expected;
  };
  const FCase Cases[] = {
      {"ASCII", u"abc", 2, ETextEncoding::Bytes, 2},
      {"behind a two-byte character", u"\u00c3\u00a9x", 2, ETextEncoding::Bytes, 1},
      {"inside a two-byte character", u"\u00c3\u00a9x", 1, ETextEncoding::Bytes, 1},
      {"behind a four-byte character", u"\u00f0\u009f\u0098\u0080x", 4, ETextEncoding::Utf8Bom, 2},
      {"Latin-1 byte", u"\u00e9x", 1, ETextEncoding::Bytes, 1},
      {"beyond the end", u"ab", 9, ETextEncoding::Bytes, 2},
      {"negative", u"ab", -1, ETextEncoding::Bytes, 0},
      {"UTF-16 file counts units", u"\u20acx", 1, ETextEncoding::Utf16LE, 1},
      {"UTF-16 file, Latin-1 range", u"\u00c3\u00a9x", 2, ETextEncoding::Utf16BE, 2},
  };
  for (const FCase& c : Cases) EXPECT_EQ(EditorColumn(c.Line, c.Column, c.Encoding), c.Expected) << c.name;
}

TEST(EditorTextTest, FindsLinesAsEditorsCountThem) {
  struct FCase {
    const char* name;
    std::string Text;
    int Line;
    std::string Expected;
  };
  const FCase Cases[] = {
      {"first", "a\nb", 1, "a"},
      {"last without an end", "a\nb", 2, "b"},
      {"CR LF", "a\r\nb\r\n", 2, "b"},
      {"lone CR", "a\rb", 2, "b"},
      {"empty line", "a\n\nc", 2, ""},
      {"after the last line end", "a\n", 2, ""},
      {"beyond", "a\n", 3, ""},
      {"zero", "a", 0, ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(std::string(LineOfText(c.Text, c.Line)), c.Expected) << c.name;
}

}  // namespace
