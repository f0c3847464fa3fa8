// The project a document belongs to.
#include "lsp/project_lookup.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"

namespace {

// The cases share one fake disk. Those with a setting expect paths such as /X/Y.upc that are not
// on it, since a setting is returned without looking for the file.
TEST(ProjectLookupTest, TakesTheSettingElseTheNearestProjectFile) {
  struct FCase {
    const char* name;
    const TCHAR* Document;
    const TCHAR* Setting;
    const TCHAR* Workspace;
    const TCHAR* Expected;
  };
  const FCase Cases[] = {
      {"beside the document", u"/G/Mod/Mod2.uc", u"", u"", u"/G/Mod/Mod.upc"},
      {"in a folder above", u"/G/Mod/classes/preprocessor/A.uc", u"", u"", u"/G/Mod/Mod.upc"},
      {"the nearest one wins", u"/G/Other/Deep/A.uc", u"", u"", u"/G/Other/Deep/Deep.upc"},
      {"first in order of two", u"/G/Two/A.uc", u"", u"", u"/G/Two/a.upc"},
      {"none up to the root", u"/H/A.uc", u"", u"", u""},
      {"setting, absolute", u"/G/Mod/A.uc", u"/X/Y.upc", u"/W", u"/X/Y.upc"},
      {"setting, relative to the workspace", u"/G/Mod/A.uc", u"Cfg/../Y.upc", u"/W", u"/W/Y.upc"},
      {"setting, relative without a workspace", u"/G/Mod/A.uc", u"Y.upc", u"", u"Y.upc"},
  };
  FMemoryFileManager Files;
  Files.AddFile(TEXT("/G/Mod/Mod.upc"), "");
  Files.AddFile(TEXT("/G/Mod/classes/preprocessor/A.uc"), "");
  Files.AddFile(TEXT("/G/Other/Other.upc"), "");
  // Deep.upc lies below Other.upc, so a document in Deep shows that the walk ends at the first
  // folder with a match.
  Files.AddFile(TEXT("/G/Other/Deep/Deep.upc"), "");
  // Added before a.upc on purpose: the expected a.upc then follows from the order of FindFiles,
  // not from the order of adding.
  Files.AddFile(TEXT("/G/Two/b.upc"), "");
  Files.AddFile(TEXT("/G/Two/a.upc"), "");
  Files.AddFile(TEXT("/H/A.uc"), "");
  for (const FCase& c : Cases) {
    const FString Project = FindDocumentProject(c.Document, c.Setting, c.Workspace, Files, false);
    EXPECT_TRUE(Project.Exact(c.Expected)) << c.name << ": " << Project;
  }
}

TEST(ProjectLookupTest, StopsAtADriveRoot) {
  FMemoryFileManager Files;
  // With an empty disk the walk climbs from C:/Mod/ to the drive root and has to end there with an
  // empty result.
  EXPECT_TRUE(FindDocumentProject(TEXT("C:/Mod/A.uc"), TEXT(""), TEXT(""), Files, true).IsEmpty());
  EXPECT_TRUE(FindDocumentProject(TEXT("C:/Mod/A.uc"), TEXT("P.upc"), TEXT("C:/W"), Files, true).Exact(u"C:/W/P.upc"));
}

}  // namespace
