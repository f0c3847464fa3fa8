/*
 * Checks that a file name taken from source text gets the right bytes for the disk and returns to
 * the same text.
 */
#include "text/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes each code unit as a number, so a failure shows the encoding: U+00FC is <252> as one unit
// and <195><188> as UTF-8 bytes.
std::string Units(const FString& Text) {
  std::string Out;
  for (char16_t C : Text.Raw()) Out += "<" + std::to_string(C) + ">";
  return Out;
}

TEST(FileNames, NamesFromWideTextBecomeUtf8AndComeBack) {
  struct FCase {
    const char* name;
    std::u16string Text;
    bool bWideText;
    std::string Bytes;  // the code units of the file name, one byte each
  };
  // The literals are split before "e.uci" because a \x escape would take the e as another hex
  // digit.
  const FCase Cases[] = {
      {"ASCII from wide text", u"inc/A.uci", true, "inc/A.uci"},
      {"Latin-1 letters from wide text", u"Gr\u00FC\u00DF" u"e.uci", true, "Gr\xC3\xBC\xC3\x9F" "e.uci"},
      {"CJK from wide text", u"\u65E5.uci", true, "\xE6\x97\xA5.uci"},
      {"surrogate pair from wide text", u"x\U0001F600", true, "x\xF0\x9F\x98\x80"},
      {"8-bit text keeps its bytes", u"Gr\u00FC\u00DF" u"e.uci", false, "Gr\xFC\xDF" "e.uci"},
      {"8-bit text with UTF-8 bytes keeps them", u"\u00C3\u00BC", false, "\xC3\xBC"},
  };
  for (const FCase& c : Cases) {
    const FString Name = FileNameFromText(FString(c.Text), c.bWideText);
    EXPECT_EQ(Units(Name), Units(FString::FromBytes(c.Bytes))) << c.name;
    EXPECT_EQ(Units(TextFromFileName(Name, c.bWideText)), Units(FString(c.Text))) << c.name << ": back";
  }
  // The byte FC cannot stand in UTF-8.
  EXPECT_EQ(Units(TextFromFileName(FString::FromBytes("\xFC.uci"), true)), Units(FString(u"\u00FC.uci")))
      << "a name from the disk that is no UTF-8 keeps its bytes as characters";
}

}  // namespace
