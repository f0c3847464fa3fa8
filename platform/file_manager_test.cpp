// The in-memory file tree.
#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"
#include "platform/file_manager.h"
#include "platform/name_list_fixture.h"

namespace {

using nametest::Names;
using nametest::Show;

// Checks that a file tree held in memory answers like a disk, from path spelling and listing to
// writes, renames, deletes and path resolution. A test fills a manager with AddFile and
// AddDirectory, runs operations on it, and compares both the returned status and what is left
// behind. GetFile reads contents back, while the Writes, Renames and Deletes lists show which
// operations took effect. The Fault hook is handed the kind of operation and its path, and makes
// the operation fail by returning true.
typedef FMemoryFileManager::EOp EOp;

// Normalize is called without a manager object, so the result can depend on the text alone and not
// on which folders exist.
TEST(MemoryFileManagerTest, NormalizesPathsLexically) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Normal;
  };
  // A ".." cancels the name before it. In "a/../../b" the first one removes "a"; the second has
  // nothing left to remove and is kept, giving "../b". Below the root there is nowhere to go up
  // to, so "/../a" drops it and gives "/a".
  const FCase Cases[] = {
      {"plain", u"a/b.uc", u"a/b.uc"},
      {"doubled slashes", u"a//b////c", u"a/b/c"},
      {"dot segments", u"./a/./b", u"a/b"},
      {"dot-dot", u"a/x/../b", u"a/b"},
      {"dot-dot above a relative start stays", u"../Pack//classes", u"../Pack/classes"},
      {"two dot-dots", u"a/../../b", u"../b"},
      {"dot-dot above the root", u"/../a", u"/a"},
      {"trailing slash dropped", u"a/b/", u"a/b"},
      {"root stays", u"/", u"/"},
      {"doubled root", u"//tmp//x", u"/tmp/x"},
      {"only dots", u"./.", u""},
      {"empty", u"", u""},
  };
  for (const FCase& c : Cases) {
    const FString Normal = FMemoryFileManager::Normalize(c.Path);
    EXPECT_TRUE(Normal.Exact(c.Normal)) << c.name << ": " << Normal;
  }
}

TEST(MemoryFileManagerTest, ListsRegularFilesOfOneFolder) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("P/classes/preprocessor/Beta.uc"), "b");
  Files.AddFile(TEXT("P/classes/preprocessor/alpha.UC"), "a");
  Files.AddFile(TEXT("P/classes/preprocessor/Gamma.uc"), "g");
  Files.AddFile(TEXT("P/classes/preprocessor/notes.txt"), "n");
  // Fits "*.uc" by name but lies one level down, so the listing of preprocessor must leave it out.
  Files.AddFile(TEXT("P/classes/preprocessor/deeper/Inner.uc"), "i");
  // A folder whose name fits the pattern: only its kind keeps it out of the results.
  Files.AddDirectory(TEXT("P/classes/preprocessor/Folder.uc"));
  // Serves two cases: it is the one match in the parent folder, and it is the file that a pattern
  // wrongly uses as a folder.
  Files.AddFile(TEXT("P/classes/Out.uc"), "o");
  struct FCase {
    const char* name;
    const TCHAR* Pattern;
    TArray<FString> Expected;
  };
  // No folder "x" is ever added, so the dot-dot case passes only if "x/.." is removed from the
  // text before the folder is looked up.
  const FCase Cases[] = {
      {"joined path with doubled slashes", u"P//classes//preprocessor//*.uc", Names({u"alpha.UC", u"Beta.uc", u"Gamma.uc"})},
      {"through dot-dot", u"P/classes/x/../preprocessor/*.UC", Names({u"alpha.UC", u"Beta.uc", u"Gamma.uc"})},
      {"single name", u"P/classes/preprocessor/beta.uc", Names({u"Beta.uc"})},
      {"other folder", u"P/classes/*.uc", Names({u"Out.uc"})},
      {"missing folder", u"P/nothing/*.uc", Names({})},
      {"a file taken as folder", u"P/classes/Out.uc/*", Names({})},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(Files.FindFiles(c.Pattern)), Show(c.Expected)) << c.name;
}

