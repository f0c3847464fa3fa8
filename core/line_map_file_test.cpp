// The line map that a run saves with its outputs, over an in-memory tree: its
// place, what it says of each output, how it keeps the previous map's word on
// outputs the run did not save, and the compiler output it rewrites.
#include "fakes/file_manager_memory.h"
#include "core/line_map_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "platform/file_text.h"
#include "symbols/line_map_text.h"

namespace {

using coretest::FRunEnv;
typedef FMemoryFileManager::EOp EOp;

// The leading `process line marks A for the source pass. B has no such line and is copied, so the
// pair covers both ways an output is made.
const std::string MarkedA = "`process\r\nclass A extends Actor;\r\n";
const std::string PlainB = "class B extends Actor;\nvar int B;\rvar int C;\r\n";
// The input folder of project P; the outputs go one level up, to P/classes/. It is a plain
// pointer, so the uses below wrap it in std::string before adding a file name.
const char* const In = "P/classes/preprocessor/";

TEST(LineMapFile, KeptBesideTheProject) {
  struct FCase {
    const char* name;
    const TCHAR* Project;
    INT bIsPackage;
    const char* File;
  };
  // The file name decides first: a parameter that holds ".upc" is a project file and bIsPackage is
  // not looked at. "my.upc.ini" holds it but does not end in it, so the extension is added rather
  // than replaced. "Game.UPC" does not match because of its case, so it is taken as a folder and
  // gets "../" in front.
  const FCase Cases[] = {
      {"project folder", u"P", 0, "P/vellicor.linemap"},
      {"project folder with separator", u"..\\MyMod\\", 0, "../MyMod/vellicor.linemap"},
      {"package name", u"MyMod", 1, "../MyMod/vellicor.linemap"},
      {"project file", u"..\\MyMod\\MyMod.upc", 0, "../MyMod/MyMod.linemap"},
      {"only \".upc\" makes a project file, as for the run", u"Game.UPC", 1, "../Game.UPC/vellicor.linemap"},
      {"project file name holding .upc inside", u"my.upc.ini", 0, "my.upc.ini.linemap"},
  };
  for (const FCase& c : Cases) EXPECT_EQ(LineMapFile(c.Project, c.bIsPackage).ToUtf8(), c.File) << c.name;
}

// The map saved at Path, as "output: runs" lines; "<none>" when there is
// no whole map there.
std::map<std::string, std::string> SavedMap(const FRunEnv& E, const std::string& Path) {
  std::map<std::string, std::string> Out;
  std::string Bytes;
  FTextForm Form;
  FProjectLineMap Map;
  // The order of the two tests matters: GetFile fills Bytes before DecodeText reads them.
  if (!E.Files.GetFile(FString::FromUtf8(Path), Bytes) || !ReadLineMapText(DecodeText(Bytes, Form), Map))
    return {{"<none>", ""}};
  // The two folders share the result with the outputs under a key of their own, so one comparison
  // checks both.
  Out["<folders>"] = Map.ProjectFolder.ToUtf8() + " " + Map.OutputFolder.ToUtf8();
  for (const auto& [Name, Lines] : Map.Outputs) {
    std::string Runs;
    for (const FLineRun& Run : Lines.GetRuns())
      Runs += std::to_string(Run.Count) + "@" + Lines.GetSources()[static_cast<size_t>(Run.Source)].ToUtf8() + ":" +
              std::to_string(Run.FirstLine) + " ";
    Out[FString(Name).ToUtf8()] = Runs;
  }
  return Out;
}

TEST(LineMapFile, EveryOutputMapsLineForLineToItsInputUntilThePassMapsIt) {
  FRunEnv E;
  E.AddFiles({{std::string(In) + "A.uc", MarkedA}, {std::string(In) + "B.uc", PlainB}});
  E.Parse.Main(TEXT("project=P"));
  EXPECT_EQ(E.Parse.ExitStatus(), 0);
  // The scripted pass puts a line in front of A; B has lines ended by LF, CR
  // and CR LF, each counted as an editor does.
  EXPECT_EQ(SavedMap(E, "P/vellicor.linemap"),
            (std::map<std::string, std::string>{{"<folders>", "P/ classes/"},
                                                {"A.uc", "3@classes/preprocessor/A.uc:1 "},
                                                {"B.uc", "3@classes/preprocessor/B.uc:1 "}}));
}

TEST(LineMapFile, ProjectFileRunsKeepTheirMapBesideTheProjectFile) {
  FRunEnv E;
  // The settings move both folders, so the expected output folder is out/ and B's source is
  // src/B.uc, relative to the project folder. The map itself follows the project file's name, not
  // the output folder.
  E.AddFiles({{"P/game.upc", "[project]\r\npath=P\r\noutput=out\r\ninput=src\r\n"}, {"P/src/B.uc", PlainB}});
  E.Parse.Main(TEXT("project=P/game.upc"));
  EXPECT_EQ(SavedMap(E, "P/game.linemap"),
            (std::map<std::string, std::string>{{"<folders>", "P/ out/"}, {"B.uc", "3@src/B.uc:1 "}}));
}

// The line counts tell which run an entry comes from: 3 is what the first run wrote, 4 is what the
// second run writes for its longer inputs (A: 2 + 1 + the pass's line, B: 3 + 1).
TEST(LineMapFile, OutputsTheRunDidNotSaveKeepWhatThePreviousMapSaid) {
  struct FCase {
    const char* name;
    const TCHAR* Parms;
    std::string ErrorOn;    // the file the second run leaves unsaved
    std::string StopOn;     // the file whose pass stops the second run
    bool bRemoveB;          // B's input and output are gone before the second run
    std::map<std::string, std::string> Map;
  };
  // The first run maps A (2 lines + the pass's line) and B (3 lines); the
  // second run has one more line in each input.
  const std::vector<FCase> Cases = {
      {"both saved again", TEXT("project=P"), "", "", false,
       {{"<folders>", "P/ classes/"}, {"A.uc", "4@classes/preprocessor/A.uc:1 "},
        {"B.uc", "4@classes/preprocessor/B.uc:1 "}}},
      {"A left unsaved", TEXT("project=P"), "A.uc", "", false,
       {{"<folders>", "P/ classes/"}, {"A.uc", "3@classes/preprocessor/A.uc:1 "},
        {"B.uc", "4@classes/preprocessor/B.uc:1 "}}},
      {"the run stopped at A, after B", TEXT("project=P"), "", "A.uc", false,
       {{"<folders>", "P/ classes/"}, {"A.uc", "3@classes/preprocessor/A.uc:1 "},
        {"B.uc", "4@classes/preprocessor/B.uc:1 "}}},
      {"an output no longer there is dropped", TEXT("project=P"), "A.uc", "", true,
       {{"<folders>", "P/ classes/"}, {"A.uc", "3@classes/preprocessor/A.uc:1 "}}},
      {"another output folder drops the previous map", TEXT("project=P"), "", "", false, {}},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{std::string(In) + "A.uc", MarkedA}, {std::string(In) + "B.uc", PlainB}});
    {
      // The first run has a commandlet of its own, and its whole tree is then copied into E.
      // E.Parse therefore starts with no entries in memory and can learn of the first run only
      // from the map file.
      FRunEnv First;
      First.AddFiles({{std::string(In) + "A.uc", MarkedA}, {std::string(In) + "B.uc", PlainB}});
      First.Parse.Main(TEXT("project=P"));
      for (const auto& [Path, Entry] : First.Files.Files) E.Files.AddFile(FString(Path), Entry.Bytes);
    }
    E.AddFiles({{std::string(In) + "A.uc", MarkedA + "x\r\n"}, {std::string(In) + "B.uc", PlainB + "y\r\n"}});
    // Both files must go: without the input the second run does not make B again, and without the
    // output SaveRunLineMap does not carry its old entry over.
    if (c.bRemoveB) {
      E.Files.Delete(TEXT("P/classes/preprocessor/B.uc"));
      E.Files.Delete(TEXT("P/classes/B.uc"));
    }
    std::map<std::string, std::string> Want = c.Map;
    // An empty map in the table picks out the case with another output folder, which needs its own
    // project file and its own expectation.
    if (Want.empty()) {
      // The same project written into another folder: only its own output.
      E.Files.AddFile(TEXT("P/game.upc"), "[project]\r\npath=P\r\noutput=other\r\n");
      // The first run's map is put where this project file's map is looked for, so the run does
      // find a previous map. That map names classes/ while this run writes to other/, so none of
      // its entries are taken over.
      E.Files.AddFile(TEXT("P/game.linemap"), E.File("P/vellicor.linemap"));
      // A stays unsaved, so an entry for it could only have come from the previous map.
      E.Parse.ErrorOn = "A.uc";
      E.Parse.Main(TEXT("project=P/game.upc"));
      EXPECT_EQ(SavedMap(E, "P/game.linemap"),
                (std::map<std::string, std::string>{{"<folders>", "P/ other/"},
                                                    {"B.uc", "4@classes/preprocessor/B.uc:1 "}}))
          << c.name;
      continue;
    }
    E.Parse.ErrorOn = c.ErrorOn;
    // The run takes the last name first, so a stop at A comes after B has been taken: B gets its
    // new count of 4 and A keeps its 3.
    E.Parse.StopOn = c.StopOn;
    E.Parse.Main(c.Parms);
    EXPECT_EQ(SavedMap(E, "P/vellicor.linemap"), Want) << c.name;
  }
}

