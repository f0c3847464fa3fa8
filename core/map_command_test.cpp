// The commandlet vellicor.map over an in-memory tree and input: what it
// prints and the exit status a build script tests.
#include "fakes/file_manager_memory.h"
#include "fakes/memory_log.h"
#include "core/map_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_map_file.h"
#include "platform/globals.h"

namespace {

// The output Foo.uc as the run that made the map wrote it.
const char* const FooText = "class Foo;\r\n//`include(inc/Shared.uci)\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";

// A map of ../MyMod/ as a run from System leaves it, beside its output: Foo.uc
// line 3 came from line 2 of the shared include.
void AddMap(FMemoryFileManager& Files, const TCHAR* File) {
  FProjectLineMap Map;
  Map.ProjectFolder = TEXT("../MyMod/");
  Map.OutputFolder = TEXT("classes/");
  FOutputLineMap& Foo = Map.Outputs[u"Foo.uc"];
  Foo.AppendLines(TEXT("classes/preprocessor/Foo.uc"), 1, 2);
  Foo.AppendLines(TEXT("inc/Shared.uci"), 1, 5);
  // Ties the map to this exact text: once Foo.uc holds anything else, the map counts as out of
  // date and the compiler's lines pass unchanged.
  Foo.StampText(FString::FromUtf8(FooText).Raw());
  Files.AddFile(TEXT("../MyMod/classes/Foo.uc"), FooText);
  // A log of its own, so that nothing the save prints can turn up among the lines a case compares.
  FMemoryLog Quiet;
  FScopedPlatform Platform(&Quiet, &Files);
  ASSERT_TRUE(SaveLineMap(File, Map));
}

// Written as the compiler shows paths, with backslashes and "Classes" where the map has "/" and
// "classes"; the lookup must bridge both differences.
const std::string ErrorLine = "..\\MyMod\\Classes\\Foo.uc(4) : Error, Bad or missing expression\r\n";
const std::string WarningLine = "..\\MyMod\\Classes\\Foo.uc(1) : Warning, Unused local\r\n";

TEST(MapCommand, PrintsTheOutputWithSourceLocationsAndTellsOfFailures) {
  struct FCase {
    const char* name;
    const TCHAR* Parms;
    std::vector<std::string> Input;  // standard input, piece by piece
    std::string LogFile;              // the bytes of build.log ("" for none)
    std::vector<std::string> Lines;
    int Status;
    // The default matches the stamp in the map, so a case that leaves it out runs with a map that
    // is up to date.
    std::string OutputNow = FooText;  // what Foo.uc holds when the command runs ("" for nothing)
  };
  const std::string Shared = std::string("../MyMod/inc/Shared.uci(2) : Error, Bad or missing expression");
  const std::vector<FCase> Cases = {
      {"an error from standard input, split across pieces", TEXT("project=MyMod -bIsPackage"),
       {ErrorLine.substr(0, 10), ErrorLine.substr(10) + "Compile"," aborted due to errors.\r\n"}, "",
       {Shared, "Compile aborted due to errors."}, 1},
      {"warnings only", TEXT("project=MyMod -bIsPackage"), {WarningLine, "Success - 0 error(s), 1 warning(s)\r\n"}, "",
       {"../MyMod/classes/preprocessor/Foo.uc(1) : Warning, Unused local", "Success - 0 error(s), 1 warning(s)"}, 0},
      {"a failure summary", TEXT("project=MyMod -bIsPackage"), {"Failure - 1 error(s)\n"}, "", {"Failure - 1 error(s)"},
       1},
      {"empty input", TEXT("project=MyMod -bIsPackage"), {}, "", {}, 0},
      {"from the log file, standard input unread", TEXT("project=MyMod -bIsPackage log=build.log"), {"ignored\n"},
       ErrorLine, {Shared}, 1},
      {"a project file", TEXT("project=../MyMod/MyMod.upc"), {WarningLine}, "",
       {"../MyMod/classes/preprocessor/Foo.uc(1) : Warning, Unused local"}, 0},
      {"no map: the output unchanged", TEXT("project=Other -bIsPackage"), {WarningLine}, "",
       {" No line map for project Other: run vellicor.parse first.",
        "..\\MyMod\\Classes\\Foo.uc(1) : Warning, Unused local"},
       1},
      {"a log file that cannot be read", TEXT("project=MyMod -bIsPackage log=missing.log"), {}, "",
       {" Log file not readable: missing.log"}, 1},
      {"without project", TEXT("log=build.log"), {}, "",
       {"Usage: ucc vellicor.map project=<project_dir|project_file.upc> [-bIsPackage] [log=<file>]"}, 2},
      {"an output rewritten since the map: told once, its lines unchanged", TEXT("project=MyMod -bIsPackage"),
       {ErrorLine, WarningLine}, "",
       {" Line map out of date for ../MyMod/classes/Foo.uc: run vellicor.parse again.",
        "..\\MyMod\\Classes\\Foo.uc(4) : Error, Bad or missing expression",
        "..\\MyMod\\Classes\\Foo.uc(1) : Warning, Unused local"},
       1, "class Foo;\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"},
      {"an output gone since the map", TEXT("project=MyMod -bIsPackage"), {WarningLine}, "",
       {" Line map out of date for ../MyMod/classes/Foo.uc: run vellicor.parse again.",
        "..\\MyMod\\Classes\\Foo.uc(1) : Warning, Unused local"},
       0, ""},
  };
  for (const FCase& c : Cases) {
    FMemoryLog Log;
    FMemoryFileManager Files;
    // The map lies under both names, so that the cases naming a directory and the one naming
    // MyMod.upc each find theirs.
    AddMap(Files, TEXT("../MyMod/vellicor.linemap"));
    AddMap(Files, TEXT("../MyMod/MyMod.linemap"));
    if (!c.LogFile.empty()) Files.AddFile(TEXT("build.log"), c.LogFile);
    // Changes the output after AddMap has stamped the map with FooText; a different text, or no
    // file, is what puts the map out of date.
    if (c.OutputNow.empty())
      Files.Files.erase(u"../MyMod/classes/Foo.uc");
    else
      Files.AddFile(TEXT("../MyMod/classes/Foo.uc"), c.OutputNow);
    // Main reaches the log and the files through GWarn and GFileManager, so this must stand before
    // the call, and after AddMap, which installs a platform of its own.
    FScopedPlatform Platform(&Log, &Files);
    FMemoryInput Input(c.Input);
    UMapCommandlet Map;
    Map.Input = &Input;
    // 0 is expected even in the failing cases; their outcome shows in ExitStatus() below.
    EXPECT_EQ(Map.Main(c.Parms), 0) << c.name;
    std::vector<std::string> Lines;
    for (const FString& Line : Log.Lines) Lines.push_back(Line.ToUtf8());
    // The whole list is compared, so a surplus line fails as well: an out-of-date notice printed
    // for each of two locations would not pass.
    EXPECT_EQ(Lines, c.Lines) << c.name;
    EXPECT_EQ(Map.ExitStatus(), c.Status) << c.name;
  }
}

// The file opens like a line map but stops after its project line. It must be refused as a whole,
// not used as a map without outputs.
TEST(MapCommand, AMapThatIsNotWholeCountsAsNone) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  Files.AddFile(TEXT("P/vellicor.linemap"), "Vellicor line map 1\r\nproject\tP/\r\n");
  FScopedPlatform Platform(&Log, &Files);
  FMemoryInput Input({ErrorLine});
  UMapCommandlet Map;
  Map.Input = &Input;
  Map.Main(TEXT("project=P"));
  // One line is the notice, the other the compiler's own line. The assertion stops the test before
  // Log.Lines[0] is read from an empty list.
  ASSERT_EQ(Log.Lines.size(), 2u);
  EXPECT_EQ(Log.Lines[0].ToUtf8(), " No line map for project P: run vellicor.parse first.");
  // The error line alone would give 1 too, so it is the notice above that shows the map was
  // refused.
  EXPECT_EQ(Map.ExitStatus(), 1);
}

}  // namespace
