// The project file: a ".upc" file in INI syntax that holds every setting of a
// project, its global variables, global namespaces and text functions. Its
// lines are read by the name "\" or "/" give alike.
//
// Settings come from the section "project"; a missing key leaves its setting
// at the initial value (or, for texts, at the default given here). The file is
// read through the commandlet's own configuration cache and kept loaded; its
// names are checked first, so that a misspelled key is reported.
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/file_text.h"
#include "platform/guard.h"
#include "text/display_path.h"
#include "platform/path_style.h"
#include "symbols/function_declaration.h"
#include "text/lines.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

// The sections of a project file.
const TCHAR* const ProjectSection = TEXT("project");
const TCHAR* const GlobalsSection = TEXT("globals");
const TCHAR* const NamespaceSection = TEXT("namespace");
const TCHAR* const FunctionsSection = TEXT("functions");

// The keys of "project" that are read one by one; the others stand in the
// tables below.
const TCHAR* const PathKey = TEXT("path");
const TCHAR* const PackageKey = TEXT("bIsPackage");
const TCHAR* const NativeOffsetKey = TEXT("native_offset");
const TCHAR* const StrictKey = TEXT("strict");
const TCHAR* const ClearOutputKey = TEXT("bClearOutput");

// Engine version when the engine configuration does not give one.
constexpr INT DefaultEngineVersion = 227;

// The boolean keys of "project" after the path, in reading order.
struct FBoolKey {
  const TCHAR* Key;
  INT FRunSettings::*Flag;
};

const FBoolKey SettingsBeforeOffset[] = {
    {TEXT("debug"), &FRunSettings::bDebug},           {TEXT("clean"), &FRunSettings::bClean},
    {TEXT("printglobals"), &FRunSettings::bPrintGlobals}, {TEXT("make"), &FRunSettings::bMake},
    {TEXT("bIniVersion"), &FRunSettings::bIniVersion}, {TEXT("bDeleteLog"), &FRunSettings::bDeleteLog},
    {TEXT("bForce"), &FRunSettings::bForce},
};
const FBoolKey SettingsAfterOffset[] = {
    {TEXT("printnamespace"), &FRunSettings::bPrintNamespace},
    {TEXT("printfunctions"), &FRunSettings::bPrintFunctions},
    {TEXT("normalizeeol"), &FRunSettings::bNormalizeEOL},
};

// The text keys of "project", in reading order, with their defaults.
struct FTextKey {
  const TCHAR* Key;
  FString FRunSettings::*Member;
  const TCHAR* Default;
};

const FTextKey TextSettings[] = {
    {TEXT("dateformat"), &FRunSettings::DateFormat, TEXT("m-d-Y, H:i:s")},
    {TEXT("make_ini"), &FRunSettings::MakeIni, TEXT("none")},
    {TEXT("output"), &FRunSettings::OutputDir, TEXT("classes")},
    {TEXT("input"), &FRunSettings::InputDir, TEXT("classes/preprocessor")},
};

// The engine's main configuration: named by the host's "ini=" word, else the
// default file. Only a word that begins with "ini=" counts, so that a
// "makeini=" word does not name it; a quoted word keeps its blanks.
FString EngineConfigFile() {
  const FString& Line = appCmdLine();
  INT Start = 0;
  for (INT I = 0; I <= Line.Len(); ++I) {
    if (I < Line.Len() && Line[I] != u' ') continue;
    FString Word = Line.Mid(Start, I - Start);
    Start = I + 1;
    if (Word.Len() >= 2 && Word[0] == u'"' && Word[Word.Len() - 1] == u'"') {
      if (Word.Mid(1, 4) == TEXT("ini=")) return Word.Mid(5, Word.Len() - 6);
      continue;
    }
    FString File;
    if (Word.Left(4) == TEXT("ini=") && Parse(*Word, TEXT("ini="), File)) return File;
  }
  return GConfigFile;
}

// The engine version that the engine configuration records ("FirstRun").
INT EngineConfigVersion() {
  INT Version = DefaultEngineVersion;
  GConfig->GetInt(TEXT("FirstRun"), TEXT("FirstRun"), Version, EngineConfigFile());
  return Version;
}

// The entries of the first "namespace" section as global namespaces, each
// defined at its line of the project file.
void AddProjectNamespaces(const FConfigCacheIni::FFile* Config, FRunSettings& Settings) {
  if (!Config) return;
  for (const FConfigCacheIni::FSection& Section : Config->Sections) {
    if (Section.Name != NamespaceSection) continue;
    for (const FConfigCacheIni::FLine& Line : Section.Lines)
      if (Line.Entry >= 0)
        AddNamespaceGlobal(Section.Entries[Line.Entry].first, Section.Entries[Line.Entry].second,
                           Settings.GlobalNamespaces, SDefinitionPlace::InProjectFile(Settings.ProjectParam, Line.Number));
    return;
  }
}