TEST(LineMapFile, AMissingMapIsMadeAnewWithTheOutputsThatWereAlreadyUpToDate) {
  FRunEnv First;
  First.AddFiles({{std::string(In) + "A.uc", MarkedA}, {std::string(In) + "B.uc", PlainB}});
  First.Parse.Main(TEXT("project=P"));
  // Without this check, two runs that both saved no map would compare equal at the end.
  ASSERT_NE(First.File("P/vellicor.linemap"), "<absent>");

  // The same tree again, its outputs up to date, without the map.
  FRunEnv Second;
  // The map is left out of the copy, so the entries in the new one must come from this run,
  // although it finds both outputs unchanged.
  for (const auto& [Path, Entry] : First.Files.Files)
    if (FString(Path).ToUtf8() != "P/vellicor.linemap") Second.Files.AddFile(FString(Path), Entry.Bytes);
  Second.Parse.Main(TEXT("project=P"));
  EXPECT_EQ(Second.Parse.FilesUnchanged, 2);
  EXPECT_EQ(Second.File("P/vellicor.linemap"), First.File("P/vellicor.linemap"));
}

TEST(LineMapFile, ARunThatSavedNothingStartsNoMap) {
  FRunEnv E;
  E.AddFiles({{std::string(In) + "A.uc", MarkedA}});
  // The only input is left unsaved, so the run has no entries. As no map file exists either,
  // SaveRunLineMap returns before it writes one.
  E.Parse.ErrorOn = "A.uc";
  E.Parse.Main(TEXT("project=P"));
  EXPECT_EQ(E.File("P/vellicor.linemap"), "<absent>");
}

