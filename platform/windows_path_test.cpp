#include "platform/windows_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Show(const std::u16string& Units) { return FString(Units).ToUtf8(); }

TEST(WindowsPath, SeparatorsRootsAndCharacters) {
  struct FCase {
    const char* name;
    FString Path;
    std::u16string Expected;
  };
  const std::vector<FCase> Cases = {
      {"relative path with both separators", FString(u"P\\classes/preprocessor\\"), u"P\\classes\\preprocessor\\"},
      {"drive letter, joined with doubled separators", FString(u"C://Games//P//classes//A.uc"), u"C:\\Games\\P\\classes\\A.uc"},
      {"drive letter with backslashes and a doubled one", FString(u"D:\\Mods\\\\X.uc"), u"D:\\Mods\\X.uc"},
      {"root of the current drive, joined", FString(u"//tmp//P//classes//"), u"\\tmp\\P\\classes\\"},
      {"root of the current drive, as typed", FString(u"/tmp/P/"), u"\\tmp\\P\\"},
      {"network path as typed", FString(u"\\\\srv\\share\\P\\game.upc"), u"\\\\srv\\share\\P\\game.upc"},
      {"network path, joined", FString(u"////srv//share//P//"), u"\\\\srv\\share\\P\\"},
      {"joined path with a single separator further on", FString(u"//tmp//P//sub/x.uc"), u"\\tmp\\P\\sub\\x.uc"},
      {"empty path is the working directory", FString(), u"."},
      {"UTF-8 bytes become their character", FString::FromBytes("\xC3\x84pfel.uc"), u"\u00C4pfel.uc"},
      {"a byte that is not UTF-8 stays Latin-1", FString::FromBytes("\xC4.uc"), u"\u00C4.uc"},
      {"characters above 255 stay", FString(u"\u65E5\u672C.uc"), u"\u65E5\u672C.uc"},
      {"surrogate pair stays", FString(u"x\U0001F600.uc"), u"x\U0001F600.uc"},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(WindowsPath(c.Path)), Show(c.Expected)) << c.name;
}

TEST(WindowsPath, NamesFromWindowsTakeThePosixForm) {
  struct FCase {
    const char* name;
    std::u16string Units;
    std::string Bytes;  // the code units of the result, one byte each
  };
  const std::vector<FCase> Cases = {
      {"ASCII", u"A.uc", "A.uc"},
      {"Latin-1 letter", u"\u00C4pfel.uc", "\xC3\x84pfel.uc"},
      {"CJK", u"\u65E5.uc", "\xE6\x97\xA5.uc"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const FCase& c : Cases) {
    const FString Name = FromWindowsText(c.Units);
    EXPECT_TRUE(Name.Exact(FString::FromBytes(c.Bytes).Raw())) << c.name;
    EXPECT_EQ(Show(WindowsText(Name)), Show(c.Units)) << c.name << ": back to Windows";
  }
}

}  // namespace
