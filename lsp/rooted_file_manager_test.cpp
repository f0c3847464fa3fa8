// The files as a run started in a working folder reaches them.
#include "lsp/rooted_file_manager.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"

namespace {

TEST(RootedFileManagerTest, TakesRelativePathsFromTheWorkingFolder) {
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const char* Rooted;
  };
  const FCase Cases[] = {
      {"relative", u"Mod//classes/A.uc", "/W/System/Mod/classes/A.uc"},
      {"through a folder that is not there", u"../Gone/../Mod/A.uc", "/W/Mod/A.uc"},
      {"absolute", u"/X/./A.uc", "/X/A.uc"},
  };
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("/W/Mod/A.uc"), "a");
  // The folder is given without its trailing "/", which the constructor has to add for the joins
  // below to work.
  FRootedFileManager Files(Disk, TEXT("/W/System"), false);
  for (const FCase& c : Cases) EXPECT_EQ(Files.Rooted(c.Path).ToUtf8(), c.Rooted) << c.name;
  std::string Bytes;
  // The read goes through Route: "/W/System/../Mod/A.uc" becomes "/W/Mod/A.uc", although the disk
  // holds nothing under /W/System.
  EXPECT_TRUE(Files.ReadFile(TEXT("../Mod/A.uc"), Bytes).IsOk());
  EXPECT_EQ(Bytes, "a");
  // A search pattern is rooted like a path, and its wildcard has to survive the normalising.
  EXPECT_EQ(Files.FindFiles(TEXT("..//Mod//*.uc")).size(), 1u);
}

}  // namespace