// True when Key is one of the tables' keys.
template <class FTable, size_t N>
bool InTable(const FString& Key, const FTable (&Table)[N]) {
  for (const FTable& Row : Table)
    if (Key == Row.Key) return true;
  return false;
}

}  // namespace

bool UParse::IsProjectFileSection(const FString& Name) {
  // Names compare ignoring letter case, as the reader looks them up.
  for (const TCHAR* Section : {ProjectSection, GlobalsSection, NamespaceSection, FunctionsSection})
    if (Name == Section) return true;
  return false;
}

namespace {

// True for a key of "project" that is read as a boolean.
bool IsBoolKey(const FString& Key) {
  for (const TCHAR* Single : {PackageKey, StrictKey, ClearOutputKey})
    if (Key == Single) return true;
  return InTable(Key, SettingsBeforeOffset) || InTable(Key, SettingsAfterOffset);
}

// A boolean value that is read as false without saying so: neither true nor
// false (any letter case), 0 nor 1, and no text that reads as true.
bool IsUnclearBool(const FString& Value) {
  return !FConfigCacheIni::ParseBool(Value) && Value != TEXT("false") && !Value.Exact(u"0");
}

}  // namespace

TArray<FString> UParse::ProjectKeys() {
  TArray<FString> Keys;
  for (const TCHAR* Single : {PathKey, PackageKey, NativeOffsetKey, StrictKey, ClearOutputKey}) Keys.push_back(Single);
  for (const FBoolKey& Row : SettingsBeforeOffset) Keys.push_back(Row.Key);
  for (const FBoolKey& Row : SettingsAfterOffset) Keys.push_back(Row.Key);
  for (const FTextKey& Row : TextSettings) Keys.push_back(Row.Key);
  return Keys;
}

bool UParse::IsProjectKey(const FString& Key) {
  for (const TCHAR* Single : {PathKey, PackageKey, NativeOffsetKey, StrictKey, ClearOutputKey})
    if (Key == Single) return true;
  return InTable(Key, SettingsBeforeOffset) || InTable(Key, SettingsAfterOffset) || InTable(Key, TextSettings);
}

INT UParse::ReadProjectFile() {
  guard(UParse::ReadProjectFile);
  // "\" separates folders on every system.
  const FString File = ConvertSlash(Settings.ProjectParam);
  Settings.bProjectFile = 1;
  RunLog().Logf(TEXT(" Using project definition: %s"), Settings.ProjectParam);
  const FString Shown = DisplaySeparators(Settings.ProjectParam, appPathSeparator());
  if (!ProjectConfig->Find(File)) {
    RecordRunFault(TEXT(" Project file not readable!"));
    // The reader keeps no reason: the file is read once more for it.
    FString Unread;
    const FStatus Read = appLoadFileToString(Unread, FConfigCacheIni::NormalizeName(File));
    ReportError(Shown, 1, FString::Printf(TEXT("project file not readable: %s"),
                                          Read ? FString(TEXT("not a project file")) : Read.Reason()));
    return 0;
  }
  CheckProjectFile();

  ProjectConfig->GetBool(ProjectSection, PackageKey, Settings.bIsPackage, File);
  FString Path;
  // An empty path would make the root folder the project.
  if (!ProjectConfig->GetString(ProjectSection, PathKey, Path, File) || Path.IsEmpty()) {
    RecordRunFault(TEXT(" Project directory not specified!"));
    ReportError(Shown, 1, TEXT("no path= in [project]"));
    return 0;
  }
  Settings.ProjectPath = Settings.bIsPackage ? FString(TEXT("../")) + Path : Path;
  RunLog().Logf(TEXT(" Using project directory: %s"), Settings.ProjectPath);

  for (const FBoolKey& Setting : SettingsBeforeOffset) ProjectConfig->GetBool(ProjectSection, Setting.Key, Settings.*Setting.Flag, File);
  ProjectConfig->GetInt(ProjectSection, NativeOffsetKey, NativeOffset, File);
  for (const FBoolKey& Setting : SettingsAfterOffset) ProjectConfig->GetBool(ProjectSection, Setting.Key, Settings.*Setting.Flag, File);
  if (Settings.bIniVersion) Settings.EngineVersionText = FString::Printf(TEXT("%i"), EngineConfigVersion());

  for (const FTextKey& Setting : TextSettings) {
    FString Value = Setting.Default;
    ProjectConfig->GetString(ProjectSection, Setting.Key, Value, File);
    Settings.*Setting.Member = Value;
  }

  ProjectConfig->GetBool(ProjectSection, StrictKey, Settings.bStrict, File);
  INT bClearOutput = 0;
  ProjectConfig->GetBool(ProjectSection, ClearOutputKey, bClearOutput, File);
  // Refused before the output is cleared: with one folder that would delete the sources.
  if (!FoldersDiffer()) return 0;
  if (bClearOutput) ClearOutput();

  AddProjectGlobals();
  AddProjectNamespaces(ProjectConfig->GetFile(File), Settings);
  AddProjectFunctions();
  return 1;
  unguard;
}

