// Fuzz target: the project-file reader and the command-line scan, each as
// part of a whole run over a small project tree held in memory.
//
// Input: one byte that picks the kind of run, then the text:
//   even byte: the text is the project file P/game.upc; the run is
//              "project=P/game.upc";
//   odd byte:  the text is the parameter text of a run (for example
//              "project=P -clean val=1"); the option scan also runs alone on it.
// Either way the INI reader parses the text on its own too.
//
// Checked on every input: the run returns 0 and its exit status is 0 or 1
// (2 for words without "project="); a file of the folder that the run takes
// its sources from is never changed or deleted; the project file is never
// touched; nothing but "*.uc" files and the project's line map (which must
// read back whole) is written, removed or left behind; the function table stays within its
// bounds; the INI reader gives keys without "=" and no line breaks in names
// and values.
#include <cstdint>
#include <string>

#include "core/line_map_file.h"
#include "core/parse.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "fuzz/fuzz_input.h"
#include "platform/command_line.h"
#include "platform/config_cache.h"
#include "platform/globals.h"
#include "platform/log_device.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

std::string Show(const FString& Text) { return Text.ToUtf8(); }

bool HasLineBreak(const FString& Text) { return Text.Contains(u"\r") || Text.Contains(u"\n"); }

bool EndsWithUc(std::u16string_view Path) {
  return Path.size() >= 3 && FString(Path.substr(Path.size() - 3)) == TEXT(".uc");
}

void CheckIni(const FString& Text) {
  FConfigCacheIni::FFile File = FConfigCacheIni::ParseText(Text);
  for (const FConfigCacheIni::FSection& Section : File.Sections) {
    FUZZ_CHECK(!HasLineBreak(Section.Name), Show(Section.Name));
    for (const FConfigCacheIni::FEntry& Entry : Section.Entries) {
      // The key is the text before the first "=" of its line.
      FUZZ_CHECK(!Entry.first.Contains(u"="), Show(Entry.first));
      FUZZ_CHECK(!HasLineBreak(Entry.first) && !HasLineBreak(Entry.second), Show(Entry.first) + "=" + Show(Entry.second));
      // Trailing blanks are removed; only a value in double quotes keeps the
      // blanks inside its quotes.
      bool bTrailingBlank = !Entry.second.IsEmpty() && Entry.second[Entry.second.Len() - 1] == u' ';
      FUZZ_CHECK(!bTrailingBlank || Text.Contains(u"\""), Show(Entry.second));
    }
  }
}

void CheckFunctionTable(const UParse& Parse) {
  FUZZ_CHECK(Parse.Settings.NumFunctions >= 0 && Parse.Settings.NumFunctions <= 32, std::to_string(Parse.Settings.NumFunctions));
  for (INT I = 0; I < Parse.Settings.NumFunctions; ++I) {
    const SFunction& F = Parse.Settings.Functions[I];
    FUZZ_CHECK(F.NumParams >= 0 && F.NumParams <= 8, Show(F.Declaration));
  }
}

// The folder that the run lists its sources in, as the file manager names it.
FString SourceFolder(const UParse& Parse) {
  FString Project = WithTrailingSlash(ConvertSlash(Parse.Settings.ProjectPath));
  FString Input = WithTrailingSlash(ConvertSlash(Parse.Settings.InputDir));
  return FMemoryFileManager::Normalize(AddSlashes(Project, Input));
}

bool InFolder(std::u16string_view Path, const FString& Folder) {
  std::u16string_view Dir = Folder.Raw();
  if (!Dir.empty() && Dir.back() == u'/') Dir.remove_suffix(1);
  if (Path.size() <= Dir.size() + 1 || Path.compare(0, Dir.size(), Dir) != 0 || Path[Dir.size()] != u'/') return false;
  return Path.find(u'/', Dir.size() + 1) == std::u16string_view::npos;
}