TEST(LineMapFile, AMapThatCannotBeSavedIsRemovedAndReported) {
  FRunEnv E;
  E.AddFiles({{std::string(In) + "A.uc", MarkedA}, {"P/vellicor.linemap", "Vellicor line map 1\r\nold\r\n"}});
  // Only writes to paths that hold "linemap" fail. The output of A is still saved, and the old map
  // can still be deleted.
  E.Files.Fault = [](EOp Op, const FString& Path) {
    return Op == EOp::Write && Path.ToUtf8().find("linemap") != std::string::npos;
  };
  E.Parse.Main(TEXT("project=P"));
  EXPECT_EQ(E.File("P/vellicor.linemap"), "<absent>");
  const std::vector<std::string> Lines = E.Lines();
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), " Can not save line map: P/vellicor.linemap"), Lines.end());
  // The failed map counts as a fault of the run, so the exit status is 1 although the output was
  // saved.
  EXPECT_EQ(E.Parse.ExitStatus(), 1);
}

TEST(LineMapFile, TheLaunchedCompilersOutputComesThroughRewritten) {
  struct FCase {
    const char* name;
    const TCHAR* Parms;
    const TCHAR* StartedAs;
    int Status;
    std::vector<std::string> Output;
    std::vector<std::string> Tail;
    int ExitStatus;
  };
  const std::vector<FCase> Cases = {
      {"errors and warnings of mapped files", TEXT("project=P -make"), u"", 1,
       {"P/Classes/A.uc(2) : Error, Bad\r\n", "P/Classes/B.uc(9) : Warning, beyond the file\r\n",
        "../Other/Classes/A.uc(2) : Error, another package\n", "Compile aborted due to errors.\r\n"},
       {"Executing: ucc.exe", "P/classes/preprocessor/A.uc(2) : Error, Bad",
        "P/Classes/B.uc(9) : Warning, beyond the file", "../Other/Classes/A.uc(2) : Error, another package",
        "Compile aborted due to errors.", "Compiler exited with status 1."},
       1},
      {"the program that stands in is named", TEXT("project=P -make"), u"ucc-bin", 0, {"Success\n"},
       {"Executing: ucc-bin", "Success"}, 0},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{std::string(In) + "A.uc", MarkedA}, {std::string(In) + "B.uc", PlainB}});
    E.Launcher.StartedAs = c.StartedAs;
    E.Launcher.Status = c.Status;
    E.Launcher.Output = c.Output;
    E.Parse.Main(c.Parms);
    const std::vector<std::string> Lines = E.Lines();
    // Only the end of the log is compared, and this check keeps the iterator below from stepping
    // back past its beginning.
    ASSERT_GE(Lines.size(), c.Tail.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(Lines.end() - c.Tail.size(), Lines.end()), c.Tail) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), c.ExitStatus) << c.name;
  }
}

TEST(LineMapFile, TheConfigurationWordKeepsItsBlanks) {
  FRunEnv E;
  E.AddFiles({{"My Mod/classes/preprocessor/A.uc", MarkedA}});
  E.Parse.Main(TEXT("\"project=My Mod\" -make makeini=make.ini"));
  // The call is indexed next, so a run that launched nothing must end the test here.
  ASSERT_EQ(E.Launcher.Calls.size(), 1u);
  EXPECT_EQ(E.Launcher.Calls[0].Params.ToUtf8(), " make -silent \"ini=My Mod/make.ini\"");
  // The quotes go around the whole word, not just the path, so splitting gives three words and the
  // blank in "My Mod" stays inside the last one.
  const TArray<FString> Words = appSplitLaunchWords(E.Launcher.Calls[0].Params);
  ASSERT_EQ(Words.size(), 3u);
  EXPECT_EQ(Words[2].ToUtf8(), "ini=My Mod/make.ini");
}

}  // namespace
