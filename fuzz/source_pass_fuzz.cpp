// Fuzz target: the source pass over arbitrary text with arbitrary settings,
// inside a small project tree held in memory (never the disk).
//
// Input: one byte of settings, then five parts separated by the byte 0x1e:
//   [flags] source 0x1e inc.uc 0x1e lib/deep.uc 0x1e asset names 0x1e definitions
// flags: 1 clean, 2 debug, 4 deletelog, 8 normalizeeol, 16 load the
// definitions. The source is classes/preprocessor/Main.uc of the project
// "Proj/"; inc.uc and lib/deep.uc are files that it can include or require;
// the asset names (one per line) are files of the folder Textures/ for
// "`import("; the definitions are INI text whose sections "globals",
// "namespace" and "functions" fill the global stores as a project file would.
//
// Checked on every input: the pass returns (no hang, no failure thrown), sets
// its two flags to 0 or 1, writes, renames and deletes no file, leaves every
// file and the global stores as they were, counts the lines of the text for
// "__TOTAL_LINES__", gives the same result when run again, and copies a text
// without any directive, macro or name to replace unchanged. Outside clean
// mode, when nothing embeds, imports, deletes or stops, every input line gives
// exactly one output line, ending as the text's lines end, and the line
// counters end one past the last line.
#include <cstdint>
#include <string>

#include "core/parse.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "fuzz/fuzz_input.h"
#include "platform/config_cache.h"
#include "platform/globals.h"
#include "platform/log_device.h"
#include "text/class_name.h"
#include "text/lines.h"

namespace {

enum : uint8_t { FlagClean = 1, FlagDebug = 2, FlagDeleteLog = 4, FlagNormalizeEOL = 8, FlagDefinitions = 16 };

// The global stores and the function table from INI text, entry by entry as
// the project-file reader fills them.
void LoadDefinitions(UParse& Parse, const FString& Ini) {
  FConfigCacheIni::FFile File = FConfigCacheIni::ParseText(Ini);
  for (const FConfigCacheIni::FSection& Section : File.Sections) {
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      if (Line.Entry < 0) continue;
      const FConfigCacheIni::FEntry& Entry = Section.Entries[Line.Entry];
      if (Section.Name == TEXT("globals")) {
        AddLocalVar(Entry.first, Entry.second, Parse.Settings.GlobalVariables);
      } else if (Section.Name == TEXT("namespace")) {
        AddNamespaceGlobal(Entry.first, Entry.second, Parse.Settings.GlobalNamespaces);
      } else if (Section.Name == TEXT("functions") && Parse.Settings.NumFunctions < 32) {
        Parse.AddFunction(Entry.first, Entry.second, Line.Number);
      }
    }
  }
}

// True when the pass has nothing to do on Source: no backtick (so no
// directive and no marker), no "__" (no macro), no "log(" to delete, no name
// to replace and no function to expand.
bool NothingToDo(const FString& Source, uint8_t Flags) {
  if (Source.Contains(u"`") || Source.Contains(u"__")) return false;
  if ((Flags & FlagDeleteLog) && Source.Contains(u"log(")) return false;
  return !(Flags & FlagDefinitions);
}

// True when every "\r" and "\n" of Text stands in a "\r\n" pair.
bool OnlyLineBreakPairs(const FString& Text) {
  const std::u16string& Raw = Text.Raw();
  for (size_t I = 0; I < Raw.size(); ++I) {
    if (Raw[I] == u'\r' && I + 1 < Raw.size() && Raw[I + 1] == u'\n') {
      ++I;
    } else if (Raw[I] == u'\r' || Raw[I] == u'\n') {
      return false;
    }
  }
  return true;
}

// True when, outside clean mode, every line of Source reaches the output as
// one line (written, turned into a comment or kept with its directive
// commented out): nothing embeds, imports or deletes lines, nothing ends the
// pass early, and no value can carry a line break of its own.
bool KeepsEveryLine(const FString& Source, uint8_t Flags) {
  if (Flags & (FlagClean | FlagDeleteLog | FlagDefinitions)) return false;
  for (const TCHAR* Trigger : {TEXT("`include("), TEXT("`require("), TEXT("`import("), TEXT("`error(")})
    if (Source.Contains(Trigger)) return false;
  return OnlyLineBreakPairs(Source);
}

struct FRun {
  FString Result;
  INT bFileError = 0;
  INT bStopAll = 0;
};

// Every file holds the same bytes and read-only state as before, and no
// file came or went.
bool SameFiles(const std::map<std::u16string, FMemoryFileManager::FEntry>& A,
               const std::map<std::u16string, FMemoryFileManager::FEntry>& B) {
  if (A.size() != B.size()) return false;
  for (auto I = A.begin(), J = B.begin(); I != A.end(); ++I, ++J) {
    if (I->first != J->first || I->second.Bytes != J->second.Bytes || I->second.bReadOnly != J->second.bReadOnly)
      return false;
  }
  return true;
}

