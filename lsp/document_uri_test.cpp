// File URIs and paths, on POSIX and Windows rules.
#include "lsp/document_uri.h"

#include <gtest/gtest.h>

namespace {

// The cases pin down decoding by bytes: "%C3%A9" becomes the two units 00c3 and 00a9, not one
// accented letter. A "%" without two hex digits behind it stays as it is, so "100%.uc" and a final
// "%2" come through unchanged.
TEST(DocumentUriTest, ReadsThePathOfAFileUri) {
  struct FCase {
    const char* name;
    const char* Uri;
    bool bWindows;
    const TCHAR* Path;  // null: refused
  };
  // With Windows rules the slash before a drive letter goes, so "/c:/Games" reads as "c:/Games"
  // with the letter's case kept, while POSIX rules leave "/c:/x.uc" alone. A host becomes the
  // start of a network path on Windows and is refused on POSIX, except for "localhost", which
  // counts as no host.
  const FCase Cases[] = {
      {"plain", "file:///home/me/Mod/A.uc", false, u"/home/me/Mod/A.uc"},
      {"percent-encoded blank", "file:///home/a%20b/A.uc", false, u"/home/a b/A.uc"},
      {"UTF-8 bytes stay bytes", "file:///tmp/%C3%A9.uc", false, u"/tmp/\u00c3\u00a9.uc"},
      {"lower-case hex", "file:///tmp/%c3%a9.uc", false, u"/tmp/\u00c3\u00a9.uc"},
      {"a % that starts nothing", "file:///tmp/100%.uc", false, u"/tmp/100%.uc"},
      {"a % at the end", "file:///tmp/x%2", false, u"/tmp/x%2"},
      {"encoded slash is a slash byte", "file:///a%2Fb", false, u"/a/b"},
      {"scheme in capitals", "FILE:///x.uc", false, u"/x.uc"},
      {"localhost", "file://localhost/x.uc", false, u"/x.uc"},
      {"query and fragment dropped", "file:///x.uc?a=1#f", false, u"/x.uc"},
      {"no authority", "file:/x.uc", false, u"/x.uc"},
      {"another host on POSIX", "file://server/x.uc", false, nullptr},
      {"another scheme", "untitled:Untitled-1", false, nullptr},
      {"http", "http://x/y.uc", false, nullptr},
      {"relative", "file:x.uc", false, nullptr},
      {"empty", "", false, nullptr},
      {"drive, VS Code's form", "file:///c%3A/Games/Mod/A.uc", true, u"c:/Games/Mod/A.uc"},
      {"drive, plain colon", "file:///C:/Games/A.uc", true, u"C:/Games/A.uc"},
      {"drive alone", "file:///D:/", true, u"D:/"},
      {"encoded backslashes", "file:///C:%5CGames%5CA.uc", true, u"C:/Games/A.uc"},
      {"network path", "file://server/share/A.uc", true, u"//server/share/A.uc"},
      {"a drive is no drive on POSIX", "file:///c:/x.uc", false, u"/c:/x.uc"},
      {"a slash-rooted path on Windows", "file:///Games/A.uc", true, u"/Games/A.uc"},
  };
  for (const FCase& c : Cases) {
    // The marker text shows whether a refused URI wrote to Path. FLanguageServer::Initialize
    // depends on this: its folder has to stay empty when the workspace URI can't be read.
    FString Path = TEXT("untouched");
    const bool bRead = UriToPath(c.Uri, c.bWindows, Path);
    if (!c.Path) {
      EXPECT_FALSE(bRead) << c.name << ": " << Path;
      EXPECT_TRUE(Path.Exact(u"untouched")) << c.name;
    } else {
      EXPECT_TRUE(bRead) << c.name;
      EXPECT_TRUE(Path.Exact(c.Path)) << c.name << ": " << Path;
    }
  }
}

// Encoding has to undo what the reader does. "%" becomes "%25" so that "100%.uc" isn't decoded on
// the way back, and "#" and "?" are encoded because UriToPath would otherwise drop the rest of the
// name as a fragment or query.
TEST(DocumentUriTest, WritesUrisThatReadBackToThePath) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    bool bWindows;
    const char* Uri;
  };
  const FCase Cases[] = {
      {"plain", u"/home/me/A.uc", false, "file:///home/me/A.uc"},
      {"blank and percent", u"/a b/100%.uc", false, "file:///a%20b/100%25.uc"},
      {"bytes of a UTF-8 name", u"/tmp/\u00c3\u00a9.uc", false, "file:///tmp/%C3%A9.uc"},
      {"a character above the bytes", u"/tmp/\u20ac.uc", false, "file:///tmp/%E2%82%AC.uc"},
      {"reserved characters", u"/x/a#b?c;d.uc", false, "file:///x/a%23b%3Fc%3Bd.uc"},
      {"normalised on the way", u"/x//y/./z/../A.uc", false, "file:///x/y/A.uc"},
      {"drive", u"C:/Games/A.uc", true, "file:///C:/Games/A.uc"},
      {"drive with backslashes", u"c:\\Games\\A b.uc", true, "file:///c:/Games/A%20b.uc"},
      {"network path", u"//server/share/A.uc", true, "file://server/share/A.uc"},
  };
  for (const FCase& c : Cases) {
    // PathToUri normalises before it encodes: "/x//y/./z/../A.uc" loses the doubled slash and the
    // ".", and ".." cancels "z", which leaves "/x/y/A.uc". The comparison further down therefore
    // starts from the normalised path, not from the one in the table.
    const std::string Uri = PathToUri(c.Path, c.bWindows);
    EXPECT_EQ(Uri, c.Uri) << c.name;
    FString Back;
    // A failed read ends the test here, since Back would hold nothing worth comparing.
    ASSERT_TRUE(UriToPath(Uri, c.bWindows, Back)) << c.name;
    // Back in the bytes form (a character above 255 as its UTF-8 bytes),
    // which names the same file at the boundary to the system.
    const FString Normal = NormalizeDocumentPath(c.Path, c.bWindows);
    EXPECT_TRUE(Back.Exact(FString::FromBytes(Normal.ToBytes()))) << c.name << ": " << Back;
  }
}

