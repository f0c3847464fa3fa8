// The characters that can start work decide whether a line is searched at
// all, so they must never miss work that a line holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/pass_state.h"

namespace {

// What a text really holds, one flag for each kind that Scan can report; WORK_CarriageReturn has
// none because Scan masks it out.
struct FTruth {
  bool bBacktick, bMacro, bNamespace, bFunction, bLogCall, bLiteral, bBlockMark;
};

// Searches the whole text directly, without character tables or pair bits, so that a mistake in
// those cannot hide by being repeated here.
FTruth Truth(const std::u16string& Text, const std::vector<std::u16string>& Names,
             const std::vector<std::u16string>& Keys, bool bDeleteLog) {
  FTruth T{};
  T.bBacktick = Text.find(u'`') != std::u16string::npos;
  T.bMacro = Text.find(u"__") != std::u16string::npos;
  T.bLiteral = Text.find_first_of(u"\"/") != std::u16string::npos;
  T.bBlockMark = Text.find(u"/*") != std::u16string::npos || Text.find(u"*/") != std::u16string::npos;
  // Empty names are skipped because find reports an empty string in any text, which would demand
  // WORK_Namespace everywhere.
  for (const auto& Name : Names)
    if (!Name.empty() && Text.find(Name) != std::u16string::npos) T.bNamespace = true;
  for (const auto& Key : Keys)
    if (!Key.empty() && Text.find(Key + u"(") != std::u16string::npos) T.bFunction = true;
  // A log call begins with "log" in any letter case, blanks and "(".
  const auto Lower = [](char16_t C) { return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C; };
  // The bound only keeps the three letters readable. For "log" alone, I = 0 passes, Open becomes
  // 3, the size of the text, and the flag stays false.
  for (size_t I = 0; bDeleteLog && !T.bLogCall && I + 3 <= Text.size(); ++I) {
    if (Lower(Text[I]) != u'l' || Lower(Text[I + 1]) != u'o' || Lower(Text[I + 2]) != u'g') continue;
    size_t Open = I + 3;
    while (Open < Text.size() && (Text[Open] == u' ' || Text[Open] == u'\t')) ++Open;
    T.bLogCall = Open < Text.size() && Text[Open] == u'(';
  }
  return T;
}

}  // namespace

// Compares for equality, so a kind reported without cause fails as well as a missed one. That
// works here because one name and one key stay far below the limit at which names are no longer
// told apart.
TEST(WorkChars, ReportsEveryKindALineHolds) {
  struct {
    const char* name;
    std::u16string text;
    uint8_t expected;
  } Cases[] = {
      {"plain code", u"x = y + 1;\r\n", 0},
      {"backtick", u"a `b", WORK_Backtick},
      {"one underscore is no macro", u"a_b _", 0},
      {"two underscores", u"a__b", WORK_Macro},
      {"namespace name", u"x = VER;", WORK_Namespace},
      {"first letter of a name alone", u"VE", 0},
      {"name inside a word", u"XVERX", WORK_Namespace},
      {"function key with parenthesis", u"max(1,2);", WORK_Function},
      {"function key without parenthesis", u"max = 1;", 0},
      {"longer name around the key", u"maximum(1);", 0},
      {"log call", u"log(x);", WORK_LogCall},
      {"log without parenthesis", u"log x", 0},
      {"log call in capitals, blanks before the parenthesis", u"LOG \t(x);", WORK_LogCall},
      {"Log call", u"Log(x);", WORK_LogCall},
      {"Log at the end of the text", u"Log", 0},
      {"everything", u"`__ VER max( log(", WORK_Backtick | WORK_Macro | WORK_Namespace | WORK_Function | WORK_LogCall},
      {"a string", u"s = \"a\";", WORK_Literal},
      {"a line comment", u"x; // y", WORK_Literal},
      {"a division", u"x = a / b;", WORK_Literal},
      {"a quote of a name is read with the rest", u"n = 'Name';", 0},
      {"a block comment opens", u"x; /* y", WORK_Literal | WORK_BlockMark},
      {"a block comment closes", u"y */ x;", WORK_Literal | WORK_BlockMark},
      {"a star apart from the slash", u"x = a * / b;", WORK_Literal},
  };
  FWorkChars Chars;
  Chars.Reset(true);
  Chars.AddNamespace(u"VER");
  // The empty name and the empty key below must add nothing; the expected values count on "VER"
  // and "max" alone.
  Chars.AddNamespace(u"");
  Chars.AddFunction(u"max");
  Chars.AddFunction(u"");
  for (const auto& C : Cases) EXPECT_EQ(Chars.Scan(C.text), C.expected) << C.name;

  // The same text gives WORK_LogCall in the table above, so the zero here comes from the argument
  // of Reset.
  FWorkChars Off;
  Off.Reset(false);
  EXPECT_EQ(Off.Scan(u"log(x);"), 0) << "log calls kept";
}

