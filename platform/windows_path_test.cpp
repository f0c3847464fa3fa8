/*
 * Tables of cases pin down how paths and names pass between FString and the UTF-16 text Windows
 * uses. The first two tests cover WindowsPath and the round trip of FromWindowsText and
 * WindowsText; the last two cover AbsoluteWindowsPath and ApiWindowsPath, which are handed the
 * working folder, so the results need no real drive or share. Expectations are mostly compared as
 * UTF-8 through Show, and a failure names its row.
 */
#include "platform/windows_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both sides of a comparison pass through here, so a mismatch prints as text instead of a list of
// code units.
std::string Show(const std::u16string& Units) { return FString(Units).ToUtf8(); }

TEST(WindowsPath, SeparatorsRootsAndCharacters) {
  struct FCase {
    const char* name;
    FString Path;
    std::u16string Expected;
  };
  // The leading separators decide the kind of path. Joining doubles them, so "//tmp" is one root
  // separator and becomes "\tmp", while "////srv" is the doubled pair of a network path and
  // becomes "\\srv". Two backslashes as typed already mean a network path and must not shrink to
  // one.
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
    // Compares the stored units, not the characters they stand for: U+00C4 has to be held as the
    // two units 0xC3 and 0x84.
    EXPECT_TRUE(Name.Exact(FString::FromBytes(c.Bytes).Raw())) << c.name;
    // The way back must join the bytes again; the four units of U+1F600 become one surrogate pair.
    EXPECT_EQ(Show(WindowsText(Name)), Show(c.Units)) << c.name << ": back to Windows";
  }
}

}  // namespace

