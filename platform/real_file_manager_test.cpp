// The file manager on the real disk, inside a temporary folder.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_manager.h"
#include "platform/temp_folder_support.h"

namespace {

// The brackets show where each name ends and in which order the names came; an empty list gives an
// empty string.
std::string Show(const TArray<FString>& List) {
  std::string Out;
  for (const FString& Name : List) Out += "[" + Name.ToUtf8() + "]";
  return Out;
}

// GoogleTest builds a new fixture for each test, so a test may delete or replace entries without
// disturbing the next one.
class RealFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir((Temp.Path() + "/in").c_str(), 0777), 0);
    // Each file holds its own name, so the bytes read through a link tell which file it led to.
    // "alpha.UC" and "ALPHA.uc" are two files only where the file system tells case apart.
    for (const char* Name : {"Beta.uc", "alpha.UC", "Gamma.uc", "notes.txt", "ALPHA.uc"}) Temp.Write(std::string("in/") + Name, Name);
    // The folder's name matches "*.uc" as well, so a listing can leave it out only by looking at
    // its type.
    ASSERT_EQ(::mkdir((Temp.Path() + "/in/Folder.uc").c_str(), 0777), 0);
    // Link targets are relative to the folder the link lies in, so this one means in/Gamma.uc
    // wherever the temporary folder is.
    ASSERT_EQ(::symlink("Gamma.uc", (Temp.Path() + "/in/Link.uc").c_str()), 0);
    ASSERT_EQ(::symlink("Missing.uc", (Temp.Path() + "/in/Broken.uc").c_str()), 0);
    // A link to itself: following it never reaches a file, and the system gives up with "Too many
    // levels of symbolic links".
    ASSERT_EQ(::symlink("Loop.uc", (Temp.Path() + "/in/Loop.uc").c_str()), 0);
    ASSERT_EQ(::symlink("Folder.uc", (Temp.Path() + "/in/DirLink.uc").c_str()), 0);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here; a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((Temp.Path() + "/in/Pipe.uc").c_str(), 0666), 0);
  }
  FTempFolder Temp;
  FRealFileManager Files;
};

