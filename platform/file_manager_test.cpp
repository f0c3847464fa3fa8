// The in-memory file tree.
#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"
#include "platform/file_manager.h"
#include "platform/name_list_fixture.h"

namespace {

using nametest::Names;
using nametest::Show;

typedef FMemoryFileManager::EOp EOp;

TEST(MemoryFileManagerTest, NormalizesPathsLexically) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Normal;
  };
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
  Files.AddFile(TEXT("P/classes/preprocessor/deeper/Inner.uc"), "i");
  Files.AddDirectory(TEXT("P/classes/preprocessor/Folder.uc"));
  Files.AddFile(TEXT("P/classes/Out.uc"), "o");
  struct FCase {
    const char* name;
    const TCHAR* Pattern;
    TArray<FString> Expected;
  };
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

TEST(MemoryFileManagerTest, WritesNeedAFolderAndRespectReadOnly) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/Locked.uc"), "old", true);
  Files.AddDirectory(TEXT("out/Sub.uc"));
  struct FCase {
    const char* name;
    const TCHAR* Path;
    bool bWritten;
  };
  const FCase Cases[] = {
      {"new file in an existing folder", u"out/New.uc", true},
      {"file at the top of the working folder", u"Top.uc", true},
      {"missing folder", u"missing/New.uc", false},
      {"read-only file", u"out/Locked.uc", false},
      {"a folder", u"out/Sub.uc", false},
      {"below a file", u"out/Locked.uc/x", false},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(Files.WriteFile(c.Path, "new"), c.bWritten) << c.name;
    std::string Bytes;
    EXPECT_EQ(Files.GetFile(c.Path, Bytes) && Bytes == "new", c.bWritten) << c.name;
  }
  std::string Bytes;
  ASSERT_TRUE(Files.GetFile(TEXT("out/Locked.uc"), Bytes)) << "read-only file kept";
  EXPECT_EQ(Bytes, "old") << "read-only file unchanged";
  EXPECT_EQ(Show(Files.Writes), Show(Names({u"out/New.uc", u"Top.uc"}))) << "only writes that happened are recorded";
}

TEST(MemoryFileManagerTest, NewFilesAreCreatedOnlyWhereNothingHasTheName) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/Taken.uc"), "old");
  Files.AddFile(TEXT("out/Locked.uc"), "old", true);
  Files.AddDirectory(TEXT("out/Sub.uc"));
  struct FCase {
    const char* name;
    const TCHAR* Path;
    bool bCreated;
  };
  const FCase Cases[] = {
      {"a free name", u"out/New.uc", true},
      {"the same name again", u"out/New.uc", false},
      {"a file of that name", u"out/Taken.uc", false},
      {"a read-only file of that name", u"out/Locked.uc", false},
      {"a folder", u"out/Sub.uc", false},
      {"a missing folder", u"missing/New.uc", false},
      {"below a file", u"out/Taken.uc/x", false},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Files.WriteNewFile(c.Path, "new"), c.bCreated) << c.name;
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/New.uc"), Bytes) && Bytes == "new") << "created";
  EXPECT_TRUE(Files.GetFile(TEXT("out/Taken.uc"), Bytes) && Bytes == "old") << "a taken name keeps its file";
  EXPECT_TRUE(Files.GetFile(TEXT("out/Locked.uc"), Bytes) && Bytes == "old") << "a taken name keeps its file";
  EXPECT_EQ(Show(Files.Writes), Show(Names({u"out/New.uc"}))) << "only the create that happened is recorded";
}