// Overwriting depends on the mode of the file, and adding a name on the mode of the folder. That
// is why fixed/Old.uc can be rewritten while fixed/New.uc is refused.
TEST(MemoryFileManagerTest, WritesNeedAFolderAndRespectReadOnly) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/Locked.uc"), "old", true);
  Files.AddDirectory(TEXT("out/Sub.uc"));
  Files.AddFile(TEXT("fixed/Old.uc"), "old");
  // Marks a folder that already came into being as the parent of Old.uc.
  Files.AddDirectory(TEXT("fixed"), true);
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Reason;  // empty: written
  };
  // The rows share one tree, but no path occurs twice, so no row depends on an earlier one.
  const FCase Cases[] = {
      {"new file in an existing folder", u"out/New.uc", u""},
      {"file at the top of the working folder", u"Top.uc", u""},
      {"missing folder", u"missing/New.uc", u"No such file or directory"},
      {"read-only file", u"out/Locked.uc", u"Permission denied"},
      {"a folder", u"out/Sub.uc", u"Is a directory"},
      {"below a file", u"out/Locked.uc/x", u"Not a directory"},
      {"a new name in a read-only folder", u"fixed/New.uc", u"Permission denied"},
      {"a file of a read-only folder", u"fixed/Old.uc", u""},
  };
  for (const FCase& c : Cases) {
    // An empty reason starts with the terminating NUL, which makes this true.
    const bool bWritten = !*c.Reason;
    const FStatus Status = Files.WriteFile(c.Path, "new");
    EXPECT_EQ(Status.IsOk(), bWritten) << c.name;
    // Also run for successful rows, where the status has to carry an empty reason.
    EXPECT_TRUE(Status.Reason().Exact(c.Reason)) << c.name << ": " << Status.Message();
    EXPECT_TRUE(bWritten || Status.Path().Exact(c.Path)) << c.name << ": names the path as given";
    std::string Bytes;
    // The old files hold "old", so finding "new" proves that this write happened. A refused path
    // may be absent or keep its former bytes; both count as not written.
    EXPECT_EQ(Files.GetFile(c.Path, Bytes) && Bytes == "new", bWritten) << c.name;
  }
  std::string Bytes;
  ASSERT_TRUE(Files.GetFile(TEXT("out/Locked.uc"), Bytes)) << "read-only file kept";
  EXPECT_EQ(Bytes, "old") << "read-only file unchanged";
  // Eight writes were tried and three succeeded; they are listed in the order of the table.
  EXPECT_EQ(Show(Files.Writes), Show(Names({u"out/New.uc", u"Top.uc", u"fixed/Old.uc"})))
      << "only writes that happened are recorded";
}

// A taken name is reported as such before its kind or mode matters: the read-only file and the
// folder both give "File exists", where WriteFile answers "Permission denied" and "Is a
// directory".
TEST(MemoryFileManagerTest, NewFilesAreCreatedOnlyWhereNothingHasTheName) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/Taken.uc"), "old");
  Files.AddFile(TEXT("out/Locked.uc"), "old", true);
  Files.AddDirectory(TEXT("out/Sub.uc"));
  Files.AddDirectory(TEXT("fixed"), true);
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Reason;  // empty: created
  };
  // Row order matters here: the second row fails only because the first has just created
  // out/New.uc.
  const FCase Cases[] = {
      {"a free name", u"out/New.uc", u""},
      {"the same name again", u"out/New.uc", u"File exists"},
      {"a file of that name", u"out/Taken.uc", u"File exists"},
      {"a read-only file of that name", u"out/Locked.uc", u"File exists"},
      {"a folder", u"out/Sub.uc", u"File exists"},
      {"a missing folder", u"missing/New.uc", u"No such file or directory"},
      {"below a file", u"out/Taken.uc/x", u"Not a directory"},
      {"in a read-only folder", u"fixed/New.uc", u"Permission denied"},
  };
  for (const FCase& c : Cases) {
    const FStatus Status = Files.WriteNewFile(c.Path, "new");
    EXPECT_EQ(Status.IsOk(), !*c.Reason) << c.name;
    EXPECT_TRUE(Status.Reason().Exact(c.Reason)) << c.name << ": " << Status.Message();
  }
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/New.uc"), Bytes) && Bytes == "new") << "created";
  // The refused create tried to store "new", so "old" shows that the file was not replaced.
  EXPECT_TRUE(Files.GetFile(TEXT("out/Taken.uc"), Bytes) && Bytes == "old") << "a taken name keeps its file";
  EXPECT_TRUE(Files.GetFile(TEXT("out/Locked.uc"), Bytes) && Bytes == "old") << "a taken name keeps its file";
  EXPECT_EQ(Show(Files.Writes), Show(Names({u"out/New.uc"}))) << "only the create that happened is recorded";
}

