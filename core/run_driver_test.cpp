// The run driver over an in-memory tree: whole logs, written files, faults,
// path forms and the compiler launch.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"

namespace {

using coretest::FRunEnv;
using coretest::PassMark;
using coretest::Sep;
typedef FMemoryFileManager::EOp EOp;

// The "`process" marker sends this text through the pass. Expected outputs are PassMark followed
// by these same bytes, so the CR LF endings have to survive loading and saving.
const std::string MarkedA = "`process\r\nclass A extends Actor;\r\n";
// Unmarked, with a bare line feed, a NUL and a byte above 127.
const std::string PlainB = std::string("class B extends Actor;\n\0\xff", 25);
// The marker on a later line counts too.
const std::string MarkedC = "class C extends Actor;\r\n// `process\r\n";

// Two marked files around an unmarked one: an unforced run gives 3 found and 2 parsed, a forced
// one 3 and 3. The listing runs A, B, C and is worked from its end, so C.uc is logged before A.uc;
// B.uc leaves no line in a plain run because it is copied silently.
const std::map<std::string, std::string> ThreeFiles = {{"P/classes/preprocessor/A.uc", MarkedA},
                                                       {"P/classes/preprocessor/B.uc", PlainB},
                                                       {"P/classes/preprocessor/C.uc", MarkedC}};

// The lines of a directory run of P up to the file listing.
std::vector<std::string> Head(const char* Debug = "off") {
  // The first line comes from SettleRun, the next five from ReportSettings and the separator from
  // ProcessFiles. The folders appear without a trailing slash because they are reported before
  // PrepareFolders brings them into working form.
  return {" Using project directory: P", std::string(" Debug mode: ") + Debug, " Clean code: off",
          " Print globals: off",         " Input: classes/preprocessor",           " Output: classes", Sep};
}

// PrepareFolders records a missing or unreadable input folder after the settings but before
// ProcessFiles logs its separator. Cases with such a fault therefore put the message in between
// and add Sep themselves.
std::vector<std::string> HeadWithoutSep() {
  std::vector<std::string> Lines = Head();
  Lines.pop_back();
  return Lines;
}

// A is taken by value and returned, so the operands stay as they were and calls can be nested to
// build a log from head, file lines and statistics.
std::vector<std::string> Join(std::vector<std::string> A, const std::vector<std::string>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Mirrors the lines FinishRun logs for a run without make and without native numbers used.
// Written, Unchanged and NotSaved must add up to Found, because FinishRun computes the last as the
// remainder: 3 found, 0 written and 2 unchanged leave 1 not saved. The elapsed time is compared as
// text, so it has to come out as exactly 1.5 seconds in these runs.
std::vector<std::string> Stats(int Found, int Parsed, int Written, int Unchanged, int NotSaved, int Errors = 0) {
  std::vector<std::string> Lines = {Sep, std::to_string(Found) + " uc files found.",
                                    std::to_string(Parsed) + " uc files parsed.",
                                    std::to_string(Written) + " written, " + std::to_string(Unchanged) +
                                        " unchanged, " + std::to_string(NotSaved) + " not saved."};
  // PrintDiagnosticSummary logs nothing when errors and warnings are both zero, so the line is
  // left out then. A file that fails to load sets the exit status but does not count here; a
  // failed save does.
  if (Errors) Lines.push_back(std::to_string(Errors) + " error(s), 0 warning(s).");
  Lines.push_back("Execution time: 1.500000 seconds");
  return Lines;
}

// The located error that follows a failed save of Name, with the reason.
std::string SaveError(const std::string& Name, const std::string& Reason) {
  return "P/classes/preprocessor/" + Name + "(1) : Error, can not save P/classes/" + Name + ": " + Reason;
}

// Fails every write or rename of the output file Name (the save goes
// through a temporary file beside it).
std::function<bool(EOp, const FString&)> FailSaveOf(const std::string& Name) {
  // Name is captured by value because the returned function is stored as the fault hook and called
  // after this helper's argument is gone.
  return [Name](EOp Op, const FString& Path) {
    const std::string P = Path.ToUtf8();
    // The name is searched for as a substring, so that a temporary file whose name starts with the
    // output's name matches too. The source has the same file name, for example
    // P/classes/preprocessor/A.uc, and is ruled out by its folder. Reads and listings go through,
    // so the file is still loaded and parsed.
    return (Op == EOp::Write || Op == EOp::Rename) && P.find(Name) != std::string::npos &&
           P.find("preprocessor") == std::string::npos;
  };
}

// One run of the driver: the files before it, the parameter text and what must be seen afterwards.
struct FRunCase {
  const char* name;
  std::map<std::string, std::string> Tree;
  const char* Parms;
  // Called once the tree is in place and before Main, so it can add outputs that exist already as
  // well as set faults.
  std::function<void(FRunEnv&)> Setup;  // faults, scripted pass; may be empty
  // An empty log stands for the usage text, which the loop obtains from PrintUsage instead of a
  // copy kept here.
  std::vector<std::string> Log;         // the whole log
  // A partial list: files not named here are not compared, so a case lists just the paths it is
  // about.
  std::map<std::string, std::string> After;  // files after the run ("<absent>" for none)
  // 0 for a run without faults, 1 after a recorded fault or a stop, 2 for a usage error.
  int ExitStatus;
};

// Logs are compared whole, so the order of the lines and the absence of extra ones are part of
// each expectation. The stopped run has no Stats because Main skips FinishRun when ProcessFiles
// returns false.
TEST(RunDriver, DirectoryRuns) {
  const std::vector<FRunCase> Cases = {
      {"marked files parsed last to first, unmarked copied byte for byte",
       ThreeFiles,
       "project=P",
       nullptr,
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc"}), Stats(3, 2, 3, 0, 0)),
       {{"P/classes/A.uc", PassMark + MarkedA}, {"P/classes/B.uc", PlainB}, {"P/classes/C.uc", PassMark + MarkedC}},
       0},
      {"debug mode reports every save",
       ThreeFiles,
       "project=P -debug",
       nullptr,
       Join(Join(Head("on"), {"Parsing file: C.uc", "...saving parsed file: C.uc", "Saving unparsed file: B.uc",
                              "Parsing file: A.uc", "...saving parsed file: A.uc"}),
            Stats(3, 2, 3, 0, 0)),
       {{"P/classes/B.uc", PlainB}},
       0},
      {"forced run parses unmarked files",
       ThreeFiles,
       "project=P -force",
       nullptr,
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: B.uc", "Parsing file: A.uc"}), Stats(3, 3, 3, 0, 0)),
       {{"P/classes/B.uc", PassMark + PlainB}},
       0},
      {"a file that cannot be loaded is reported and skipped",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) {
         // Just the read fails, so the listing still contains B.uc: it counts as found and ends up
         // as the one file not saved. The parsed count stays at 2, since B.uc is unmarked anyway.
         E.Files.Fault = [](EOp Op, const FString& Path) { return Op == EOp::Read && Path.Contains(u"B.uc"); };
       },
       Join(Join(Head(), {"Parsing file: C.uc", "Error loading file P/classes/preprocessor/B.uc",
                          "Parsing file: A.uc"}),
            Stats(3, 2, 2, 0, 1)),
       {{"P/classes/B.uc", "<absent>"}, {"P/classes/A.uc", PassMark + MarkedA}},
       1},
      {"a failed save is always reported",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) { E.Files.Fault = FailSaveOf("A.uc"); },
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc", "...can not save file: A.uc",
                          SaveError("A.uc", "Input/output error")}),
            Stats(3, 2, 2, 0, 1, 1)),
       {{"P/classes/A.uc", "<absent>"}, {"P/classes/C.uc", PassMark + MarkedC}},
       1},
      {"a failed save is reported before the next file, as if each file were saved before the next began",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) { E.Files.Fault = FailSaveOf("C.uc"); },
       Join(Join(Head(), {"Parsing file: C.uc", "...can not save file: C.uc", SaveError("C.uc", "Input/output error"),
                          "Parsing file: A.uc"}),
            Stats(3, 2, 2, 0, 1, 1)),
       {{"P/classes/C.uc", "<absent>"}, {"P/classes/A.uc", PassMark + MarkedA}},
       1},
      {"a file the pass leaves unsaved is not written",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) { E.Parse.ErrorOn = "C.uc"; },
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc"}), Stats(3, 2, 2, 0, 1)),
       {{"P/classes/C.uc", "<absent>"}, {"P/classes/A.uc", PassMark + MarkedA}},
       1},
      {"outputs that hold their new text already count as unchanged, read-only or not",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) {
         // Read-only, yet no fault results: the bytes already match, so no write is needed and the
         // file counts as unchanged.
         E.Files.AddFile(TEXT("P/classes/B.uc"), PlainB, true);
         // The comparison is with the text after the pass, so the existing output needs PassMark
         // in front; the bare source text would count as different and be written.
         E.Files.AddFile(TEXT("P/classes/C.uc"), PassMark + MarkedC);
         // Differs from the new text and is read-only, so the save is tried and refused. The old
         // content must remain, which shows that a failed save does not damage an existing output.
         E.Files.AddFile(TEXT("P/classes/A.uc"), "old", true);
       },
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc", "...can not save file: A.uc",
                          SaveError("A.uc", "Permission denied")}),
            Stats(3, 2, 0, 2, 1, 1)),
       {{"P/classes/A.uc", "old"}, {"P/classes/B.uc", PlainB}, {"P/classes/C.uc", PassMark + MarkedC}},
       1},
      {"temporary files of ended runs go, those of busy runs stay",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) {
         // The number after the file name is taken for a process, and 2147483647, the largest
         // signed 32-bit value, is not expected to belong to a running one. Being read-only must
         // not keep the leftover in place.
         E.Files.AddFile(TEXT("P/classes/A.uc.2147483647-3.vellicor-tmp"), "ended run", true);
         // Without a process number there is no run to check for, and the file is removed as well.
         E.Files.AddFile(TEXT("P/classes/Old.uc.vellicor-tmp"), "earlier version");
         // Process 1 always runs: it stands for a run that is busy now.
         E.Files.AddFile(TEXT("P/classes/B.uc.1-0.vellicor-tmp"), "busy run");
       },
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc"}), Stats(3, 2, 3, 0, 0)),
       {{"P/classes/A.uc.2147483647-3.vellicor-tmp", "<absent>"},
        {"P/classes/Old.uc.vellicor-tmp", "<absent>"},
        {"P/classes/B.uc.1-0.vellicor-tmp", "busy run"},
        {"P/classes/A.uc", PassMark + MarkedA}},
       0},
      {"a stop ends the run at once, without statistics",
       {{"P/classes/preprocessor/Alpha.uc", MarkedA},
        {"P/classes/preprocessor/Beta.uc", MarkedA},
        {"P/classes/preprocessor/Gamma.uc", MarkedA}},
       "project=P",
       [](FRunEnv& E) { E.Parse.StopOn = "Beta.uc"; },
       Join(Head(), {"Parsing file: Gamma.uc", "Parsing file: Beta.uc"}),
       {{"P/classes/Gamma.uc", PassMark + MarkedA},
        {"P/classes/Beta.uc", "<absent>"},
        {"P/classes/Alpha.uc", "<absent>"}},
       1},
      {"numbers used up by the passes are reported",
       ThreeFiles,
       "project=P",
       [](FRunEnv& E) { E.Parse.NativeStep = 2; },
       Join(Join(Head(), {"Parsing file: C.uc", "Parsing file: A.uc"}),
            {Sep, "3 uc files found.", "2 uc files parsed.", "3 written, 0 unchanged, 0 not saved.", "4 native functions.",
             "Execution time: 1.500000 seconds"}),
       {},
       0},
      {"an input folder without sources",
       {{"P/classes/preprocessor/readme.txt", "x"}},
       "project=P",
       nullptr,
       Join(Head(), Stats(0, 0, 0, 0, 0)),
       {},
       0},
      {"a missing input folder is reported",
       {{"P/classes/A.uc", "old"}},
       "project=P",
       nullptr,
       Join(Join(HeadWithoutSep(), {" Input folder not found: P/classes/preprocessor", Sep}), Stats(0, 0, 0, 0, 0)),
       {{"P/classes/A.uc", "old"}},
       1},
      {"an input folder that cannot be read is reported",
       {{"P/classes/preprocessor/A.uc", MarkedA}},
       "project=P",
       [](FRunEnv& E) {
         // The folder exists, so the "not found" branch in PrepareFolders is passed over and the
         // listing check reports it. The run still goes on to the statistics, with zero files
         // found.
         E.Files.Fault = [](FMemoryFileManager::EOp Op, const FString&) { return Op == FMemoryFileManager::EOp::Find; };
       },
       Join(Join(HeadWithoutSep(), {" Input folder not readable: P/classes/preprocessor", Sep}), Stats(0, 0, 0, 0, 0)),
       {{"P/classes/A.uc", "<absent>"}},
       1},
      {"without project= only the usage text; stray words are a usage error",
       ThreeFiles, "-debug", nullptr, {}, {{"P/classes/A.uc", "<absent>"}}, 2},
      {"an empty project directory is refused",
       ThreeFiles,
       "project= -debug",
       nullptr,
       {" Project directory not specified!"},
       {{"P/classes/A.uc", "<absent>"}},
       1},
  };
  for (const FRunCase& c : Cases) {
    // A new environment per case keeps files, settings, counters and faults from leaking into the
    // next one.
    FRunEnv E;
    E.AddFiles(c.Tree);
    // Several cases pass nullptr, and calling an empty std::function would throw.
    if (c.Setup) c.Setup(E);
    // Main returns 0 for failed runs too; the outcome is read from ExitStatus below.
    EXPECT_EQ(E.Parse.Main(FString::FromUtf8(c.Parms)), 0) << c.name;
    if (c.Log.empty()) {
      // The usage text alone.
      coretest::FRunEnv Reference;
      // The text is written through GWarn and read back from Reference, so Reference has to be
      // constructed before this call.
      UParse::PrintUsage(*GWarn);
      EXPECT_EQ(E.Lines(), Reference.Lines()) << c.name;
    } else {
      EXPECT_EQ(E.Lines(), c.Log) << c.name;
    }
    for (const auto& [Path, Bytes] : c.After) EXPECT_EQ(E.File(Path), Bytes) << c.name << ": " << Path;
    EXPECT_EQ(E.Parse.ExitStatus(), c.ExitStatus) << c.name;
  }
}

