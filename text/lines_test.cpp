/*
 * Checks the counting of lines and the conversion of line ends to "\r\n" and back. A text has one
 * line-end form, which LineEndOf determines; ToCrLf and RestoreLineEnds must be given the same
 * form for the text to come back unchanged. The last test takes the same round trip from raw
 * bytes, through DecodeTextToCrLf, and compares the result with a plain DecodeText.
 */
#include "text/lines.h"

#include "platform/file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Lines, CountAndNormalizeLineEnds) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    // NumLines counts "\r\n" only, so "a\nb\n" is one line of open text.
    INT Lines;
  } Counts[] = {{"empty", u"", 0},         {"one", u"a", 1},          {"one ended", u"a\r\n", 1},
                {"two", u"a\r\nb", 2},     {"blank lines", u"\r\n\r\n", 2}, {"bare lf", u"a\nb\n", 1}};
  for (const FCase& c : Counts) EXPECT_EQ(NumLines(c.Text), c.Lines) << c.name;

  struct FNormCase {
    const char* name;
    const TCHAR* Text;
    // In "a\rb\nc" the bare "\r" decides the form, so the "\n" is left as an ordinary character.
    const TCHAR* Expected;
  } Norms[] = {{"lf", u"a\nb\n", u"a\r\nb\r\n"},
               {"cr", u"a\rb", u"a\r\nb"},
               {"already crlf", u"a\r\nb\nc", u"a\r\nb\nc"},
               {"cr wins over lf", u"a\rb\nc", u"a\r\nb\nc"},
               {"no line end", u"abc", u"abc"}};
  for (const FNormCase& c : Norms) EXPECT_TRUE(NormalizeEOL(c.Text).Exact(c.Expected)) << c.name;
  EXPECT_TRUE(RemoveLineBreaks(u"a\r\nb").Exact(u"ab"));
  EXPECT_TRUE(RemoveLineBreaks(u"x").Exact(u"x"));
}

TEST(Lines, LineEndFormsGoInAndComeBackByteForByte) {
  struct FCase {
    const char* name;
    std::u16string Text;
    ELineEnd Form;
    std::u16string CrLf;  // the text in the pass's form
  };
  // "a\n\rb" holds no "\r\n", so its form is Cr and it becomes "a\n\r\nb". On the way back just
  // the "\r\n" turns into "\r", and the "\n" before it survives.
  const FCase Cases[] = {
      {"crlf", u"a\r\nb\r\n", ELineEnd::CrLf, u"a\r\nb\r\n"},
      {"lf", u"a\nb\n", ELineEnd::Lf, u"a\r\nb\r\n"},
      {"lf without final break", u"a\n\nb", ELineEnd::Lf, u"a\r\n\r\nb"},
      {"cr", u"a\rb\r", ELineEnd::Cr, u"a\r\nb\r\n"},
      {"one crlf makes a crlf text", u"a\nb\r\nc\rd", ELineEnd::CrLf, u"a\nb\r\nc\rd"},
      {"cr and lf without crlf: cr ends lines", u"a\rb\nc\r", ELineEnd::Cr, u"a\r\nb\nc\r\n"},
      {"lf then cr is two line ends of a cr text", u"a\n\rb", ELineEnd::Cr, u"a\n\r\nb"},
      {"no line break", u"abc", ELineEnd::CrLf, u"abc"},
      {"empty", u"", ELineEnd::CrLf, u""},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(LineEndOf(c.Text), c.Form) << c.name;
    FString Pass = ToCrLf(FString(c.Text), c.Form);
    EXPECT_TRUE(Pass.Exact(c.CrLf)) << c.name;
    EXPECT_TRUE(NormalizeEOL(FString(c.Text)).Exact(c.CrLf)) << c.name;
    // Works in place, so Pass has to be compared with the expected CR LF text before this call.
    RestoreLineEnds(Pass, c.Form);
    EXPECT_TRUE(Pass.Exact(c.Text)) << c.name << ": not given back as it came";
  }
  // Lines that the pass added come out in the text's form too.
  FString Added(u"a\r\nb\r\n\r\n");
  // Three line ends come out although no ToCrLf made them: the form alone decides, not where a
  // line came from.
  RestoreLineEnds(Added, ELineEnd::Lf);
  EXPECT_TRUE(Added.Exact(u"a\nb\n\n"));
}