// The steps run on one tree and build on each other; out/A.uc, for example, is replaced first and
// later serves as the file in the way of a folder.
TEST(MemoryFileManagerTest, RenameDeleteAndFoldersBehaveLikeADisk) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/A.uc.tmp"), "new");
  Files.AddFile(TEXT("out/A.uc"), "old", true);
  Files.AddFile(TEXT("out/Locked.uc"), "x", true);
  Files.AddDirectory(TEXT("out/Dir"));

  // Both paths are spelled loosely on purpose; the Renames entry checked at the end has them
  // normalised.
  EXPECT_TRUE(Files.Rename(TEXT("out//A.uc.tmp"), TEXT("out/./A.uc"))) << "rename over a read-only target";
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/A.uc"), Bytes) && Bytes == "new") << "target replaced";
  // The replaced target was read-only and the source was not. The mode travels with the moved
  // file.
  EXPECT_FALSE(Files.IsReadOnly(TEXT("out/A.uc"))) << "moved file keeps its own mode";
  EXPECT_FALSE(Files.FileExists(TEXT("out/A.uc.tmp"))) << "source gone";
  EXPECT_TRUE(Files.Rename(TEXT("out/Missing"), TEXT("out/B.uc")).Message().Exact(u"out/Missing: No such file or directory"))
      << "missing source";
  // The message names the source even though the target is the obstacle. The source has to
  // survive, as the following steps use it again.
  EXPECT_TRUE(Files.Rename(TEXT("out/A.uc"), TEXT("out/Dir")).Message().Exact(u"out/A.uc: Is a directory")) << "onto a folder";
  EXPECT_TRUE(Files.Rename(TEXT("out/A.uc"), TEXT("nowhere/A.uc")).Message().Exact(u"out/A.uc: No such file or directory"))
      << "into a missing folder";

  EXPECT_TRUE(Files.Delete(TEXT("out/Locked.uc"))) << "delete read-only";
  EXPECT_FALSE(Files.FileExists(TEXT("out/Locked.uc"))) << "read-only file gone";
  // Deleting succeeds when no file is there afterwards, so a missing one is no error. It is not
  // recorded either: Deletes holds just out/Locked.uc in the end.
  EXPECT_TRUE(Files.Delete(TEXT("out/Never.uc"))) << "delete of a missing file";
  EXPECT_TRUE(Files.Delete(TEXT("out/Dir")).Reason().Exact(u"Is a directory")) << "a folder is never deleted";
  EXPECT_TRUE(Files.IsDirectory(TEXT("out/Dir"))) << "folder still there";
  EXPECT_TRUE(Files.IsDirectory(TEXT("out"))) << "folder stays when its files go";

  EXPECT_TRUE(Files.MakeDirectory(TEXT("a//b/c/"))) << "folder with parents";
  EXPECT_TRUE(Files.IsDirectory(TEXT("a/b"))) << "parent made";
  EXPECT_TRUE(Files.MakeDirectory(TEXT("out/A.uc/sub")).Reason().Exact(u"Not a directory")) << "a file in the way";
  EXPECT_TRUE(Files.MakeDirectory(TEXT("out/A.uc")).Reason().Exact(u"Not a directory")) << "a file of that name";
  // The second spelling becomes "a/b" once "a/.." and the trailing slash are gone.
  EXPECT_TRUE(Files.SameDirectory(TEXT("a/b"), TEXT("a/../a/b/"))) << "same folder through dot-dot";
  EXPECT_FALSE(Files.SameDirectory(TEXT("a/b"), TEXT("a"))) << "different folders";
  // Equal spellings are not enough; the folder has to exist.
  EXPECT_FALSE(Files.SameDirectory(TEXT("x"), TEXT("x"))) << "missing folder";

  // Four renames were tried, and the three that failed left no entry.
  EXPECT_EQ(Show(Files.Renames), Show(Names({u"out/A.uc.tmp -> out/A.uc"}))) << "renames";
  EXPECT_EQ(Show(Files.Deletes), Show(Names({u"out/Locked.uc"}))) << "deletes";
}

