// The lines of a source and the directives written on them.
#include "lsp/source_lines.h"

#include <gtest/gtest.h>

namespace {

// "[name start-end (argument)]" for each directive of Line.
std::string Show(std::u16string_view Line) {
  std::string Out;
  for (const SWrittenDirective& D : FindWrittenDirectives(Line)) {
    Out += "[" + D.Name.ToUtf8() + " " + std::to_string(D.Start) + "-" + std::to_string(D.End);
    if (D.bArgument) Out += " (" + FString(D.Argument(Line)).ToUtf8() + (D.bClosed ? ")" : "");
    Out += "]";
  }
  return Out;
}

TEST(SourceLinesTest, FindsTheDirectivesOfALine) {
  struct FCase {
    const char* name;
    std::u16string_view Line;
    const char* Expected;
  };
  const FCase Cases[] = {
      {"none", u"var int A; // `", ""},
      {"a word without argument", u"  `else", "[else 2-7]"},
      {"an argument", u"`ifdef(DEBUG) x", "[ifdef 0-13 (DEBUG)]"},
      {"nested parentheses", u"`write(A?f(x):b);", "[write 0-16 (A?f(x):b)]"},
      {"an argument left open", u"`ifdef(DEBUG", "[ifdef 0-12 (DEBUG]"},
      {"blanks before the parenthesis", u"`ifdef (X)", "[ifdef 0-6]"},
      {"else if", u"`else if(A==1)", "[else if 0-14 (A==1)]"},
      {"names with a dot", u"`remove.start", "[remove.start 0-13]"},
      {"unknown words too", u"x `bogus y", "[bogus 2-8]"},
      {"several", u"`log(a) `define(B, 2)", "[log 0-7 (a)][define 8-21 (B, 2)]"},
      {"in a string or a comment: none", u"s = \"`define(A)\"; /* `ifdef(B) */ // `x", ""},
      {"right behind the // of a comment", u"//`define(A)", "[define 2-12 (A)]"},
      {"a lone backtick", u"` `", ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(c.Line), c.Expected) << c.name;
}

TEST(SourceLinesTest, CountsLinesAndColumnsAsTheEditorDoes) {
  // CR LF, a lone LF and a lone CR each end a line; the text after the
  // last one is a line too.
  const FSourceLines Lines(FString::FromBytes("a\r\nb\nc\r\xc3\xa9`x\r\n"), ETextEncoding::Bytes);
  ASSERT_EQ(Lines.Count(), 5);
  EXPECT_TRUE(FString(Lines.Line(4).Text).Exact(FString::FromBytes("\xc3\xa9`x")));
  EXPECT_TRUE(Lines.Line(5).Text.empty());
  EXPECT_TRUE(Lines.Line(9).Text.empty());
  // Two bytes of UTF-8 are one unit in the editor.
  ASSERT_EQ(Lines.Line(4).Directives.size(), 1u);
  EXPECT_EQ(Lines.Column(4, Lines.Line(4).Directives[0].Start), 1);
  EXPECT_EQ(Lines.Length(4), 3);
  // A text loaded from UTF-16 counts its units as they are.
  const FSourceLines Wide(FString(u"\u00e9`x"), ETextEncoding::Utf16LE);
  EXPECT_EQ(Wide.Column(1, 1), 1);
}

}  // namespace