TEST(WorkChars, NeverMissesOnRandomText) {
  // Many names with the same first character, so the fallback for crowded
  // characters is covered too.
  std::vector<std::u16string> Names = {u"ab", u"b", u"ba_", u"\u00e9t\u00e9", u"c(c", u"\u0416a", u"\u0416"};
  // The 40 names hold 26 different ones, "zaq" to "zzq", then 14 repeats. The list for "z" is
  // given up at the 17th, so the later ones meet an already crowded character.
  for (int I = 0; I < 40; ++I) Names.push_back(u"z" + std::u16string(1, char16_t(u'a' + I % 26)) + u"q");
  // "ab" is also a namespace name, and "zz" shares its first character with the crowded names, so
  // both kinds have to be found at one position.
  const std::vector<std::u16string> Keys = {u"f", u"ab", u"zz", u"\u4e2d"};
  const std::u16string Alphabet = u"abcfqz_`(l og)LOG\t\u00e9t\r\n\u0416\u4e2d\u4e00/*\"";
  for (bool bDeleteLog : {false, true}) {
    FWorkChars Chars;
    Chars.Reset(bDeleteLog);
    for (const auto& Name : Names) Chars.AddNamespace(Name);
    for (const auto& Key : Keys) Chars.AddFunction(Key);
    // Set anew for each setting, so both runs scan the same 5000 texts and a failing number can be
    // reproduced.
    uint32_t Seed = 7;
    for (int Round = 0; Round < 5000; ++Round) {
      std::u16string Text;
      // Lengths run from 0 to 12, so the empty text is covered too.
      const int Length = Round % 13;
      for (int K = 0; K < Length; ++K) {
        Seed = Seed * 1103515245u + 12345u;
        // The upper half of the seed is used because the low bits of such a generator repeat after
        // few steps.
        Text += Alphabet[(Seed >> 16) % Alphabet.size()];
      }
      const FTruth T = Truth(Text, Names, Keys, bDeleteLog);
      const uint8_t Got = Chars.Scan(Text);
      const std::string Name = "text #" + std::to_string(Round);
      // The checks go one way only: "zag" holds no name, yet it reports WORK_Namespace because "z"
      // is crowded and the pair "za" is marked.
      EXPECT_TRUE(!T.bBacktick || (Got & WORK_Backtick)) << Name;
      EXPECT_TRUE(!T.bMacro || (Got & WORK_Macro)) << Name;
      EXPECT_TRUE(!T.bNamespace || (Got & WORK_Namespace)) << Name;
      EXPECT_TRUE(!T.bFunction || (Got & WORK_Function)) << Name;
      EXPECT_TRUE(!T.bLogCall || (Got & WORK_LogCall)) << Name;
      EXPECT_TRUE(!T.bLiteral || (Got & WORK_Literal)) << Name;
      EXPECT_TRUE(!T.bBlockMark || (Got & WORK_BlockMark)) << Name;
    }
  }
}

TEST(WorkChars, NeverMissesALogCall) {
  // Texts put together from the pieces of log calls, so that many of them
  // hold one in some letter case and spacing.
  const std::u16string Pieces[] = {u"l", u"L", u"lo", u"Lo", u"LO", u"og", u"OG", u"g", u"log", u"LoG",
                                   u"(", u" ", u"\t", u"x", u"`", u"."};
  FWorkChars Chars;
  Chars.Reset(true);
  uint32_t Seed = 11;
  int WithCall = 0;
  for (int Round = 0; Round < 5000; ++Round) {
    std::u16string Text;
    // Up to eight pieces are joined, so a call may also arise across them, as from "Lo", "g", a
    // tab and "(".
    for (int K = 0; K < Round % 9; ++K) {
      Seed = Seed * 1103515245u + 12345u;
      Text += Pieces[(Seed >> 16) % (sizeof(Pieces) / sizeof(Pieces[0]))];
    }
    const FTruth T = Truth(Text, {}, {}, true);
    WithCall += T.bLogCall ? 1 : 0;
    EXPECT_TRUE(!T.bLogCall || (Chars.Scan(Text) & WORK_LogCall)) << "text #" << Round;
  }
  // Without this the test would pass even if hardly any text held a call, since the check above
  // accepts those without one.
  EXPECT_GT(WithCall, 100) << "too few texts hold a log call";
}