// Each case runs twice on its own tree: first with the fault, when nothing may change, then
// without it, when the same call has to succeed.
TEST(MemoryFileManagerTest, FaultMakesAnOperationFailWithoutChange) {
  struct FCase {
    const char* name;
    EOp Op;
    // For a listing, success means a result that is not empty, as FindFiles has no status to
    // return.
    std::function<bool(FMemoryFileManager&)> Run;  // true when the operation succeeded
  };
  const FCase Cases[] = {
      {"find", EOp::Find, [](FMemoryFileManager& F) { return !F.FindFiles(TEXT("d/*.uc")).empty(); }},
      {"read", EOp::Read,
       [](FMemoryFileManager& F) {
         // A marker value: a failed read that still altered the caller's string returns true below
         // and so fails the test.
         std::string Bytes = "untouched";
         const bool bOk = F.ReadFile(TEXT("d/A.uc"), Bytes).IsOk();
         return bOk || Bytes != "untouched";
       }},
      {"write", EOp::Write, [](FMemoryFileManager& F) { return F.WriteFile(TEXT("d/A.uc"), "changed").IsOk(); }},
      {"write a new file", EOp::Write,
       [](FMemoryFileManager& F) { return F.WriteNewFile(TEXT("d/B.uc"), "new") && F.Delete(TEXT("d/B.uc")); }},
      {"rename", EOp::Rename, [](FMemoryFileManager& F) { return F.Rename(TEXT("d/A.uc"), TEXT("d/B.uc")).IsOk(); }},
      {"delete", EOp::Delete, [](FMemoryFileManager& F) { return F.Delete(TEXT("d/A.uc")).IsOk(); }},
      {"make folder", EOp::MakeDirectory, [](FMemoryFileManager& F) { return F.MakeDirectory(TEXT("d/new")).IsOk(); }},
      {"query", EOp::Query, [](FMemoryFileManager& F) { return F.FileExists(TEXT("d/A.uc")) || F.IsDirectory(TEXT("d")); }},
  };
  for (const FCase& c : Cases) {
    // Made anew for each case, because the second run really renames, deletes or overwrites
    // d/A.uc.
    FMemoryFileManager Files;
    Files.AddFile(TEXT("d/A.uc"), "original");
    TArray<FString> Seen;
    // Fails just the kind of operation under test, whatever the path. The captures by reference
    // are sound because the hook is cleared before Seen goes out of scope.
    Files.Fault = [&](EOp Op, const FString& Path) {
      Seen.push_back(Path);
      return Op == c.Op;
    };
    EXPECT_FALSE(c.Run(Files)) << c.name;
    std::string Bytes;
    // The fault is still set here, even in the read case, so GetFile has to work without being
    // stopped by it.
    EXPECT_TRUE(Files.GetFile(TEXT("d/A.uc"), Bytes) && Bytes == "original") << c.name;
    EXPECT_FALSE(Files.FileExists(TEXT("d/B.uc"))) << c.name;
    // Looks into the container itself, since a query such as IsDirectory would go through the hook
    // in the query case.
    EXPECT_EQ(Files.Directories.count(u"d/new"), 0u) << c.name;
    EXPECT_TRUE(Files.Reads.empty() && Files.Writes.empty() && Files.Renames.empty() && Files.Deletes.empty()) << c.name;
    EXPECT_FALSE(Seen.empty()) << c.name << ": the hook was consulted";
    // Without the fault the same operation goes through.
    Files.Fault = nullptr;
    // Success on the same tree shows that the fault alone caused the earlier failure.
    EXPECT_TRUE(c.Run(Files)) << c.name;
  }
}