void UParse::AddProjectGlobals() {
  guard(UParse::AddProjectGlobals);
  const FConfigCacheIni::FFile* Config = ProjectConfig->GetFile(ConvertSlash(Settings.ProjectParam));
  if (!Config) return;
  for (const FConfigCacheIni::FSection& Section : Config->Sections) {
    if (Section.Name != GlobalsSection) continue;
    // A bare name is defined with "null", as on the command line.
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      const SDefinitionPlace Place = SDefinitionPlace::InProjectFile(Settings.ProjectParam, Line.Number);
      if (Line.Entry < 0)
        AddLocalVar(Line.Word, TEXT("null"), Settings.GlobalVariables, Place);
      else
        AddLocalVar(Section.Entries[Line.Entry].first, Section.Entries[Line.Entry].second, Settings.GlobalVariables, Place);
    }
  }
  unguard;
}

void UParse::AddProjectFunctions() {
  guard(UParse::AddProjectFunctions);
  const FConfigCacheIni::FFile* Config = ProjectConfig->GetFile(ConvertSlash(Settings.ProjectParam));
  if (!Config) return;
  for (const FConfigCacheIni::FSection& Section : Config->Sections) {
    if (Section.Name != FunctionsSection) continue;
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      // Entries after the table is full are passed over.
      if (Settings.NumFunctions >= MaxFunctions) return;
      if (Line.Entry < 0) continue;
      const FConfigCacheIni::FEntry& Entry = Section.Entries[Line.Entry];
      AddFunction(Entry.first, Entry.second, Line.Number);
    }
  }
  unguard;
}

INT UParse::AddFunction(const FString& Declaration, const FString& Body, INT Line) {
  guard(UParse::AddFunction);
  if (Settings.NumFunctions >= MaxFunctions) return 0;
  SFunction Record;
  const SFunctionDeclaration Read = ParseFunctionDeclaration(Declaration, Body, Record);
  if (Read.Result == EFunctionDeclaration::TooManyParams)
    RunLog().Logf(TEXT(" Function %s has more than %i parameters, ignored."), Declaration, MaxFunctionParams);
  if (Read.Result != EFunctionDeclaration::Accepted) {
    // A call of it would otherwise stay in the output without a word.
    ReportWarning(DisplaySeparators(Settings.ProjectParam, appPathSeparator()), Line, Read.Message);
    return 0;
  }
  Record.Place = SDefinitionPlace::InProjectFile(Settings.ProjectParam, Line);
  Settings.Functions[Settings.NumFunctions++] = std::move(Record);
  return 1;
  unguard;
}

// The project file's names checked against those the reader knows: a
// misspelled key ("clen=true", "ouput=Classes") or section would otherwise
// leave its setting at the default without a word. Each unknown name is a
// warning at its line of the project file, shown as the user typed the
// "project=" path, with the separators of the system.
void UParse::CheckProjectFile() {
  guard(UParse::CheckProjectFile);
  const FConfigCacheIni::FFile* File = ProjectConfig->GetFile(ConvertSlash(Settings.ProjectParam));
  if (!File) return;
  const FString Shown = DisplaySeparators(Settings.ProjectParam, appPathSeparator());
  for (const FConfigCacheIni::FSection& Section : File->Sections) {
    if (!IsProjectFileSection(Section.Name)) {
      ReportWarning(Shown, Section.Line, FString::Printf(TEXT("unknown section [%s]"), Section.Name));
      continue;
    }
    if (Section.Name != TEXT("project")) continue;
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      const FString& Key = Line.Entry >= 0 ? Section.Entries[Line.Entry].first : Line.Word;
      if (!IsProjectKey(Key)) {
        ReportWarning(Shown, Line.Number, FString::Printf(TEXT("unknown key %s in [project]"), Key));
        continue;
      }
      // "yes" or "on" would switch nothing on without a word.
      const FString& Value = Line.Entry >= 0 ? Section.Entries[Line.Entry].second : FString();
      if (Line.Entry >= 0 && IsBoolKey(Key) && IsUnclearBool(Value))
        ReportWarning(Shown, Line.Number,
                      FString::Printf(TEXT("%s=%s is read as false: write true or false"), Key, Value));
    }
  }
  unguard;
}
