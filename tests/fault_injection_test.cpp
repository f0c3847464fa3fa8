// Fault injection: a whole run over a small project in the in-memory file
// manager, once without faults to count the file operations (reads, writes,
// renames, deletions, folder creations), then once per operation with exactly
// that one operation failing. Whatever fails, the
// sources stay as they were, every output is either untouched or complete
// (never truncated, never half-written, no temporary file left over), the
// failure is printed, and the run ends with exit status 1.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/parse.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/file_manager.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/log_device.h"
#include "symbols/line_map_text.h"
#include "text/editor_lines.h"

namespace {

using EOp = FMemoryFileManager::EOp;
typedef std::map<std::u16string, std::string> FTree;

// One project set-up: its files before the run, the parameter text, and which
// of its files are sources (they must never change).
struct FSetup {
  const char* name;
  const TCHAR* Parms;
  FTree Files;
  std::vector<std::u16string> Sources;
  bool bClearsOutput;  // outputs of an earlier run may be deleted
  std::u16string LineMap;  // the line map the run saves with the outputs
};

const std::string MarkedA =
    "`process\r\nclass A extends Actor;\r\n`include(inc/common.uc,true)\r\nvar int Line__LINE__;\r\n";
const std::string UnmarkedB = "class B extends Actor;\r\nvar int B;\r\n";
const std::string MarkedC = "`process\r\nclass C extends Actor;\r\n`require(inc/needed.uc)\r\n";
const std::string Common = "`define(Shared)\r\nvar int Common;\r\n";
const std::string Needed = "var int Needed;\r\n";

std::vector<FSetup> Setups() {
  const FTree Sources = {{u"P/classes/preprocessor/A.uc", MarkedA},
                         {u"P/classes/preprocessor/B.uc", UnmarkedB},
                         {u"P/classes/preprocessor/C.uc", MarkedC},
                         {u"P/inc/common.uc", Common},
                         {u"P/inc/needed.uc", Needed}};
  std::vector<std::u16string> SourceNames;
  for (const auto& [Path, Bytes] : Sources) SourceNames.push_back(Path);

  FSetup File{"project file, output cleared", TEXT("project=P/game.upc"), Sources, SourceNames, true,
              u"P/game.linemap"};
  File.Files[u"P/game.upc"] = "[project]\r\npath=P\r\nbClearOutput=true\r\n[globals]\r\nG=1\r\n";
  File.Files[u"P/classes/A.uc"] = "old A output\r\n";
  File.Files[u"P/classes/Stale.uc"] = "stale output\r\n";
  File.Sources.push_back(u"P/game.upc");

  FSetup Dir{"directory project, old outputs kept", TEXT("project=P -debug"), Sources, SourceNames, false,
             u"P/vellicor.linemap"};
  Dir.Files[u"P/classes/A.uc"] = "old A output\r\n";
  Dir.Files[u"P/classes/B.uc"] = "old B output\r\n";
  return {File, Dir};
}

// What one run left behind.
struct FOutcome {
  FTree Files;
  std::vector<std::string> Log;
  INT MainResult = -1;
  int Status = -1;
  std::u16string FailedPath;  // the operation that was made to fail
  bool bFaulted = false;
};

// Runs the setup; the operation of kind FailKind with index FailIndex (0-based,
// counted over that kind only) fails. Counts receives how many operations of
// each kind the run made.
FOutcome RunOnce(const FSetup& Setup, std::optional<EOp> FailKind, int FailIndex, std::map<EOp, int>* Counts) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FFakeLauncher Launcher;
  FScopedPlatform Platform(&Log, &Files, &Clock, &Launcher);
  for (const auto& [Path, Bytes] : Setup.Files) Files.AddFile(FString(Path), Bytes);

  FOutcome Outcome;
  std::map<EOp, int> Seen;
  Files.Fault = [&](EOp Op, const FString& Path) {
    // Reading, moving or deleting a file that is not there fails anyway
    // (deleting one succeeds anyway): only operations on existing files can
    // be made to fail. Writing and making folders always can.
    if ((Op == EOp::Read || Op == EOp::Rename || Op == EOp::Delete) && !Files.Files.count(Path.Raw())) return false;
    int Index = Seen[Op]++;
    if (FailKind && Op == *FailKind && Index == FailIndex) {
      Outcome.FailedPath = Path.Raw();
      Outcome.bFaulted = true;
      // A write that fails on a disk has usually opened, and so emptied, its
      // file already: leave that behind, as a full disk would.
      auto Target = Files.Files.find(Path.Raw());
      if (Op == EOp::Write && (Target == Files.Files.end() || !Target->second.bReadOnly))
        Files.Files[Path.Raw()].Bytes.clear();
      return true;
    }
    return false;
  };
  {
    UParse Parse;
    Parse.InitExecution();
    Outcome.MainResult = Parse.Main(Setup.Parms);
    Outcome.Status = Parse.ExitStatus();
  }
  for (const auto& [Path, Entry] : Files.Files) Outcome.Files[Path] = Entry.Bytes;
  for (const FString& Line : Log.Lines) Outcome.Log.push_back(Line.ToUtf8());
  if (Counts) *Counts = Seen;
  return Outcome;
}

const char* KindName(EOp Op) {
  switch (Op) {
    case EOp::Read: return "read";
    case EOp::Write: return "write";
    case EOp::Rename: return "rename";
    case EOp::Delete: return "delete";
    case EOp::MakeDirectory: return "make folder";
    default: return "other";
  }
}

