/*
 * Checks the text search, parameter reading, word joining and number reading with tables of cases.
 * Each failure prints the name of its case, and the EXPECT checks let the remaining cases run. The
 * functions tested work on their arguments alone, so the tests share no state and can run in any
 * order.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ParseReadsPlainAndQuotedValues) {
  struct FCase {
    const char* name;
    const TCHAR* Stream;
    const TCHAR* Match;
    bool bFound;
    const TCHAR* Value;  // what Value holds afterwards
  };
  // A quote may open the value or stand in front of the key. In both places the value runs to the
  // closing quote, so "My Pack" keeps its blank, while a plain value ends at the first one.
  const FCase Cases[] = {
      {"plain value ends at a blank", u"project=MyPack -debug", u"project=", true, u"MyPack"},
      {"value at the end", u"-debug project=../X.upc", u"project=", true, u"../X.upc"},
      {"quoted value keeps blanks", u"project=\"My Pack\" -clean", u"project=", true, u"My Pack"},
      {"quoted whole word keeps blanks", u"\"project=My Pack\" -clean", u"project=", true, u"My Pack"},
      {"unclosed quote runs to the end", u"project=\"My Pack", u"project=", true, u"My Pack"},
      {"key ignores case", u"PROJECT=Up", u"project=", true, u"Up"},
      {"empty value", u"project= -debug", u"project=", true, u""},
      {"first occurrence wins", u"ini=a.ini ini=b.ini", u"ini=", true, u"a.ini"},
      {"absent key leaves the value", u"-debug", u"project=", false, u"<preset>"},
      {"empty stream", u"", u"project=", false, u"<preset>"},
  };
  for (const FCase& c : Cases) {
    // The preset tells two results apart: an absent key must leave it in place, while "project="
    // with nothing behind it must replace it with an empty text.
    FString Value(TEXT("<preset>"));
    EXPECT_EQ(Parse(c.Stream, c.Match, Value), c.bFound) << c.name;
    EXPECT_TRUE(Value.Exact(c.Value)) << c.name << ": " << Value;
  }
}

TEST(CommandLineTest, StrfindIgnoresCase) {
  struct FCase {
    const char* name;
    const TCHAR* Str;
    const TCHAR* Find;
    INT Position;  // -1: absent
  };
  // Folding covers Latin-1 too: U+00E9 less 32 is U+00C9. "-force" does not match "-forcemake",
  // because the text ends before the whole of Find has been compared.
  const FCase Cases[] = {
      {"exact", u"a -forcemake b", u"-forcemake", 2},
      {"other case", u"-ForceMake", u"-forcemake", 0},
      {"latin-1 case", u"x\u00e9", u"\u00c9", 1},
      {"absent", u"-force", u"-forcemake", -1},
      {"empty find at the start", u"abc", u"", 0},
      {"empty text", u"", u"x", -1},
  };
  for (const FCase& c : Cases) {
    const TCHAR* Found = appStrfind(c.Str, c.Find);
    // The pointer is turned into an offset from the start of the text, so a case can state its
    // position as a number.
    EXPECT_EQ(Found ? static_cast<INT>(Found - c.Str) : -1, c.Position) << c.name;
  }
  EXPECT_EQ(appStrfind(nullptr, u"x"), nullptr) << "null text";
}

TEST(CommandLineTest, JoinWordsQuotesWordsWithBlanks) {
  struct FCase {
    const char* name;
    TArray<FString> Words;
    const TCHAR* Joined;
  };
  // The quotes go around the whole word, key included, which is the form Parse accepts with a
  // quote in front of the key. An empty word adds no characters but keeps its separator, hence the
  // two blanks in "a  b".
  const FCase Cases[] = {
      {"none", {}, u""},
      {"single blanks between", {FString(u"project=X"), FString(u"-debug")}, u"project=X -debug"},
      {"word with a blank is quoted", {FString(u"project=My Pack"), FString(u"-clean")}, u"\"project=My Pack\" -clean"},
      {"empty word stays a position", {FString(u"a"), FString(), FString(u"b")}, u"a  b"},
  };
  for (const FCase& c : Cases) EXPECT_TRUE(appJoinWords(c.Words).Exact(c.Joined)) << c.name << ": " << appJoinWords(c.Words);
}

TEST(CommandLineTest, AtofReadsTheLeadingNumber) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    float Value;
  };
  // "0x10" is cut at the x, which leaves "0". "2e" is collected whole, and strtod then reads only
  // the 2 because no exponent digits follow.
  const FCase Cases[] = {
      {"leading blank and trailing letters", u" 12.5x", 12.5f},
      {"no number", u"abc", 0.0f},
      {"exponent", u"-3e2", -300.0f},
      {"trailing point", u"1.", 1.0f},
      {"leading point", u".5", 0.5f},
      {"plus sign", u"+7", 7.0f},
      {"lone sign", u"-", 0.0f},
      {"empty", u"", 0.0f},
      {"hex is no number", u"0x10", 0.0f},
      {"exponent without digits stops before e", u"2e", 2.0f},
  };
  for (const FCase& c : Cases) EXPECT_FLOAT_EQ(appAtof(c.Text), c.Value) << c.name;
  EXPECT_FLOAT_EQ(appAtof(nullptr), 0.0f) << "null text";
}

}  // namespace