FRun RunPass(FSourcePass& Pass, const FString& Source) {
  FPassInput Input;
  Input.FileName = TEXT("Main.uc");
  Input.ClassName = ClassNameOfText(Source);
  Input.Text = Source;
  FPassResult Result = Pass.Run(std::move(Input));
  FRun Run;
  Run.Result = std::move(Result.Text);
  Run.bFileError = Result.End == EPassEnd::FileFailed ? 1 : 0;
  Run.bStopAll = Result.End == EPassEnd::RunStopped ? 1 : 0;
  return Run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  std::string_view Rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  std::vector<std::string_view> Parts = fuzz::SplitParts(Rest, 5);

  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  Clock.SetTime(2009, 3, 5, 9, 5);
  FFakeLauncher Launcher;
  FScopedPlatform Platform(&Log, &Files, &Clock, &Launcher);

  Files.AddFile(TEXT("Proj/classes/preprocessor/Main.uc"), Parts[0]);
  Files.AddFile(TEXT("Proj/inc.uc"), Parts[1]);
  Files.AddFile(TEXT("Proj/lib/deep.uc"), Parts[2]);
  Files.AddDirectory(TEXT("Proj/Textures"));
  {
    std::string_view Names = Parts[3];
    for (int Count = 0; !Names.empty() && Count < 16; ++Count) {
      size_t End = Names.find('\n');
      std::string_view Name = Names.substr(0, End);
      Names = End == std::string_view::npos ? std::string_view() : Names.substr(End + 1);
      // A name with a folder separator or a dot segment would leave the folder.
      if (Name.empty() || Name.find('/') != std::string_view::npos || Name.find('\0') != std::string_view::npos ||
          Name == "." || Name == "..")
        continue;
      Files.AddFile(TEXT("Proj/Textures/") + fuzz::Text(Name), "asset");
    }
  }
  const auto FilesBefore = Files.Files;

  // The commandlet fills the settings as a project file would.
  UParse Parse;
  Parse.Settings.ProjectPath = TEXT("Proj/");
  Parse.Settings.InputDir = TEXT("classes/preprocessor/");
  Parse.Settings.OutputDir = TEXT("classes/");
  Parse.Settings.PackageName = TEXT("Proj");
  const FString Source = fuzz::Text(Parts[0]);
  Parse.Settings.bClean = (Flags & FlagClean) ? 1 : 0;
  Parse.Settings.bDebug = (Flags & FlagDebug) ? 1 : 0;
  Parse.Settings.bDeleteLog = (Flags & FlagDeleteLog) ? 1 : 0;
  Parse.Settings.bNormalizeEOL = (Flags & FlagNormalizeEOL) ? 1 : 0;
  if (Flags & FlagDefinitions) LoadDefinitions(Parse, fuzz::Text(Parts[4]));
  const FString GlobalsBefore = Parse.Settings.GlobalVariables.Text();
  const FString NamespacesBefore = Parse.Settings.GlobalNamespaces.Text();
  const INT FunctionsBefore = Parse.Settings.NumFunctions;

  FSourcePass Pass(Parse.Settings, Files, Clock);
  FRun First = RunPass(Pass, Source);
  FUZZ_CHECK(First.bFileError == 0 || First.bFileError == 1, std::to_string(First.bFileError));
  FUZZ_CHECK(First.bStopAll == 0 || First.bStopAll == 1, std::to_string(First.bStopAll));
  FUZZ_CHECK(Files.Writes.empty() && Files.Renames.empty() && Files.Deletes.empty(), "the pass changed a file");
  FUZZ_CHECK(SameFiles(Files.Files, FilesBefore), "the pass changed a file");
  FUZZ_CHECK(Parse.Settings.GlobalVariables.Text().Exact(GlobalsBefore.Raw()), "the pass changed the global variables");
  FUZZ_CHECK(Parse.Settings.GlobalNamespaces.Text().Exact(NamespacesBefore.Raw()), "the pass changed the global namespaces");
  FUZZ_CHECK(Parse.Settings.NumFunctions == FunctionsBefore, "the pass changed the function table");

  if (NothingToDo(Source, Flags)) {
    FString Expected = (Flags & FlagNormalizeEOL) ? NormalizeEOL(Source) : Source;
    FUZZ_CHECK(First.Result.Exact(Expected.Raw()) && !First.bFileError && !First.bStopAll,
               "a text without directives was not copied unchanged");
  }

  // The pass splits every text at its own line ends and gives the result
  // back in the text's form (CR LF with normalizeeol).
  const FString Normalized = NormalizeEOL(Source);
  FUZZ_CHECK(Pass.TotalLines == NumLines(Normalized), "__TOTAL_LINES__ is not the line count of the text");
  if (KeepsEveryLine(Normalized, Flags)) {
    // Every line ends as the lines of the text do; one output line per input
    // line, and the counters have seen each.
    const ELineEnd Form = (Flags & FlagNormalizeEOL) ? ELineEnd::CrLf : LineEndOf(Source.Raw());
    const FString ResultCrLf = ToCrLf(First.Result, Form);
    FUZZ_CHECK(OnlyLineBreakPairs(ResultCrLf), "the result does not end its lines as the text does");
    const INT ResultLines = NumLines(ResultCrLf);
    FUZZ_CHECK(ResultLines == NumLines(Normalized) && !First.bFileError && !First.bStopAll,
               "a line was lost or split: " + std::to_string(ResultLines) + " lines from " +
                   std::to_string(NumLines(Normalized)));
    FUZZ_CHECK(Pass.LineNumber == NumLines(Normalized) + 1 && Pass.RelativeLine == NumLines(Normalized) + 1,
               "line counters " + std::to_string(Pass.LineNumber) + "/" + std::to_string(Pass.RelativeLine) +
                   " after " + std::to_string(NumLines(Normalized)) + " lines");
  }

  // Each pass starts afresh: local definitions and block state do not carry
  // over, so a second pass gives the same. The native-function numbering is
  // the one value that runs on from file to file.
  bool Numbered = false;
  for (std::string_view Part : Parts) Numbered = Numbered || Part.find("NUMERATE") != std::string_view::npos;
  if (!Numbered) {
    FRun Second = RunPass(Pass, Source);
    FUZZ_CHECK(Second.Result.Exact(First.Result.Raw()) && Second.bFileError == First.bFileError &&
                   Second.bStopAll == First.bStopAll,
               "a second pass over the same text gave another result");
  }
  return 0;
}
