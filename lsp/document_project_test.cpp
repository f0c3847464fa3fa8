// The project of a document as a run settles it: where the run starts and
// what the project file says.
#include "lsp/document_project.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"

namespace {

// Each row settles one project file against one document. In the first, "Mod" taken from "/W/Mod/"
// gives "/W/Mod/Mod", which holds nothing, so the search climbs to "/W/", where
// "/W/Mod/classes/preprocessor" is the document's own folder. A row in which no folder is any good
// falls back to the project file's folder.
TEST(DocumentProjectTest, TheRunStartsWhereItsInputFolderHoldsTheDocument) {
  struct FCase {
    const char* name;
    const char* Path;  // of the project file
    const char* Text;
    const char* Document;
    const char* Folder;  // the working folder chosen
    const char* Input;   // the input folder, absolute
    bool bServes;
  };
  const FCase Cases[] = {
      {"path from a folder above", "/W/Mod/Mod.upc", "[project]\npath=Mod\n", "/W/Mod/classes/preprocessor/A.uc", "/W/",
       "/W/Mod/classes/preprocessor", true},
      {"path beside the folder", "/W/Mod/Mod.upc", "[project]\npath=../Mod\n", "/W/Mod/classes/preprocessor/A.uc",
       "/W/Mod/", "/W/Mod/classes/preprocessor", true},
      {"as a package, with backslashes", "/W/Mod/Mod.upc", "[project]\npath=Mod\nbIsPackage=true\ninput=src\\in\n",
       "/W/Mod/src/in/A.uc", "/W/Mod/", "/W/Mod/src/in", true},
      {"an absolute path", "/W/Mod/Mod.upc", "[project]\npath=/W/Mod\n", "/W/Mod/classes/preprocessor/A.uc", "/W/Mod/",
       "/W/Mod/classes/preprocessor", true},
      {"a file the project embeds", "/W/Mod/Mod.upc", "[project]\npath=Mod\n", "/W/Mod/inc/A.uci", "/W/",
       "/W/Mod/classes/preprocessor", true},
      {"another project's file", "/W/Mod/Mod.upc", "[project]\npath=Mod\n", "/W/Other/classes/preprocessor/A.uc",
       "/W/Mod/", "/W/Mod/Mod/classes/preprocessor", false},
      {"no path", "/W/Mod/Mod.upc", "[project]\n", "/W/Mod/classes/preprocessor/A.uc", "/W/Mod/", "", false},
      {"none holds it: where the input folder is", "/W/Mod/Mod.upc", "[project]\npath=Mod\ninput=classes\n",
       "/W/Other/A.uc", "/W/", "/W/Mod/classes", false},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    Files.AddFile(FString::FromUtf8(c.Path), c.Text);
    Files.AddFile(FString::FromUtf8(c.Document), "");
    // Needed by the last row: with "input=classes" this folder exists seen from "/W/", which ranks
    // above no match at all, so "/W/" is chosen although the document lies outside the project.
    Files.AddDirectory(TEXT("/W/Mod/classes"));
    const FDocumentProject Project = SettleDocumentProject(FString::FromUtf8(c.Document), FString::FromUtf8(c.Path), Files, false);
    EXPECT_EQ(Project.WorkingFolder.ToUtf8(), c.Folder) << c.name;
    // The row without a path has no input folder worth comparing, and leaves its column empty.
    if (*c.Input) {
      EXPECT_EQ(Project.InputFolderPath(false).ToUtf8(), c.Input) << c.name;
    }
    // Stricter than the choice of folder: an input folder that is merely there picks the working
    // folder, yet the project file serves the document only when its project or input folder holds
    // it.
    EXPECT_EQ(ProjectFileServes(FString::FromUtf8(c.Path), FString::FromUtf8(c.Document), Files, false), c.bServes)
        << c.name;
    EXPECT_TRUE(Files.Writes.empty() && Files.Deletes.empty()) << c.name;
  }
}

// CRLF line ends must not leak into keys or values. The path and package name are checked in the
// form they have after the folders are prepared, hence the "/" at the end of "../Mod/".
TEST(DocumentProjectTest, ReadsTheProjectFileAsTheRunDoes) {
  FMemoryFileManager Files;
  Files.AddFile(TEXT("/W/Mod/Mod.upc"),
                "[project]\r\npath=../Mod\r\nnative_offset=7\r\nbClearOutput=true\r\nclen=true\r\n[globals]\r\nA=1\r\n");
  Files.AddFile(TEXT("/W/Mod/classes/preprocessor/A.uc"), "");
  // Stands for the result of an earlier run, so that a removal would show at the end of the test.
  Files.AddFile(TEXT("/W/Mod/classes/A.uc"), "an output");
  const FDocumentProject Project =
      SettleDocumentProject(TEXT("/W/Mod/classes/preprocessor/A.uc"), TEXT("/W/Mod/Mod.upc"), Files, false);
  EXPECT_TRUE(Project.bUsable);
  EXPECT_EQ(Project.NativeOffset, 7);
  EXPECT_EQ(Project.Settings.ProjectPath.ToUtf8(), "../Mod/");
  EXPECT_EQ(Project.Settings.PackageName.ToUtf8(), "Mod");
  FString Value;
  EXPECT_TRUE(Project.Settings.GlobalVariables.Find(u"A", Value));
  ASSERT_EQ(Project.Diagnostics.size(), 1u);
  // "clen=true" is the fifth line of the file, counted from 1 with the section header. An unknown
  // key is reported as a diagnostic and not as a fault, so the project stays usable.
  EXPECT_EQ(Project.Diagnostics[0].Line, 5);
  EXPECT_EQ(Project.Diagnostics[0].Text.ToUtf8(), "unknown key clen in [project]");
  EXPECT_TRUE(Project.Faults.empty());
  // "bClearOutput" removes nothing while the editor reads the project.
  EXPECT_TRUE(Files.Deletes.empty());
  std::string Output;
  EXPECT_TRUE(Files.GetFile(TEXT("/W/Mod/classes/A.uc"), Output));
}

// Without a project file the package folder comes from the document's place: cut off before
// "classes/preprocessor", or else found by climbing until a folder contains one. "/W/Loose/A.uc"
// finds none in "/W/" or "/", so its own folder becomes both project and input.
TEST(DocumentProjectTest, APackageFolderGivesTheDefaults) {
  struct FCase {
    const char* name;
    const char* Document;
    const char* Folder;
    const char* ProjectPath;
    const char* Input;
  };
  const FCase Cases[] = {
      {"a class of the package", "/W/Pkg/classes/preprocessor/A.uc", "/W/Pkg/", "../Pkg/", "/W/Pkg/classes/preprocessor"},
      {"a file elsewhere in the package", "/W/Pkg/inc/A.uci", "/W/Pkg/", "../Pkg/", "/W/Pkg/classes/preprocessor"},
      {"a file of no package", "/W/Loose/A.uc", "/W/Loose/", "../Loose/", "/W/Loose"},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    Files.AddFile(FString::FromUtf8(c.Document), "");
    // Present in the loose file's row too, which shows that a package beside the document's folder
    // is not picked up.
    Files.AddDirectory(TEXT("/W/Pkg/classes/preprocessor"));
    const FDocumentProject Project = SettleDocumentProject(FString::FromUtf8(c.Document), FString(), Files, false);
    EXPECT_TRUE(Project.bUsable) << c.name;
    EXPECT_TRUE(Project.ProjectFile.IsEmpty()) << c.name;
    EXPECT_EQ(Project.WorkingFolder.ToUtf8(), c.Folder) << c.name;
    EXPECT_EQ(Project.Settings.ProjectPath.ToUtf8(), c.ProjectPath) << c.name;
    EXPECT_EQ(Project.InputFolderPath(false).ToUtf8(), c.Input) << c.name;
  }
}

}  // namespace
