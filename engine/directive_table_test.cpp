// The directive table's backtick pre-scan must find exactly the backtick
// triggers that searching the line for each of them finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/directive_table.h"

namespace {

// The answer of searching Line for every backtick trigger of the table.
uint32_t SearchEachTrigger(std::u16string_view Line) {
  uint32_t Found = 0;
  for (size_t R = 0; R < GDirectiveCount; ++R) {
    const std::u16string_view Trigger(GDirectiveTable[R].Trigger);
    if (GDirectiveTable[R].Kind == ETrigger::Text && !Trigger.empty() && Trigger[0] == u'`' &&
        Line.find(Trigger) != std::u16string_view::npos)
      Found |= uint32_t(1) << R;
  }
  return Found;
}

// Pieces that lines are made of: every trigger, every shorter start of one
// (a near miss), lone and doubled backticks, and ordinary text.
std::vector<std::u16string> Pieces() {
  std::vector<std::u16string> Out = {u"`", u"``", u"//`", u"(", u")", u" ", u"x", u"\r\n", u"\u0416", u"log(",
                                     u"`else if", u"`ELSE", u"`if (", u"`remove.", u"process"};
  for (size_t R = 0; R < GDirectiveCount; ++R) {
    const std::u16string Trigger(GDirectiveTable[R].Trigger);
    for (size_t Len = 1; Len <= Trigger.size(); ++Len) Out.push_back(Trigger.substr(0, Len));
  }
  return Out;
}

std::string Printable(const std::u16string& Line) {
  std::string Out;
  for (char16_t C : Line) {
    if (C == u'\r') Out += "\\r";
    else if (C == u'\n') Out += "\\n";
    else if (C < 128) Out += static_cast<char>(C);
    else Out += "\\u" + std::to_string(static_cast<unsigned>(C));
  }
  return Out;
}

TEST(DirectiveTable, BacktickPreScanAgreesWithSearchingEachTrigger) {
  const std::vector<std::u16string> Parts = Pieces();
  std::mt19937 Random(20090826);
  std::uniform_int_distribution<size_t> PieceOf(0, Parts.size() - 1);
  std::uniform_int_distribution<int> LengthOf(0, 12);
  int Failures = 0;
  for (int N = 0; N < 50000 && Failures < 5; ++N) {
    std::u16string Line;
    for (int K = LengthOf(Random); K > 0; --K) Line += Parts[PieceOf(Random)];
    const uint32_t Expected = SearchEachTrigger(Line);
    const uint32_t Found = FindBacktickTriggers(Line);
    if (Found != Expected) ++Failures;
    EXPECT_EQ(Found, Expected) << "line " << N << ": \"" << Printable(Line) << "\"";
  }
}

}  // namespace
