// The files as the editor sees them: open documents over the disk.
#include "lsp/open_documents.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"
#include "platform/name_list_fixture.h"

namespace {

using nametest::Names;
using nametest::Show;

// A disk with a project, one of whose files is open with other text.
struct FOverlayFixture {
  // A.uc has different texts of the same length on the disk and in the editor, six bytes each, so
  // a test can tell by the bytes, but not by the size, which of the two answered.
  FOverlayFixture() {
    Disk.AddFile(TEXT("/P/classes/A.uc"), "disk A");
    Disk.AddFile(TEXT("/P/classes/B.uc"), "disk B");
    Disk.AddFile(TEXT("/P/classes/Notes.txt"), "n");
    Documents.Set("file:///P/classes/A.uc", TEXT("/P/classes/A.uc"), "open A", 1);
  }
  FMemoryFileManager Disk;
  FOpenDocuments Documents{false};
  // Declared last because it keeps references to the two members above, which must be built before
  // it and outlive it.
  FOverlayFileManager Files{Documents, Disk};
};

TEST(OverlayFileManagerTest, AnswersForOpenDocumentsFromTheirText) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    bool bExists;
    const char* Bytes;
  };
  const FCase Cases[] = {
      {"open document", u"/P/classes/A.uc", true, "open A"},
      {"open document, other spelling", u"/P//classes/./A.uc", true, "open A"},
      {"file only on the disk", u"/P/classes/B.uc", true, "disk B"},
      {"open document that is not on the disk", u"/P/classes/New.uc", true, "new"},
      {"neither", u"/P/classes/None.uc", false, ""},
  };
  FOverlayFixture F;
  // This document has no file on the disk, so existence and text can come only from the open
  // documents.
  F.Documents.Set("file:///P/classes/New.uc", TEXT("/P/classes/New.uc"), "new", 1);
  for (const FCase& c : Cases) {
    std::string Bytes;
    EXPECT_EQ(F.Files.FileExists(c.Path), c.bExists) << c.name;
    EXPECT_EQ(F.Files.ReadFile(c.Path, Bytes).IsOk(), c.bExists) << c.name;
    // Bytes starts empty in each round, so the case that finds nothing also checks that a failed
    // read leaves no text behind.
    EXPECT_EQ(Bytes, c.Bytes) << c.name;
  }
}

TEST(OverlayFileManagerTest, GivesEveryEditOfAnOpenDocumentAStampOfItsOwn) {
  FOverlayFixture F;
  FFileStamp First, Second, Disk;
  ASSERT_TRUE(F.Files.FileStamp(TEXT("/P/classes/A.uc"), First));
  // The fixture's Set made change 1 and this one makes change 2. With six bytes both times, only
  // the change count can make the stamps differ.
  F.Documents.Set("file:///P/classes/A.uc", TEXT("/P/classes/A.uc"), "open B", 2);  // the same size
  ASSERT_TRUE(F.Files.FileStamp(TEXT("/P/classes/A.uc"), Second));
  EXPECT_NE(First, Second);
  EXPECT_EQ(Second.Size, 6u);
  ASSERT_TRUE(F.Disk.FileStamp(TEXT("/P/classes/B.uc"), Disk));
  FFileStamp Through;
  ASSERT_TRUE(F.Files.FileStamp(TEXT("/P/classes/B.uc"), Through));
  EXPECT_EQ(Through, Disk);
}

TEST(OverlayFileManagerTest, RefusesEveryChangeAndLeavesTheDiskAlone) {
  FOverlayFixture F;
  // Both kinds of file are tried: B.uc is only on the disk, and A.uc on the next line is open as
  // well. Neither may reach the disk's lists of writes, renames and deletes checked below.
  EXPECT_FALSE(F.Files.WriteFile(TEXT("/P/classes/B.uc"), "x"));
  EXPECT_FALSE(F.Files.WriteFile(TEXT("/P/classes/A.uc"), "x"));
  EXPECT_FALSE(F.Files.WriteNewFile(TEXT("/P/classes/C.uc"), "x"));
  EXPECT_FALSE(F.Files.Rename(TEXT("/P/classes/B.uc"), TEXT("/P/classes/D.uc")));
  EXPECT_FALSE(F.Files.Delete(TEXT("/P/classes/B.uc")));
  EXPECT_FALSE(F.Files.MakeDirectory(TEXT("/P/new")));
  EXPECT_TRUE(F.Disk.Writes.empty());
  EXPECT_TRUE(F.Disk.Renames.empty());
  EXPECT_TRUE(F.Disk.Deletes.empty());
  std::string Bytes;
  ASSERT_TRUE(F.Disk.GetFile(TEXT("/P/classes/A.uc"), Bytes));
  EXPECT_EQ(Bytes, "disk A");
  EXPECT_FALSE(F.Disk.IsDirectory(TEXT("/P/new")));
}