// Keys are what the server finds documents by, so two spellings with different keys would be
// treated as two files, and two files with one key would be mixed up. The table has cases for both
// directions.
TEST(DocumentUriTest, GivesOneKeyToEverySpellingOfAPath) {
  struct FCase {
    const char* name;
    const TCHAR* A;
    const TCHAR* B;
    bool bWindows;
    bool bSame;
  };
  // In "/a/./x/../b/C.uc" the "." is dropped and ".." takes "x" away. At a root or a drive there
  // is nothing left to take, so "C:/../A.uc" equals "C:/A.uc". In the relative "../a/../b" the
  // first ".." has no segment to cancel and stays, giving "../b".
  const FCase Cases[] = {
      {"doubled slashes", u"/a//b/C.uc", u"/a/b/C.uc", false, true},
      {"dot segments", u"/a/./x/../b/C.uc", u"/a/b/C.uc", false, true},
      {"dot-dot above the root", u"/../a.uc", u"/a.uc", false, true},
      {"trailing slash", u"/a/b/", u"/a/b", false, true},
      {"letter case on POSIX", u"/a/C.uc", u"/a/c.uc", false, false},
      {"letter case on Windows", u"C:/Mod/A.UC", u"c:/mod/a.uc", true, true},
      {"backslashes on Windows", u"C:\\Mod\\A.uc", u"C:/Mod/A.uc", true, true},
      {"backslash is a name character on POSIX", u"/a\\b", u"/a/b", false, false},
      {"dot-dot above a drive", u"C:/../A.uc", u"C:/A.uc", true, true},
      {"network path keeps its start", u"//server/x", u"/server/x", true, false},
      {"relative dot-dots stay", u"../a/../b", u"../b", false, true},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(DocumentKey(c.A, c.bWindows) == DocumentKey(c.B, c.bWindows), c.bSame) << c.name;
  }
}

// A drive letter makes a path absolute just when a slash follows it and Windows rules apply:
// "C:b.uc" is relative under them, and "C:/b.uc" is relative on POSIX.
TEST(DocumentUriTest, TellsAbsolutePathsAndFolders) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    bool bWindows;
    bool bAbsolute;
    const TCHAR* Folder;
  };
  const FCase Cases[] = {
      {"POSIX file", u"/a/b.uc", false, true, u"/a/"},
      {"root file", u"/b.uc", false, true, u"/"},
      {"relative", u"a/b.uc", false, false, u"a/"},
      {"bare name", u"b.uc", false, false, u""},
      {"drive", u"C:/b.uc", true, true, u"C:/"},
      {"drive on POSIX", u"C:/b.uc", false, false, u"C:/"},
      {"drive-relative", u"C:b.uc", true, false, u""},
      {"network", u"//s/x/b.uc", true, true, u"//s/x/"},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(IsAbsoluteDocumentPath(c.Path, c.bWindows), c.bAbsolute) << c.name;
    // DocumentFolder takes no path rules, so "C:/b.uc" gives "C:/" in both modes. The last "/"
    // belongs to the result, which lets a caller append a relative name directly.
    EXPECT_TRUE(DocumentFolder(c.Path).Exact(c.Folder)) << c.name << ": " << DocumentFolder(c.Path);
  }
}

}  // namespace