std::string Narrow(const std::u16string& Text) { return FString(Text).ToUtf8(); }

bool Contains(const std::vector<std::string>& Lines, const std::string& Line) {
  for (const std::string& L : Lines)
    if (L == Line) return true;
  return false;
}

// A line of the faulty run that the clean run did not print and that tells of
// a failure.
bool ReportsFailure(const FOutcome& Faulty, const FOutcome& Clean) {
  static const char* const Words[] = {"rror", "can not", "Can not", "not readable", "failed", "not specified"};
  for (const std::string& Line : Faulty.Log) {
    if (Contains(Clean.Log, Line)) continue;
    for (const char* Word : Words)
      if (Line.find(Word) != std::string::npos) return true;
  }
  return false;
}

// The line map describes the outputs on disk, so after a fault it differs
// from the clean run's; it must still be whole, and name only outputs that
// are there, with as many lines as they hold.
void ExpectWholeLineMap(const FOutcome& Run, const std::u16string& Path, const std::string& Name) {
  auto Map = Run.Files.find(Path);
  if (Map == Run.Files.end()) return;
  FTextForm Form;
  FProjectLineMap Read;
  ASSERT_TRUE(ReadLineMapText(DecodeText(Map->second, Form), Read)) << Name << ": the line map is not whole";
  for (const auto& [Output, Lines] : Read.Outputs) {
    auto File = Run.Files.find(u"P/classes/" + Output);
    ASSERT_TRUE(File != Run.Files.end()) << Name << ": the line map names the missing " << Narrow(Output);
    EXPECT_EQ(Lines.NumLines(), CountEditorLines(DecodeText(File->second, Form)))
        << Name << ": the line map has other lines than " << Narrow(Output);
  }
}

TEST(FaultInjection, EveryFailingFileOperationLeavesFilesIntactAndIsReported) {
  for (const FSetup& Setup : Setups()) {
    std::map<EOp, int> Counts;
    const FOutcome Clean = RunOnce(Setup, std::nullopt, 0, &Counts);
    ASSERT_EQ(Clean.Status, 0) << Setup.name << ": the run without faults failed";
    // The clean run writes the three outputs (C is saved because its required
    // file is there) and nothing else new.
    for (const char* Name : {"A.uc", "B.uc", "C.uc"}) {
      std::u16string Path = u"P/classes/" + FString::FromUtf8(Name).Raw();
      EXPECT_TRUE(Clean.Files.count(Path)) << Setup.name << ": no output " << Name;
    }
    for (const auto& [Path, Bytes] : Clean.Files) {
      bool Known = Setup.Files.count(Path) || Path == u"P/classes/A.uc" || Path == u"P/classes/B.uc" ||
                   Path == u"P/classes/C.uc" || Path == Setup.LineMap;
      EXPECT_TRUE(Known) << Setup.name << ": the clean run left " << Narrow(Path);
    }
    for (EOp Kind : {EOp::Read, EOp::Write, EOp::Rename, EOp::Delete, EOp::MakeDirectory}) {
      EXPECT_TRUE(Kind == EOp::Delete || Kind == EOp::MakeDirectory || Counts[Kind] > 0)
          << Setup.name << ": no " << KindName(Kind);
      for (int Index = 0; Index < Counts[Kind]; ++Index) {
        const FOutcome Run = RunOnce(Setup, Kind, Index, nullptr);
        const std::string Name = std::string(Setup.name) + ", failing " + KindName(Kind) + " #" +
                                 std::to_string(Index) + " (" + Narrow(Run.FailedPath) + ")";
        ASSERT_TRUE(Run.bFaulted) << Name << ": the faulty run took another road before the fault";

        EXPECT_EQ(Run.MainResult, 0) << Name;
        EXPECT_EQ(Run.Status, 1) << Name;
        EXPECT_TRUE(ReportsFailure(Run, Clean)) << Name << ": the failure was not printed";

        for (const std::u16string& Source : Setup.Sources) {
          auto It = Run.Files.find(Source);
          EXPECT_TRUE(It != Run.Files.end() && It->second == Setup.Files.at(Source))
              << Name << ": source " << Narrow(Source) << " changed";
        }
        // Every other file is as before the run, as the clean run left it,
        // or absent (when it is new, or cleared with the output folder):
        // nothing in between.
        FTree All = Run.Files;
        All.insert(Setup.Files.begin(), Setup.Files.end());
        All.insert(Clean.Files.begin(), Clean.Files.end());
        ExpectWholeLineMap(Run, Setup.LineMap, Name);
        for (const auto& [Path, Unused] : All) {
          if (Path == Setup.LineMap) continue;
          auto Now = Run.Files.find(Path), Before = Setup.Files.find(Path), After = Clean.Files.find(Path);
          bool Absent = Now == Run.Files.end();
          bool AsBefore = !Absent && Before != Setup.Files.end() && Now->second == Before->second;
          bool Complete = !Absent && After != Clean.Files.end() && Now->second == After->second;
          bool MayBeAbsent = Before == Setup.Files.end() || (Setup.bClearsOutput && Path.rfind(u"P/classes/", 0) == 0);
          const char* What = Absent ? " is gone"
                             : (Before == Setup.Files.end() && After == Clean.Files.end()) ? " was left behind"
                                                                                           : " holds other bytes";
          EXPECT_TRUE(AsBefore || Complete || (Absent && MayBeAbsent)) << Name << ": " << Narrow(Path) << What;
        }
      }
    }
  }
}

}  // namespace