TEST(Lines, CountsLongTextsWhateverWhereTheLineEndsFall) {
  // Texts far longer than any buffer a count might work through in pieces,
  // with line ends at every alignment.
  struct FCase {
    const char* name;
    std::u16string Text;
    INT Lines;
  };
  std::u16string Many;
  // 70000 times three units, 210000 in all.
  for (int I = 0; I < 70000; ++I) Many += u"a\r\n";
  // A prefix moves every line end to another alignment without adding a line. The z, or the bare
  // "\r", behind the last "\r\n" is open text and adds one. With 65535 letters in front, the "\r"
  // is at index 65535 and the "\n" at 65536.
  const FCase Cases[] = {
      {"many short lines", Many, 70000},
      {"shifted by one", u"x" + Many, 70000},
      {"shifted by two, open end", u"xy" + Many + u"z", 70001},
      {"one line end far inside", std::u16string(65535, u'a') + u"\r\n" + std::u16string(65535, u'b'), 2},
      {"bare carriage return at the end", Many + u"\r", 70001},
      {"no line end at all", std::u16string(200000, u'\r'), 1},
  };
  for (const FCase& c : Cases) EXPECT_EQ(NumLines(c.Text), c.Lines) << c.name;
}

}  // namespace

TEST(Lines, LoadingForThePassBringsLineEndsToCrLfAndTellsTheirForm) {
  struct FCase {
    const char* name;
    std::string Bytes;
    std::u16string Text;  // as the pass reads it
    ELineEnd End;
    ETextEncoding Encoding;
  };
  // The UTF-16 bytes are given with their length of 6, because a string built from the pointer
  // alone would end at the first zero byte.
  const FCase Cases[] = {
      {"LF", "a\nb\n", u"a\r\nb\r\n", ELineEnd::Lf, ETextEncoding::Bytes},
      {"CR", "a\rb", u"a\r\nb", ELineEnd::Cr, ETextEncoding::Bytes},
      {"CR LF stays", "a\r\nb\r\n", u"a\r\nb\r\n", ELineEnd::CrLf, ETextEncoding::Bytes},
      {"one CR LF makes it a CR LF text", "a\nb\r\nc\r", u"a\nb\r\nc\r", ELineEnd::CrLf, ETextEncoding::Bytes},
      {"a CR text keeps its bare LF", "a\n\rb\r", u"a\n\r\nb\r\n", ELineEnd::Cr, ETextEncoding::Bytes},
      {"no line break", "abc", u"abc", ELineEnd::CrLf, ETextEncoding::Bytes},
      {"empty", "", u"", ELineEnd::CrLf, ETextEncoding::Bytes},
      {"only line ends", "\n\n", u"\r\n\r\n", ELineEnd::Lf, ETextEncoding::Bytes},
      {"bytes above 127 stay bytes", "\xe9\n\xff", u"\u00e9\r\n\u00ff", ELineEnd::Lf, ETextEncoding::Bytes},
      {"UTF-8 mark set aside", "\xEF\xBB\xBFx\ny", u"x\r\ny", ELineEnd::Lf, ETextEncoding::Utf8Bom},
      {"UTF-16 LE", std::string("\xFF\xFEx\0\n\0", 6), u"x\r\n", ELineEnd::Lf, ETextEncoding::Utf16LE},
  };
  for (const FCase& c : Cases) {
    FTextForm Form, Plain;
    // Starts as a valid form, so in the cases that expect Lf or CrLf a call that left it unset
    // would be noticed.
    ELineEnd End = ELineEnd::Cr;
    const FString Text = DecodeTextToCrLf(c.Bytes, Form, End);
    EXPECT_TRUE(Text.Exact(c.Text)) << c.name;
    EXPECT_EQ(End, c.End) << c.name;
    EXPECT_EQ(Form.Encoding, c.Encoding) << c.name;
    // Back in its own form, the text is what a plain load gives.
    FString Restored = Text;
    // Done on a copy with the End that the load reported, which ties the reported form to the
    // converted text.
    RestoreLineEnds(Restored, End);
    // DecodeText gets its own Plain, so Form keeps what the first load reported.
    EXPECT_TRUE(Restored.Exact(DecodeText(c.Bytes, Plain).Raw())) << c.name;
  }
}