TEST_F(RealFileManagerTest, ListsRegularFilesSortedIgnoringCase) {
  const std::string Root = Temp.Path();
  // AddSlashes doubles every "/", the leading one included.
  std::string Doubled;
  for (char C : Root + "/in/*.uc") Doubled += C == '/' ? std::string("//") : std::string(1, C);
  struct FCase {
    const char* name;
    std::string Pattern;
    std::string Expected;
  };
  // Names that differ only in case still need a fixed order: "ALPHA.uc" is expected before
  // "alpha.UC". The last two cases show that a folder that cannot be listed gives an empty list.
  const FCase Cases[] = {
      // Links to files count; folders, links to folders, broken links, link
      // loops and FIFOs do not.
      {"wildcard ignoring case", Root + "/in/*.uc", "[ALPHA.uc][alpha.UC][Beta.uc][Gamma.uc][Link.uc]"},
      {"doubled slashes", Doubled, "[ALPHA.uc][alpha.UC][Beta.uc][Gamma.uc][Link.uc]"},
      {"question mark", Root + "/in/?eta.UC", "[Beta.uc]"},
      {"through dot-dot", Root + "/in/../in/*.txt", "[notes.txt]"},
      {"missing folder", Root + "/nothing/*.uc", ""},
      {"a file as folder", Root + "/in/Beta.uc/*", ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(Files.FindFiles(FString::FromBytes(c.Pattern))), c.Expected) << c.name;
}

TEST_F(RealFileManagerTest, ListsTheWorkingFolderForABareName) {
  FScopedWorkingFolder Here(Temp.Path() + "/in");
  // "b*" matches Broken.uc too, ignoring case, but that link has no target, so only Beta.uc
  // remains.
  EXPECT_EQ(Show(Files.FindFiles(TEXT("b*"))), "[Beta.uc]") << "bare pattern lists the working folder";
}

TEST_F(RealFileManagerTest, ReadsWholeFilesOnly) {
  // The odd 7 bytes keep the size off any round block size, so a reader working in blocks must
  // also handle a short last one. The NUL in front would end a C string at once, and the last byte
  // shows that the end arrived.
  std::string Big(3 * 1024 * 1024 + 7, 'x');
  Big[0] = '\0';
  Big.back() = '\xff';
  Temp.Write("big.bin", Big);
  struct FCase {
    const char* name;
    std::string Relative;
    const TCHAR* Reason;  // empty: read
    std::string Bytes;
  };
  // "<preset>" is what the output string held before the call: a failed read must leave it
  // untouched.
  const FCase Cases[] = {
      {"file", "in/Beta.uc", u"", "Beta.uc"},
      {"large file with NUL and high bytes", "big.bin", u"", Big},
      {"through a link", "in/Link.uc", u"", "Gamma.uc"},
      {"folder", "in/Folder.uc", u"Is a directory", "<preset>"},
      {"missing", "in/Missing.uc", u"No such file or directory", "<preset>"},
      {"below a file", "in/Beta.uc/x", u"Not a directory", "<preset>"},
      {"broken link", "in/Broken.uc", u"No such file or directory", "<preset>"},
      {"link loop", "in/Loop.uc", u"Too many levels of symbolic links", "<preset>"},
      {"FIFO, without blocking", "in/Pipe.uc", u"Not a regular file", "<preset>"},
  };
  for (const FCase& c : Cases) {
    std::string Bytes = "<preset>";
    const FStatus Status = Files.ReadFile(Temp.At(c.Relative), Bytes);
    // An empty Reason begins with its terminating zero, so !*c.Reason is true exactly for the
    // cases that should succeed.
    EXPECT_EQ(Status.IsOk(), !*c.Reason) << c.name;
    EXPECT_TRUE(Status.Reason().Exact(c.Reason)) << c.name << ": " << Status.Message();
    // A failure must also name the path as the caller gave it, not a resolved one.
    EXPECT_TRUE(Status || Status.Path() == Temp.At(c.Relative)) << c.name << ": " << Status.Message();
    // Compared inside EXPECT_TRUE so that a failure prints the size; EXPECT_EQ would print the
    // contents, over 3 MiB in one case.
    EXPECT_TRUE(Bytes == c.Bytes) << c.name << ": " << Bytes.size() << " bytes";
  }
}

TEST_F(RealFileManagerTest, WriteRenameDeleteAndFolders) {
  // The length is passed explicitly because a string built from the bare literal would stop at the
  // NUL after "a".
  EXPECT_TRUE(Files.WriteFile(Temp.At("out.tmp"), std::string("a\0b", 3))) << "write";
  std::string Bytes;
  EXPECT_TRUE(Temp.Read("out.tmp", Bytes) && Bytes == std::string("a\0b", 3)) << "written bytes";
  // The new text is shorter than the old: without truncation the file would hold "c", NUL, "b".
  EXPECT_TRUE(Files.WriteFile(Temp.At("out.tmp"), "c")) << "rewrite truncates";
  EXPECT_TRUE(Temp.Read("out.tmp", Bytes) && Bytes == "c") << "truncated";
  EXPECT_TRUE(Files.WriteFile(Temp.At("nowhere/x"), "c").Reason().Exact(u"No such file or directory")) << "missing folder";
  EXPECT_TRUE(Files.WriteFile(Temp.At("in/Folder.uc"), "c").Reason().Exact(u"Is a directory")) << "onto a folder";

  Temp.Write("target", "old");
  // Replacing a name needs write permission on the folder, not on the file that had the name, so
  // the rename succeeds although the target is read-only.
  ASSERT_EQ(::chmod((Temp.Path() + "/target").c_str(), 0444), 0);
  EXPECT_TRUE(Files.IsReadOnly(Temp.At("target"))) << "mode without write bits is read-only";
  EXPECT_TRUE(Files.Rename(Temp.At("out.tmp"), Temp.At("target"))) << "rename replaces the target";
  EXPECT_TRUE(Temp.Read("target", Bytes) && Bytes == "c") << "target replaced";
  EXPECT_FALSE(Files.FileExists(Temp.At("out.tmp"))) << "source gone";
  // The first rename used up out.tmp. The message is expected to name the source, not the target,
  // followed by the system's reason.
  EXPECT_TRUE(Files.Rename(Temp.At("out.tmp"), Temp.At("target")).Message() ==
              Temp.At("out.tmp") + TEXT(": No such file or directory"))
      << "missing source";

  Temp.Write("locked", "x");
  ASSERT_EQ(::chmod((Temp.Path() + "/locked").c_str(), 0444), 0);
  // Removing a name is likewise a matter of the folder's permissions, so mode 0444 does not stop
  // it.
  EXPECT_TRUE(Files.Delete(Temp.At("locked"))) << "delete read-only";
  EXPECT_FALSE(Files.FileExists(Temp.At("locked"))) << "read-only file gone";
  // A missing file counts as deleted: the caller wanted the name gone, and it is.
  EXPECT_TRUE(Files.Delete(Temp.At("never"))) << "delete missing";
  // This link's target does not exist, so a delete that first looked through the link would take
  // it for missing and leave it behind.
  EXPECT_TRUE(Files.Delete(Temp.At("in/Broken.uc"))) << "delete a broken link";
  EXPECT_TRUE(Files.Delete(Temp.At("in/Folder.uc")).Reason().Exact(u"Is a directory")) << "never a folder";
  EXPECT_TRUE(Files.IsDirectory(Temp.At("in/Folder.uc"))) << "folder still there";
  EXPECT_TRUE(Files.Delete(Temp.At("in/DirLink.uc"))) << "a link to a folder goes as a link";
  EXPECT_TRUE(Files.IsDirectory(Temp.At("in/Folder.uc"))) << "its folder stays";

  // Neither a nor a/b exists yet, so the parents are made on the way; the doubled and the trailing
  // slash must not count as empty names.
  EXPECT_TRUE(Files.MakeDirectory(Temp.At("a//b/c/"))) << "folder with parents";
  EXPECT_TRUE(Files.IsDirectory(Temp.At("a/b/c"))) << "made";
  EXPECT_TRUE(Files.MakeDirectory(Temp.At("a/b"))) << "existing folder";
  EXPECT_TRUE(Files.MakeDirectory(Temp.At("in/Beta.uc/sub")).Reason().Exact(u"Not a directory")) << "a file in the way";
  // The system's own mkdir says "File exists" for any taken name. A folder there is a success, as
  // the a/b check shows, so a file there has to be told apart and gets this reason.
  EXPECT_TRUE(Files.MakeDirectory(Temp.At("in/Beta.uc")).Reason().Exact(u"Not a directory")) << "a file of that name";
}

// Both ways of making a new file refuse every name that something has: the
// exclusive create, and the create of a file that appears whole (which
// leaves the folder without any other entry; where it cannot make the file
// at all it says so and its caller falls back to the exclusive create).
TEST_F(RealFileManagerTest, WritesANewFileOnlyWhereNothingHasTheName) {
  Temp.Write("taken", "old");
  Temp.Write("locked", "old");
  ASSERT_EQ(::chmod((Temp.Path() + "/locked").c_str(), 0444), 0);
  struct FCase {
    const char* name;
    std::string Relative;
    const TCHAR* Reason;       // empty: created
    const TCHAR* WholeReason;  // the same for the create of a whole file
    std::string After;         // the bytes there afterwards; "<none>" for no file
  };
  const FCase Cases[] = {
      {"a free name", "fresh", u"", u"", std::string("n\0w", 3)},
      {"a file of that name", "taken", u"File exists", u"File exists", "old"},
      {"a read-only file of that name", "locked", u"File exists", u"File exists", "old"},
      {"a link to a file", "in/Link.uc", u"File exists", u"File exists", "Gamma.uc"},
      {"a dangling link", "in/Broken.uc", u"File exists", u"File exists", "<none>"},
      {"a folder", "in/Folder.uc", u"File exists", u"File exists", "<none>"},
      {"a missing folder", "nowhere/x", u"No such file or directory", u"Operation not supported", "<none>"},
  };
  for (const FCase& c : Cases) {
    // Both creates run on the same name, the exclusive one first. For the refused names, the bytes
    // are therefore checked after each attempt.
    for (const bool bWhole : {false, true}) {
      // The first create takes the free name: the second makes its own.
      const std::string Relative = bWhole && c.Relative == "fresh" ? "whole" : c.Relative;
      const FString Path = Temp.At(Relative);
      const std::string Bytes("n\0w", 3);
      const FStatus Status = bWhole ? Files.CreateWholeFile(Path, Bytes) : Files.WriteNewFile(Path, Bytes);
      const char* How = bWhole ? " (whole)" : "";
      EXPECT_TRUE(Status.Reason().Exact(bWhole ? c.WholeReason : c.Reason)) << c.name << How << ": " << Status.Message();
      std::string After;
      // FileExists is asked first, so nothing is read for a folder, a dangling link or a missing
      // name.
      const bool bFile = Files.FileExists(Path) && Temp.Read(Relative, After);
      EXPECT_EQ(bFile ? After : std::string("<none>"), c.After) << c.name << How;
    }
  }
  // The folder "in" is absent because listings hold regular files only. A temporary file left by
  // the whole-file create would show up here.
  EXPECT_EQ(Show(Files.FindFiles(Temp.At("*"))), "[fresh][locked][taken][whole]") << "no temporary entry is left";
  EXPECT_FALSE(Files.FileExists(Temp.At("Missing.uc"))) << "the dangling link's target was not created";
  // This is where the link's relative target really points; a create that followed the link would
  // have made the file here.
  EXPECT_FALSE(Files.FileExists(Temp.At("in/Missing.uc"))) << "the dangling link's target was not created";
}

TEST_F(RealFileManagerTest, Questions) {
  struct FCase {
    const char* name;
    std::string Relative;
    bool bDirectory, bFile;
  };
  // A link is judged by what it leads to, so a broken link and a loop are neither a file nor a
  // folder.
  const FCase Cases[] = {
      {"file", "in/Beta.uc", false, true},
      {"folder", "in", true, false},
      {"folder with trailing slash", "in/", true, false},
      {"link to a file", "in/Link.uc", false, true},
      {"broken link", "in/Broken.uc", false, false},
      {"link loop", "in/Loop.uc", false, false},
      {"missing", "nothing", false, false},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(Files.IsDirectory(Temp.At(c.Relative)), c.bDirectory) << c.name;
    EXPECT_EQ(Files.FileExists(Temp.At(c.Relative)), c.bFile) << c.name;
    // This holds for the missing names as well: something that is not there is not reported as
    // read-only.
    EXPECT_FALSE(Files.IsReadOnly(Temp.At(c.Relative))) << c.name;
  }
  // A system call takes the path as a C string and would stop at the NUL, finding Beta.uc. The
  // path therefore has to be refused before it gets that far.
  FString WithNul = Temp.At("in/Beta.uc");
  WithNul += static_cast<TCHAR>(0);
  EXPECT_FALSE(Files.FileExists(WithNul)) << "a NUL in a path names no file, not the file before it";

  EXPECT_TRUE(Files.SameDirectory(Temp.At("in"), Temp.At("in/../in/"))) << "same folder through dot-dot";
  EXPECT_TRUE(Files.SameDirectory(Temp.At("in/Folder.uc"), Temp.At("in/DirLink.uc"))) << "a link to the folder";
  EXPECT_FALSE(Files.SameDirectory(Temp.At("in"), Temp.At("in/Folder.uc"))) << "different folders";
  // Equal paths are not enough: both must be existing folders, so a file compared with itself
  // gives false, and so does a missing name.
  EXPECT_FALSE(Files.SameDirectory(Temp.At("in/Beta.uc"), Temp.At("in/Beta.uc"))) << "files are no folders";
  EXPECT_FALSE(Files.SameDirectory(Temp.At("x"), Temp.At("x"))) << "missing";

  Temp.Write("mine", "x");
  // chmod sets the mode exactly, whereas the mode of a newly created file depends on the umask.
  ASSERT_EQ(::chmod((Temp.Path() + "/mine").c_str(), 0644), 0);
  EXPECT_FALSE(Files.IsReadOnly(Temp.At("mine"))) << "writable file";
  ASSERT_EQ(::chmod((Temp.Path() + "/mine").c_str(), 0400), 0);
  // This is expected for root too, who may write despite the mode, so the answer cannot rest on
  // asking the system for write access alone.
  EXPECT_TRUE(Files.IsReadOnly(Temp.At("mine"))) << "file without write bits";
  if (::geteuid() != 0) {
    // Mode 0466 lets group and others write but not the owner. The system applies the owner's bits
    // to us, so checking for any write bit would give the wrong answer. Root is let through
    // regardless, hence the condition around this.
    ASSERT_EQ(::chmod((Temp.Path() + "/mine").c_str(), 0466), 0);
    EXPECT_TRUE(Files.IsReadOnly(Temp.At("mine"))) << "others may write, we may not";
  }
}

TEST_F(RealFileManagerTest, ReadOnlyPlacesSayPermissionDenied) {
  // Root may write anywhere; the refusals are the system's only for others.
  if (::geteuid() == 0) GTEST_SKIP() << "root is never refused";
  ASSERT_EQ(::mkdir((Temp.Path() + "/fixed").c_str(), 0777), 0);
  Temp.Write("fixed/old", "old");
  Temp.Write("locked", "old");
  ASSERT_EQ(::chmod((Temp.Path() + "/locked").c_str(), 0444), 0);
  // The folder is closed last, since fixed/old could not be created in it afterwards. The mode is
  // given back at the end of the test because entries in a folder without write permission cannot
  // be removed.
  ASSERT_EQ(::chmod((Temp.Path() + "/fixed").c_str(), 0555), 0);
  EXPECT_TRUE(Files.WriteFile(Temp.At("locked"), "x").Reason().Exact(u"Permission denied")) << "read-only file";
  EXPECT_TRUE(Files.WriteNewFile(Temp.At("fixed/new"), "x").Reason().Exact(u"Permission denied")) << "read-only folder";
  // The file itself is writable; the refusal comes from its folder, the reverse of the read-only
  // file that could be deleted.
  EXPECT_TRUE(Files.Delete(Temp.At("fixed/old")).Reason().Exact(u"Permission denied")) << "delete in a read-only folder";
  // The first missing parent, "sub", already fails, and its reason must come through rather than a
  // complaint about the missing path below it.
  EXPECT_TRUE(Files.MakeDirectory(Temp.At("fixed/sub/deeper")).Reason().Exact(u"Permission denied")) << "folder in it";
  ::chmod((Temp.Path() + "/fixed").c_str(), 0777);
}

TEST_F(RealFileManagerTest, ResolvesLinksDotsAndTheWorkingFolder) {
  ASSERT_EQ(::symlink("in", (Temp.Path() + "/alias").c_str()), 0);
  // This link leads back up to the temporary folder, so in/up/in is "in" again. If that folder
  // itself lies behind a link, resolving goes through a second link on the way.
  ASSERT_EQ(::symlink(Temp.Path().c_str(), (Temp.Path() + "/in/up").c_str()), 0);
  // The temporary folder may itself lie behind a link (/tmp on some systems).
  const FString In = Files.ResolvePath(Temp.At("in"));
  struct FCase {
    const char* name;
    std::string Path;  // below the temporary folder, or absolute when it begins with "/"
    FString Resolved;
  };
  // Dot-dot applies to the folder reached so far: in/up/in/Folder.uc/../Gamma.uc goes up to the
  // temporary folder, down to in/Folder.uc, back to "in" and ends at Gamma.uc. Where "new" does
  // not exist, new/sub/../A.uc can only be shortened as text, to new/A.uc. Dot-dot at the root
  // stays at the root.
  const FCase Cases[] = {
      {"plain", "in/Beta.uc", In + TEXT("/Beta.uc")},
      {"doubled slashes and dots", "in//./Beta.uc", In + TEXT("/Beta.uc")},
      {"dot-dot", "in/Folder.uc/../Beta.uc", In + TEXT("/Beta.uc")},
      {"a link to the folder", "alias/Beta.uc", In + TEXT("/Beta.uc")},
      {"a link to a file", "in/Link.uc", In + TEXT("/Gamma.uc")},
      {"an absolute link and dot-dot after it", "in/up/in/Folder.uc/../Gamma.uc", In + TEXT("/Gamma.uc")},
      {"a missing name is appended", "alias/New.uc", In + TEXT("/New.uc")},
      {"a missing folder and dot-dot in the rest", "alias/new/sub/../A.uc", In + TEXT("/new/A.uc")},
      {"a dangling link goes to its target", "in/Broken.uc", In + TEXT("/Missing.uc")},
      {"the root", "/", FString(TEXT("/"))},
      {"above the root", "/../..", FString(TEXT("/"))},
  };
  for (const FCase& c : Cases) {
    const FString Path = c.Path[0] == '/' ? FString::FromBytes(c.Path) : Temp.At(c.Path);
    EXPECT_TRUE(Files.ResolvePath(Path).Exact(c.Resolved)) << c.name << ": " << Files.ResolvePath(Path);
  }
  // The expected paths below the temporary folder are built from In, itself a result of
  // ResolvePath. Were it relative, the cases above could still agree with each other, so it is
  // checked on its own.
  EXPECT_EQ(In.Raw()[0], u'/') << "absolute";
  // A loop has no final target, so the result must still be a usable path rather than an empty one
  // or an endless search.
  FString Loop = Files.ResolvePath(Temp.At("in/Loop.uc"));
  EXPECT_TRUE(Loop.Exact(In + TEXT("/Loop.uc"))) << "a link loop stops at its own name: " << Loop;

  // The working folder is entered through the link "alias", yet the results must name the real
  // folder "in".
  FScopedWorkingFolder Here(Temp.Path() + "/alias");
  EXPECT_TRUE(Files.ResolvePath(TEXT("Beta.uc")).Exact(In + TEXT("/Beta.uc"))) << "relative from the working folder";
  EXPECT_TRUE(Files.ResolvePath(TEXT("")).Exact(In)) << "the working folder itself";
}

}  // namespace
#endif