// One way of writing the project path, with the place where the output must land and the package
// name derived from it.
struct FPathCase {
  const char* name;
  std::map<std::string, std::string> Tree;
  const char* Parms;
  // A prefix of the log: the lines after it are not compared, unlike in the directory runs.
  std::vector<std::string> Head;  // the log up to the listing
  const char* Written;            // where the source A.uc ends up
  const char* PackageName;
};

// The package name is the part between "../" and the next "/" once slashes are converted:
// "..\MyPack\" becomes "../MyPack/" and gives MyPack, while "MyPack/" has no "../" and leaves the
// name empty. With -bIsPackage the "../" is put in front of the path, but the log still shows the
// directory as typed.
TEST(RunDriver, ProjectPathForms) {
  const std::vector<FPathCase> Cases = {
      {"package name from -bIsPackage",
       {{"../MyPack/classes/preprocessor/A.uc", MarkedA}},
       "project=MyPack -bIsPackage",
       {" Using project directory: MyPack"},
       "../MyPack/classes/A.uc",
       "MyPack"},
      {"a plain directory has no package name",
       {{"MyPack/classes/preprocessor/A.uc", MarkedA}},
       "project=MyPack",
       {" Using project directory: MyPack"},
       "MyPack/classes/A.uc",
       ""},
      {"backslashes in the project path",
       {{"../MyPack/classes/preprocessor/A.uc", MarkedA}},
       "project=..\\MyPack\\",
       {" Using project directory: ..\\MyPack\\"},
       "../MyPack/classes/A.uc",
       "MyPack"},
      {"backslashes in the folders are shown as typed",
       {{"game.upc", "[project]\r\npath=../Pk\r\ninput=src\\pre\r\noutput=out\\\r\n"}, {"../Pk/src/pre/A.uc", MarkedA}},
       "project=game.upc",
       {" Using project definition: game.upc", " Using project directory: ../Pk", " Debug mode: off",
        " Clean code: off", " Print globals: off", " Input: src\\pre", " Output: out\\"},
       "../Pk/out/A.uc",
       "Pk"},
  };
  for (const FPathCase& c : Cases) {
    FRunEnv E;
    E.AddFiles(c.Tree);
    E.Parse.Main(FString::FromUtf8(c.Parms));
    std::vector<std::string> Lines = E.Lines();
    // Stops the test here on a short log; the iterator range below would otherwise run past the
    // end.
    ASSERT_GE(Lines.size(), c.Head.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.begin() + c.Head.size()), c.Head) << c.name;
    // The pass mark shows that the source was found through the converted path and processed, not
    // merely that some file exists there.
    EXPECT_EQ(E.File(c.Written), PassMark + MarkedA) << c.name;
    EXPECT_EQ(coretest::Utf8(E.Parse.Settings.PackageName), c.PackageName) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), 0) << c.name;
  }
}