TEST(MemoryFileManagerTest, RenameDeleteAndFoldersBehaveLikeADisk) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("out/A.uc.tmp"), "new");
  Files.AddFile(TEXT("out/A.uc"), "old", true);
  Files.AddFile(TEXT("out/Locked.uc"), "x", true);
  Files.AddDirectory(TEXT("out/Dir"));

  EXPECT_TRUE(Files.Rename(TEXT("out//A.uc.tmp"), TEXT("out/./A.uc"))) << "rename over a read-only target";
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/A.uc"), Bytes) && Bytes == "new") << "target replaced";
  EXPECT_FALSE(Files.IsReadOnly(TEXT("out/A.uc"))) << "moved file keeps its own mode";
  EXPECT_FALSE(Files.FileExists(TEXT("out/A.uc.tmp"))) << "source gone";
  EXPECT_FALSE(Files.Rename(TEXT("out/Missing"), TEXT("out/B.uc"))) << "missing source";
  EXPECT_FALSE(Files.Rename(TEXT("out/A.uc"), TEXT("out/Dir"))) << "onto a folder";
  EXPECT_FALSE(Files.Rename(TEXT("out/A.uc"), TEXT("nowhere/A.uc"))) << "into a missing folder";

  EXPECT_TRUE(Files.Delete(TEXT("out/Locked.uc"))) << "delete read-only";
  EXPECT_FALSE(Files.FileExists(TEXT("out/Locked.uc"))) << "read-only file gone";
  EXPECT_TRUE(Files.Delete(TEXT("out/Never.uc"))) << "delete of a missing file";
  EXPECT_FALSE(Files.Delete(TEXT("out/Dir"))) << "a folder is never deleted";
  EXPECT_TRUE(Files.IsDirectory(TEXT("out/Dir"))) << "folder still there";
  EXPECT_TRUE(Files.IsDirectory(TEXT("out"))) << "folder stays when its files go";

  EXPECT_TRUE(Files.MakeDirectory(TEXT("a//b/c/"))) << "folder with parents";
  EXPECT_TRUE(Files.IsDirectory(TEXT("a/b"))) << "parent made";
  EXPECT_FALSE(Files.MakeDirectory(TEXT("out/A.uc/sub"))) << "a file in the way";
  EXPECT_TRUE(Files.SameDirectory(TEXT("a/b"), TEXT("a/../a/b/"))) << "same folder through dot-dot";
  EXPECT_FALSE(Files.SameDirectory(TEXT("a/b"), TEXT("a"))) << "different folders";
  EXPECT_FALSE(Files.SameDirectory(TEXT("x"), TEXT("x"))) << "missing folder";

  EXPECT_EQ(Show(Files.Renames), Show(Names({u"out/A.uc.tmp -> out/A.uc"}))) << "renames";
  EXPECT_EQ(Show(Files.Deletes), Show(Names({u"out/Locked.uc"}))) << "deletes";
}

TEST(MemoryFileManagerTest, FaultMakesAnOperationFailWithoutChange) {
  struct FCase {
    const char* name;
    EOp Op;
    std::function<bool(FMemoryFileManager&)> Run;  // true when the operation succeeded
  };
  const FCase Cases[] = {
      {"find", EOp::Find, [](FMemoryFileManager& F) { return !F.FindFiles(TEXT("d/*.uc")).empty(); }},
      {"read", EOp::Read,
       [](FMemoryFileManager& F) {
         std::string Bytes = "untouched";
         const bool bOk = F.ReadFile(TEXT("d/A.uc"), Bytes);
         return bOk || Bytes != "untouched";
       }},
      {"write", EOp::Write, [](FMemoryFileManager& F) { return F.WriteFile(TEXT("d/A.uc"), "changed"); }},
      {"write a new file", EOp::Write,
       [](FMemoryFileManager& F) { return F.WriteNewFile(TEXT("d/B.uc"), "new") && F.Delete(TEXT("d/B.uc")); }},
      {"rename", EOp::Rename, [](FMemoryFileManager& F) { return F.Rename(TEXT("d/A.uc"), TEXT("d/B.uc")); }},
      {"delete", EOp::Delete, [](FMemoryFileManager& F) { return F.Delete(TEXT("d/A.uc")); }},
      {"make folder", EOp::MakeDirectory, [](FMemoryFileManager& F) { return F.MakeDirectory(TEXT("d/new")); }},
      {"query", EOp::Query, [](FMemoryFileManager& F) { return F.FileExists(TEXT("d/A.uc")) || F.IsDirectory(TEXT("d")); }},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    Files.AddFile(TEXT("d/A.uc"), "original");
    TArray<FString> Seen;
    Files.Fault = [&](EOp Op, const FString& Path) {
      Seen.push_back(Path);
      return Op == c.Op;
    };
    EXPECT_FALSE(c.Run(Files)) << c.name;
    std::string Bytes;
    EXPECT_TRUE(Files.GetFile(TEXT("d/A.uc"), Bytes) && Bytes == "original") << c.name;
    EXPECT_FALSE(Files.FileExists(TEXT("d/B.uc"))) << c.name;
    EXPECT_EQ(Files.Directories.count(u"d/new"), 0u) << c.name;
    EXPECT_TRUE(Files.Reads.empty() && Files.Writes.empty() && Files.Renames.empty() && Files.Deletes.empty()) << c.name;
    EXPECT_FALSE(Seen.empty()) << c.name << ": the hook was consulted";
    // Without the fault the same operation goes through.
    Files.Fault = nullptr;
    EXPECT_TRUE(c.Run(Files)) << c.name;
  }
}

TEST(MemoryFileManagerTest, FaultSeesTheNormalisedPath) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("d/A.uc"), "x");
  Files.Fault = [](EOp, const FString& Path) { return Path.Exact(u"d/A.uc"); };
  std::string Bytes;
  EXPECT_FALSE(Files.ReadFile(TEXT("d//x/../A.uc"), Bytes)) << "fault on the normalised path";
  EXPECT_TRUE(Files.WriteFile(TEXT("d/B.uc"), "y")) << "other paths unaffected";
}

}  // namespace