TEST(OverlayFileManagerTest, ListsOpenDocumentsInTheirFolder) {
  FOverlayFixture F;
  F.Documents.Set("file:///P/classes/New.uc", TEXT("/P/classes/New.uc"), "", 1);
  F.Documents.Set("file:///P/Other.uc", TEXT("/P/Other.uc"), "", 1);
  struct FCase {
    const char* name;
    const TCHAR* Pattern;
    TArray<FString> Expected;
  };
  const FCase Cases[] = {
      {"open and on the disk once, new one sorted in", u"/P/classes/*.uc", Names({u"A.uc", u"B.uc", u"New.uc"})},
      {"pattern that the open one does not match", u"/P/classes/*.txt", Names({u"Notes.txt"})},
      {"other folder", u"/P/*.uc", Names({u"Other.uc"})},
      {"folder spelt another way", u"/P//classes/./N*", Names({u"New.uc", u"Notes.txt"})},
  };
  // The order counts here. New.uc is appended after the disk's names, and the final sort is what
  // puts it before Notes.txt in the last case.
  for (const FCase& c : Cases) EXPECT_EQ(Show(F.Files.FindFiles(c.Pattern)), Show(c.Expected)) << c.name;
}

TEST(OverlayFileManagerTest, RemembersTheFilesItWasAskedAbout) {
  FOverlayFixture F;
  std::string Bytes;
  F.Files.ReadFile(TEXT("/P/classes/A.uc"), Bytes);
  F.Files.FileExists(TEXT("/P//classes/Missing.uc"));
  F.Files.FindFiles(TEXT("/P/*.upc"));
  const std::set<std::u16string> Asked = F.Files.TakeAsked();
  // A hit, a miss and a listing each leave one key. The doubled slash is gone from the missing
  // file's key, and the listing leaves its folder with a trailing slash, not the names it found.
  EXPECT_EQ(Asked, (std::set<std::u16string>{u"/P/classes/A.uc", u"/P/classes/Missing.uc", u"/P/"}));
  EXPECT_TRUE(F.Files.TakeAsked().empty());
}

TEST(OpenDocumentsTest, FindsADocumentByAnyOfItsPaths) {
  // Under Windows rules the drive letter, the letter case and the direction of the slashes do not
  // matter to the key, yet Uri stays as the editor wrote it, escapes included.
  FOpenDocuments Windows(true);
  Windows.Set("file:///c%3A/Mod/A.uc", TEXT("c:/Mod/A.uc"), "x", 3);
  const FOpenDocument* Found = Windows.Find(TEXT("C:\\MOD\\a.UC"));
  ASSERT_NE(Found, nullptr);
  EXPECT_EQ(Found->Uri, "file:///c%3A/Mod/A.uc");
  EXPECT_TRUE(Windows.Remove(TEXT("C:/mod/a.uc")));
  EXPECT_EQ(Windows.Find(TEXT("c:/Mod/A.uc")), nullptr);

  // Without Windows rules the case of a path counts, so /mod/a.uc is another file than /Mod/A.uc.
  FOpenDocuments Posix(false);
  Posix.Set("file:///Mod/A.uc", TEXT("/Mod/A.uc"), "x", 1);
  EXPECT_EQ(Posix.Find(TEXT("/mod/a.uc")), nullptr);
  EXPECT_FALSE(Posix.Remove(TEXT("/Mod/B.uc")));
}

}  // namespace