void AddTree(FMemoryFileManager& Files) {
  Files.AddFile(TEXT("P/classes/preprocessor/A.uc"), "`process\r\nclass A extends Actor;\r\n`include(inc.uc,true)\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/B.uc"), "class B extends Actor;\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/notes.txt"), "not a source");
  Files.AddFile(TEXT("P/classes/Old.uc"), "class Old extends Actor;\r\n");
  Files.AddFile(TEXT("P/src/C.uc"), "`process\r\nclass C extends Actor;\r\n");
  Files.AddFile(TEXT("P/inc.uc"), "var int __LINE__;\r\n");
}

// The run's line map is the one file besides the outputs that it may write;
// whatever it wrote there must read back as a whole map.
bool IsWholeLineMap(const UParse& Parse, const std::u16string& Path) {
  const FString MapFile = LineMapFile(Parse.Settings.ProjectParam, Parse.Settings.bIsPackage);
  if (!FMemoryFileManager::Normalize(MapFile).Exact(Path)) return false;
  FProjectLineMap Map;
  return LoadLineMap(MapFile, Map);
}

void CheckFiles(const FMemoryFileManager& Files, const std::map<std::u16string, FMemoryFileManager::FEntry>& Before,
                const UParse& Parse, const FString& ProjectFile) {
  const FString Sources = SourceFolder(Parse);
  for (const auto& [Path, Entry] : Before) {
    auto Now = Files.Files.find(Path);
    bool Same = Now != Files.Files.end() && Now->second.Bytes == Entry.Bytes;
    if (Same) continue;
    FUZZ_CHECK(!InFolder(Path, Sources), "a source file was changed or deleted: " + FString(Path).ToUtf8());
    FUZZ_CHECK(!ProjectFile.Exact(Path), "the project file was changed");
    FUZZ_CHECK(EndsWithUc(Path) || IsWholeLineMap(Parse, Path),
               "a file other than *.uc was changed: " + FString(Path).ToUtf8());
  }
  for (const auto& [Path, Entry] : Files.Files) {
    if (Before.count(Path)) continue;
    FUZZ_CHECK(EndsWithUc(Path) || IsWholeLineMap(Parse, Path),
               "a file other than *.uc was left behind: " + FString(Path).ToUtf8());
  }
}

void RunMain(const FString& Parms, const std::string_view ProjectText, bool bProjectFile) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FFakeLauncher Launcher;
  FScopedPlatform Platform(&Log, &Files, &Clock, &Launcher);
  AddTree(Files);
  const FString ProjectFile = FMemoryFileManager::Normalize(TEXT("P/game.upc"));
  if (bProjectFile) Files.AddFile(ProjectFile, ProjectText);
  const auto Before = Files.Files;

  UParse Parse;
  Parse.InitExecution();
  FUZZ_CHECK(Parse.Main(Parms) == 0, "Main returned non-zero");
  // Status 2 is kept for words that name no project.
  const int Status = Parse.ExitStatus();
  const bool bNoProject = appStrfind(*Parms, TEXT("project=")) == nullptr;
  FUZZ_CHECK(Status == 0 || Status == 1 || (Status == 2 && bNoProject), std::to_string(Status));
  CheckFunctionTable(Parse);
  CheckFiles(Files, Before, Parse, ProjectFile);
}

void CheckOptionScan(const FString& Parms) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FScopedPlatform Platform(&Log, &Files);
  UParse Parse;
  Parse.ScanOptions(Parms);
  // Globals come from blank-separated words: no name or value holds a blank.
  for (const FSymbolStore::FEntry& Entry : Parse.Settings.GlobalVariables.Entries()) {
    FUZZ_CHECK(!Entry.Name.Contains(u" ") && !Entry.Value.Contains(u" "), Show(Entry.Name) + "=" + Show(Entry.Value));
  }
  FUZZ_CHECK(Log.Lines.empty(), "the option scan printed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const bool bCommandLine = (Data[0] & 1) != 0;
  std::string_view Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const FString Text = fuzz::Text(Bytes);

  CheckIni(Text);
  if (bCommandLine) {
    CheckOptionScan(Text);
    RunMain(Text, {}, false);
  } else {
    RunMain(TEXT("project=P/game.upc"), Bytes, true);
  }
  return 0;
}