// With one folder for both roles, saving would replace the sources. The expected log ends before
// the settings lines, so the refusal has to come while SettleRun is still reading the project,
// ahead of ReportSettings and PrepareFolders.
TEST(RunDriver, RefusesToWorkInPlace) {
  struct FCase {
    const char* name;
    const char* Project;
    const char* Message;
  };
  // The spellings "classes/" and "./classes" must both be recognised as P/classes, and the message
  // shows that common form in either case.
  const std::vector<FCase> Cases = {
      {"same folder text", "[project]\r\npath=P\r\ninput=classes\r\noutput=classes/\r\nbClearOutput=true\r\n",
       " Input and output folders are the same: P/classes"},
      {"same folder through another path", "[project]\r\npath=P\r\ninput=./classes\r\noutput=classes\r\nbClearOutput=true\r\n",
       " Input and output folders are the same: P/classes"},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{"P/game.upc", c.Project}, {"P/classes/A.uc", MarkedA}});
    E.Parse.Main(TEXT("project=P/game.upc"));
    EXPECT_EQ(E.Lines(), (std::vector<std::string>{" Using project definition: P/game.upc",
                                                   " Using project directory: P", c.Message}))
        << c.name;
    // Deletes count as well as writes and renames, because the shared folder holds the sources
    // themselves.
    EXPECT_TRUE(E.Files.Writes.empty() && E.Files.Renames.empty() && E.Files.Deletes.empty()) << c.name;
    EXPECT_TRUE(E.Parse.Seen.empty()) << c.name;
    EXPECT_EQ(E.File("P/classes/A.uc"), MarkedA) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), 1) << c.name;
  }
}