namespace {

// A path, the working folder it is taken from, and what it becomes.
struct FPathCase {
  const char* name;
  std::u16string Path;
  // Given to the function under test as an argument, so a row can pretend to run on another drive
  // or in a share.
  std::u16string WorkingFolder;
  std::u16string Expected;
};

TEST(WindowsPath, AbsoluteFormResolvesDotsFromTheWorkingFolder) {
  // "c:P" matches the folder's drive C: whatever the letter case, and keeps its own "c:". "D:P"
  // from a folder on C: starts at the root of D:. An extended working folder loses its prefix in
  // the result, whereas a path that is itself extended keeps even its "..".
  const std::vector<FPathCase> Cases = {
      {"absolute", u"C:\\Games\\P\\A.uc", u"D:\\x", u"C:\\Games\\P\\A.uc"},
      {"absolute with dots", u"C:\\Games\\.\\Q\\..\\P\\A.uc", u"D:\\x", u"C:\\Games\\P\\A.uc"},
      {"dot-dot never climbs above the drive", u"C:\\..\\..\\A.uc", u"D:\\x", u"C:\\A.uc"},
      {"relative", u"P\\classes\\A.uc", u"C:\\Games\\System", u"C:\\Games\\System\\P\\classes\\A.uc"},
      {"relative with dot-dot", u"..\\P\\classes\\", u"C:\\Games\\System", u"C:\\Games\\P\\classes\\"},
      {"dot is the working folder", u".", u"C:\\Games\\System", u"C:\\Games\\System"},
      {"dot-dot is its parent", u"..", u"C:\\Games\\System", u"C:\\Games"},
      {"dot-dot of a drive's root", u"..", u"C:\\", u"C:\\"},
      {"rooted on the working folder's drive", u"\\tmp\\A.uc", u"E:\\Games", u"E:\\tmp\\A.uc"},
      {"drive-relative on the working folder's drive", u"c:P\\A.uc", u"C:\\Games", u"c:\\Games\\P\\A.uc"},
      {"drive-relative on another drive", u"D:P\\A.uc", u"C:\\Games", u"D:\\P\\A.uc"},
      {"network path", u"\\\\srv\\share\\P\\..\\Q\\A.uc", u"C:\\x", u"\\\\srv\\share\\Q\\A.uc"},
      {"dot-dot never climbs above the share", u"\\\\srv\\share\\..\\A.uc", u"C:\\x", u"\\\\srv\\share\\A.uc"},
      {"relative in a network folder", u"P\\A.uc", u"\\\\srv\\share\\Games", u"\\\\srv\\share\\Games\\P\\A.uc"},
      {"rooted in a network folder", u"\\P\\A.uc", u"\\\\srv\\share\\Games", u"\\\\srv\\share\\P\\A.uc"},
      {"working folder in extended form", u"P", u"\\\\?\\C:\\Games", u"C:\\Games\\P"},
      {"network working folder in extended form", u"P", u"\\\\?\\UNC\\srv\\share", u"\\\\srv\\share\\P"},
      {"extended path stays", u"\\\\?\\C:\\a\\..\\b", u"D:\\x", u"\\\\?\\C:\\a\\..\\b"},
  };
  for (const FPathCase& c : Cases)
    EXPECT_EQ(Show(AbsoluteWindowsPath(c.Path, c.WorkingFolder)), Show(c.Expected)) << c.name;
}

TEST(WindowsPath, LongPathsTakeTheExtendedFormShortOnesStayAsTheyAre) {
  // Twenty-two folders of 12 characters with their separators, plus the 4 of the file name.
  const std::u16string Deep = u"d1234567890\\d1234567890\\d1234567890\\d1234567890\\d1234567890\\"
                              u"d1234567890\\d1234567890\\d1234567890\\d1234567890\\d1234567890\\"
                              u"d1234567890\\d1234567890\\d1234567890\\d1234567890\\d1234567890\\"
                              u"d1234567890\\d1234567890\\d1234567890\\d1234567890\\d1234567890\\"
                              u"d1234567890\\d1234567890\\A.uc";  // 268 characters
  // Guards the rows below: with a shorter Deep, the relative row would no longer be too long by
  // itself. 260 is the classic Windows path limit, MAX_PATH.
  ASSERT_GT(Deep.size(), 260u);
  // Windows takes what follows "\\?\" literally, so a long path must be absolute and free of ".."
  // before it gets the prefix. The length that counts includes the working folder: "A.uc" has 4
  // characters, but below "C:\" and Deep it comes to 276. Short paths come back untouched, dots
  // included, and so does NUL, which would stop naming the device behind the prefix.
  const std::vector<FPathCase> Cases = {
      {"short absolute", u"C:\\Games\\A.uc", u"D:\\x", u"C:\\Games\\A.uc"},
      {"short relative", u"P\\A.uc", u"C:\\Games", u"P\\A.uc"},
      {"device name", u"NUL", u"C:\\Games", u"NUL"},
      {"short dot-dot", u"..\\P", u"C:\\Games\\System", u"..\\P"},
      {"long absolute", u"C:\\" + Deep, u"D:\\x", u"\\\\?\\C:\\" + Deep},
      {"long absolute with dot-dot", u"C:\\x\\..\\" + Deep, u"D:\\x", u"\\\\?\\C:\\" + Deep},
      {"long relative", Deep, u"C:\\Games", u"\\\\?\\C:\\Games\\" + Deep},
      {"relative made long by the working folder", u"A.uc", u"C:\\" + Deep, u"\\\\?\\C:\\" + Deep + u"\\A.uc"},
      {"long dot-dot", u"..\\" + Deep, u"C:\\Games\\System", u"\\\\?\\C:\\Games\\" + Deep},
      {"long network path", u"\\\\srv\\share\\" + Deep, u"C:\\x", u"\\\\?\\UNC\\srv\\share\\" + Deep},
      {"long path, already extended", u"\\\\?\\C:\\" + Deep, u"D:\\x", u"\\\\?\\C:\\" + Deep},
      {"long folder keeps its separator", Deep + u"\\", u"C:\\Games", u"\\\\?\\C:\\Games\\" + Deep + u"\\"},
  };
  for (const FPathCase& c : Cases) EXPECT_EQ(Show(ApiWindowsPath(c.Path, c.WorkingFolder)), Show(c.Expected)) << c.name;
}

}  // namespace