TEST(MemoryFileManagerTest, FaultSeesTheNormalisedPath) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("d/A.uc"), "x");
  // Ignores the kind of operation and compares the path alone, so it fires only if "d//x/../A.uc"
  // arrives as "d/A.uc".
  Files.Fault = [](EOp, const FString& Path) { return Path.Exact(u"d/A.uc"); };
  std::string Bytes;
  EXPECT_TRUE(Files.ReadFile(TEXT("d//x/../A.uc"), Bytes).Message().Exact(u"d//x/../A.uc: Input/output error"))
      << "fault on the normalised path, named as given";
  EXPECT_TRUE(Files.WriteFile(TEXT("d/B.uc"), "y")) << "other paths unaffected";
}

TEST(MemoryFileManagerTest, ReadsSayWhyNothingCouldBeRead) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("d/A.uc"), "x");
  Files.AddDirectory(TEXT("d/Sub"));
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Reason;
  };
  // A missing parent folder gives the same reason as a missing file; a file used as a folder has
  // its own.
  const FCase Cases[] = {
      {"a file", u"d/A.uc", u""},
      {"a folder", u"d/Sub", u"Is a directory"},
      {"missing", u"d/B.uc", u"No such file or directory"},
      {"in a missing folder", u"e/B.uc", u"No such file or directory"},
      {"below a file", u"d/A.uc/B.uc", u"Not a directory"},
  };
  for (const FCase& c : Cases) {
    std::string Bytes;
    EXPECT_TRUE(Files.ReadFile(c.Path, Bytes).Reason().Exact(c.Reason)) << c.name;
  }
}

TEST(MemoryFileManagerTest, ResolvesSpellingsAndTheWorkingFolder) {
  struct FCase {
    const char* name;
    const TCHAR* WorkingFolder;
    const TCHAR* Path;
    const TCHAR* Resolved;
  };
  // A relative path is joined to the working folder and then normalised: "../Pack/A.uc" from
  // "/game/System" loses "System" and gives "/game/Pack/A.uc". An empty path stands for the folder
  // itself, without its trailing slash.
  const FCase Cases[] = {
      {"doubled slashes and dots", u"", u"a//./b/../c.uc", u"a/c.uc"},
      {"relative paths stay relative without a working folder", u"", u"./x", u"x"},
      {"letter case is kept", u"", u"A/B.UC", u"A/B.UC"},
      {"relative from the working folder", u"/game/System", u"../Pack/A.uc", u"/game/Pack/A.uc"},
      {"absolute paths ignore it", u"/game/System", u"/tmp//A.uc", u"/tmp/A.uc"},
      {"the working folder itself", u"/game/System/", u"", u"/game/System"},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    Files.WorkingFolder = c.WorkingFolder;
    EXPECT_TRUE(Files.ResolvePath(c.Path).Exact(c.Resolved)) << c.name << ": " << Files.ResolvePath(c.Path);
  }
  // With a working folder, a relative and an absolute spelling are one file.
  FMemoryFileManager Files;
  // Set before the relative name is added, which then has to be found under its absolute spelling.
  Files.WorkingFolder = TEXT("/game/System");
  Files.AddFile(TEXT("../Pack/A.uc"), "x");
  EXPECT_TRUE(Files.FileExists(TEXT("/game/Pack/A.uc")));
  // Neither spelling was added as a folder; the working folder counts as present by itself.
  EXPECT_TRUE(Files.IsDirectory(TEXT("")) && Files.IsDirectory(TEXT("/game/System"))) << "the working folder exists";
}

}  // namespace