// One launch of the compiler after a run, with the answer it gives.
struct FLaunchCase {
  const char* name;
  std::map<std::string, std::string> Tree;
  const char* Parms;
  // Passed on as the result of the launch: -1 means that the program could not be started, any
  // other nonzero value is the compiler's own exit status.
  int Status;                          // what the launched program answers
  // Empty when no launch may happen. The leading blank belongs to the string that FinishRun
  // builds.
  std::vector<std::string> Params;     // the parameter strings launched
  // A suffix of the log; some cases begin it with the last line of the statistics to show that
  // nothing comes between.
  std::vector<std::string> Tail;       // the log after the statistics
  int ExitStatus;
};

// The ini= word joins the project folder and the converted setting: P\Sub with cfg\make.ini gives
// ini=P/Sub/cfg/make.ini. Runs from a project file take make and make_ini from that file, since
// SettleRun does not scan the options then.
TEST(RunDriver, CompilerLaunch) {
  // The text file makes the input folder exist, so no folder fault disturbs the exit status. No
  // sources are found, which also shows that a launch does not depend on files having been
  // written.
  const std::map<std::string, std::string> Empty = {{"P/classes/preprocessor/x.txt", ""}};
  const std::vector<FLaunchCase> Cases = {
      {"no launch without make", Empty, "project=P", 0, {}, {"Execution time: 1.500000 seconds"}, 0},
      {"make alone", Empty, "project=P -make", 0, {" make -silent"},
       {"Execution time: 1.500000 seconds", Sep, "Executing: ucc.exe"}, 0},
      {"make with a configuration file", Empty, "project=P -make makeini=make.ini", 0,
       {" make -silent ini=P/make.ini"}, {Sep, "Executing: ucc.exe"}, 0},
      {"none in any case means no file", Empty, "project=P -make makeini=NONE", 0, {" make -silent"},
       {Sep, "Executing: ucc.exe"}, 0},
      {"forced make", Empty, "project=P -forcemake", 0, {" make -silent"}, {Sep, "Executing: ucc.exe"}, 0},
      {"project file names the configuration file",
       {{"game.upc", "[project]\r\npath=../MyProject/\r\nmake=true\r\nmake_ini=make.ini\r\n"},
        {"../MyProject/classes/preprocessor/x.txt", ""}},
       "project=game.upc", 0, {" make -silent ini=../MyProject/make.ini"}, {Sep, "Executing: ucc.exe"}, 0},
      {"backslashes in the configuration file's path",
       {{"P/Sub/classes/preprocessor/x.txt", ""}},
       "project=P\\Sub -make makeini=cfg\\make.ini", 0, {" make -silent ini=P/Sub/cfg/make.ini"},
       {Sep, "Executing: ucc.exe"}, 0},
      {"project file at a backslash path names the configuration file with backslashes",
       {{"Dir/game.upc", "[project]\r\npath=..\\MyProject\\\r\nmake=true\r\nmake_ini=cfg\\make.ini\r\n"},
        {"../MyProject/classes/preprocessor/x.txt", ""}},
       "project=Dir\\game.upc", 0, {" make -silent ini=../MyProject/cfg/make.ini"}, {Sep, "Executing: ucc.exe"}, 0},
      {"a compiler that cannot start", Empty, "project=P -make", -1, {" make -silent"},
       {Sep, "Executing: ucc.exe", "Can not execute: ucc.exe"}, 1},
      {"a compiler that fails", Empty, "project=P -make", 2, {" make -silent"},
       {Sep, "Executing: ucc.exe", "Compiler exited with status 2."}, 1},
  };
  for (const FLaunchCase& c : Cases) {
    FRunEnv E;
    E.AddFiles(c.Tree);
    // Must be set before Main, which launches the compiler and evaluates the answer within the
    // call.
    E.Launcher.Status = c.Status;
    E.Parse.Main(FString::FromUtf8(c.Parms));
    std::vector<std::string> Params;
    for (const FFakeLauncher::FCall& Call : E.Launcher.Calls) {
      EXPECT_EQ(coretest::Utf8(Call.Program), "ucc.exe") << c.name;
      Params.push_back(coretest::Utf8(Call.Params));
    }
    // Comparing the whole list checks the number of launches along with their parameters.
    EXPECT_EQ(Params, c.Params) << c.name;
    std::vector<std::string> Lines = E.Lines();
    // Needed before stepping back from the end by the length of Tail, which would leave the log if
    // it were shorter.
    ASSERT_GE(Lines.size(), c.Tail.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(Lines.end() - c.Tail.size(), Lines.end()), c.Tail) << c.name;
    // The compiler's status is not handed through: an answer of 2 is logged as such, but the run
    // ends with 1, as it does for -1.
    EXPECT_EQ(E.Parse.ExitStatus(), c.ExitStatus) << c.name;
  }
}

}  // namespace
