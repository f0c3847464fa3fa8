// The run: from the parameter text to the statistics and the compiler launch.
//
// A run settles the project (project file or directory) and the settings,
// reports them, lists "*.uc" in the input folder and takes the files from the
// last entry of the listing to the first: each is loaded once, run through the
// source pass when it carries the "`process" marker (or every file when
// forced) and saved under its name into the output folder in the encoding it
// was loaded in. Faults (unusable project, load and save failures, files left
// unsaved, a stopped run, a failed launch) are recorded for the exit status;
// Main itself always returns 0.
#include <utility>
#include <vector>

#include "core/compiler_output.h"
#include "core/edit_packages.h"
#include "core/package_rebuild.h"
#include "core/input_reads.h"
#include "core/output_saves.h"
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/class_name.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

const TCHAR* const Separator = TEXT("------------------------------------------");
const TCHAR* const CompilerProgram = TEXT("ucc.exe");

bool HasWord(const FString& Parms, const TCHAR* Option) { return appStrfind(*Parms, Option) != nullptr; }

const TCHAR* OnOff(INT Flag) { return Flag ? TEXT("on") : TEXT("off"); }

// A folder in its working form: "/" separators and a trailing "/".
FString FolderForm(const FString& Path) { return WithTrailingSlash(ConvertSlash(Path)); }

// The separator, the title of a listing and an empty line.
void ListingHeading(const TCHAR* Title) {
  GWarn->Log(Separator);
  GWarn->Log(Title);
  GWarn->Log(TEXT(""));
}

}  // namespace

INT UParse::Main(const FString& Parms) {
  guard(UParse::Main);
  if (!SettleRun(Parms)) return 0;
  const INT NativeStart = NativeOffset;
  ReportSettings();
  FString InputFolder, OutputFolder;
  if (!PrepareFolders(InputFolder, OutputFolder)) return 0;
  if (!ProcessFiles(InputFolder, OutputFolder)) return 0;
  FinishRun(NativeStart);
  return 0;
  unguard;
}

// The helpers of Main carry no guard frame of their own: a failure in a
// file is traced through ProcessFile straight to Main.

bool UParse::SettleRun(const FString& Parms) {
  if (!Parse(*Parms, TEXT("project="), Settings.ProjectParam)) {
    PrintUsage(RunLog());
    if (!AsksOnlyForUsage(Parms)) bUsageError = 1;
    return false;
  }
  if (Settings.ProjectParam.InStr(TEXT(".upc")) != -1) {
    if (!ReadProjectFile()) return false;
  } else {
    // An empty value would make the root folder the project.
    if (Settings.ProjectParam.IsEmpty()) {
      RecordRunFault(TEXT(" Project directory not specified!"));
      return false;
    }
    if (HasWord(Parms, TEXT("-bIsPackage"))) Settings.bIsPackage = 1;
    GWarn->Logf(TEXT(" Using project directory: %s"), Settings.ProjectParam);
    Settings.ProjectPath = Settings.bIsPackage ? FString(TEXT("../")) + Settings.ProjectParam : Settings.ProjectParam;
  }

  if (HasWord(Parms, TEXT("-normalizeeol"))) Settings.bNormalizeEOL = 1;
  if (HasWord(Parms, TEXT("-strict"))) Settings.bStrict = 1;
  if (!Settings.bProjectFile) ScanOptions(Parms);
  if (HasWord(Parms, TEXT("-forcemake"))) {
    GWarn->Log(TEXT(" Forced UCC make"));
    Settings.bMake = 1;
  }
  return true;
}

void UParse::ReportSettings() {
  // The folders as they were given.
  GWarn->Logf(TEXT(" Debug mode: %s"), OnOff(Settings.bDebug));
  GWarn->Logf(TEXT(" Clean code: %s"), OnOff(Settings.bClean));
  GWarn->Logf(TEXT(" Print globals: %s"), OnOff(Settings.bPrintGlobals));
  GWarn->Logf(TEXT(" Input: %s"), Settings.InputDir);
  GWarn->Logf(TEXT(" Output: %s"), Settings.OutputDir);

  if (Settings.bPrintGlobals) {
    ListingHeading(TEXT(" Globals:"));
    PrintGlobals(Settings, *GWarn);
  }
  if (Settings.bPrintNamespace) {
    ListingHeading(TEXT(" Global namespaces:"));
    PrintNamespace(Settings, *GWarn);
  }
  if (Settings.bPrintFunctions && Settings.NumFunctions > 0) {
    ListingHeading(TEXT(" Global functions:"));
    PrintMacros(Settings, *GWarn);
  }
}

bool UParse::PrepareFolders(FString& InputFolder, FString& OutputFolder) {
  Settings.ProjectPath = FolderForm(Settings.ProjectPath);
  Settings.InputDir = FolderForm(Settings.InputDir);
  Settings.OutputDir = FolderForm(Settings.OutputDir);
  // "../Name/" names the package; any other path leaves Settings.PackageName as it is.
  FStringAdvExtract(Settings.ProjectPath, TEXT("../"), TEXT("/"), Settings.PackageName, TEXT("/"));
  InputFolder = AddSlashes(Settings.ProjectPath, Settings.InputDir);
  OutputFolder = AddSlashes(Settings.ProjectPath, Settings.OutputDir);
  if (!FoldersDiffer()) return false;
  // A mistyped project or folder would otherwise pass as an empty project;
  // the run goes on and finds no files.
  if (!GFileManager->IsDirectory(InputFolder))
    RecordRunFault(FString::Printf(TEXT(" Input folder not found: %s"), ShownPath(InputFolder)));
  else if (!GFileManager->CanList(InputFolder))
    RecordRunFault(FString::Printf(TEXT(" Input folder not readable: %s"), ShownPath(InputFolder)));
  return true;
}

bool UParse::ProcessFiles(const FString& InputFolder, const FString& OutputFolder) {
  const TArray<FString> Names = GFileManager->FindFiles(AddSlashes(Settings.ProjectPath, Settings.InputDir + TEXT("*.uc")));
  FilesFound = static_cast<INT>(Names.size());
  OutputPaths.clear();
  for (const FString& Name : Names) OutputPaths.push_back(OutputFolder + Name);
  GWarn->Log(Separator);
  appRemoveLeftoverTemporaries(OutputFolder);
  EmbedCache = FEmbedCache();
  // The saves and reads end with this function, however it ends: after a
  // failure the saves under way are settled as far as they can be, and
  // every line that was held is printed.
  struct FSavesEnd {
    UParse& Parse;
    ~FSavesEnd() {
      try {
        Parse.Saves->SettleAll();
      } catch (...) {
      }
      Parse.Saves.reset();
      Parse.Inputs.reset();
    }
  };
  Saves = std::make_unique<FOutputSaves>([this](FPendingSave& Save) { FinishSave(Save); });
  FSavesEnd End{*this};
  std::vector<FString> Order;
  for (size_t I = Names.size(); I-- > 0;) Order.push_back(InputFolder + Names[I]);
  Inputs = std::make_unique<FInputReads>(std::move(Order));
  bool bGoesOn = true;
  for (size_t I = Names.size(); I-- > 0 && bGoesOn;)
    bGoesOn = ProcessFile(Names[I], InputFolder, OutputFolder) != EPassEnd::RunStopped;
  // The map describes the outputs once they are all saved.
  Saves->SettleAll();
  SaveRunLineMap();
  return bGoesOn;
}

namespace {

// The run's file manager as the passes see it: a read, a stamp or a listing
// first settles the saves under way that it could meet, so a pass finds
// what the earlier files wrote.
class FSettlingFiles : public FFileManager {
 public:
  FSettlingFiles(FFileManager& InInner, FOutputSaves& InSaves) : Inner(InInner), Saves(InSaves) {}
  TArray<FString> FindFiles(const FString& Pattern) override {
    Saves.SettleAll();
    return Inner.FindFiles(Pattern);
  }
  bool ReadFile(const FString& Path, std::string& Bytes) override {
    Saves.SettleBeforeReading(Path);
    return Inner.ReadFile(Path, Bytes);
  }
  bool WriteFile(const FString& Path, std::string_view Bytes) override { return Inner.WriteFile(Path, Bytes); }
  bool WriteNewFile(const FString& Path, std::string_view Bytes) override { return Inner.WriteNewFile(Path, Bytes); }
  bool Rename(const FString& From, const FString& To) override { return Inner.Rename(From, To); }
  bool Delete(const FString& Path) override { return Inner.Delete(Path); }
  bool MakeDirectory(const FString& Path) override { return Inner.MakeDirectory(Path); }
  bool IsDirectory(const FString& Path) override { return Inner.IsDirectory(Path); }
  bool CanList(const FString& Folder) override { return Inner.CanList(Folder); }
  bool FileExists(const FString& Path) override {
    Saves.SettleBeforeReading(Path);
    return Inner.FileExists(Path);
  }
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override {
    Saves.SettleBeforeReading(Path);
    return Inner.FileStamp(Path, Stamp);
  }
  bool IsReadOnly(const FString& Path) override { return Inner.IsReadOnly(Path); }
  bool SameDirectory(const FString& A, const FString& B) override { return Inner.SameDirectory(A, B); }

 private:
  FFileManager& Inner;
  FOutputSaves& Saves;
};

}  // namespace

FPassResult UParse::RunPass(FPassInput Input, FFileManager& Files) {
  guard(UParse::RunPass);
  FSourcePass Pass(Settings, Files, *GClock, &EmbedCache);
  return Pass.Run(std::move(Input));
  unguard;
}

void UParse::PrintReport(const FReport& Report) {
  for (const FReportEntry& Entry : Report.Entries()) {
    if (Entry.bDiagnostic)
      Diagnostics.Report(Entry.Diagnostic, RunLog());
    else
      GWarn->Log(Entry.Line);
  }
}

EPassEnd UParse::ProcessFile(const FString& Name, const FString& InputFolder, const FString& OutputFolder) {
  guard(UParse::ProcessFile);
  const FString Path = InputFolder + Name;
  FString Text;
  FTextForm Form;
  // One load serves the class name and the pass.
  const FInputReads::ERead Ahead = Inputs ? Inputs->TakeNext(Path, Text, Form) : FInputReads::ERead::NotAhead;
  const bool bLoaded = Ahead == FInputReads::ERead::Loaded ||
                       (Ahead == FInputReads::ERead::NotAhead && appLoadFileToString(Text, Path, &Form));
  if (!bLoaded) {
    RecordRunFault(FString::Printf(TEXT("Error loading file %s"), ShownPath(Path)));
    return EPassEnd::FileFailed;
  }

  const bool bParsed = Text.InStr(TEXT("`process")) != -1 || Settings.bForce;
  auto Save = std::make_unique<FPendingSave>();
  if (bParsed) {
    GWarn->Logf(TEXT("Parsing file: %s"), Name);
    FPassInput Input;
    Input.FileName = Name;
    Input.ClassName = ClassNameOfText(Text);
    // The loaded text goes into the pass, so only the result stays in memory.
    Input.Text = std::move(Text);
    Input.Form = Form;
    Input.NativeStart = NativeOffset;
    FSettlingFiles Files(*GFileManager, *Saves);
    FPassResult Result = RunPass(std::move(Input), Files);
    PrintReport(Result.Report);
    NativeOffset = Result.NativeEnd;
    ++FilesParsed;
    if (Result.End != EPassEnd::Finished) {
      RecordRunFault(FString());
      return Result.End;
    }
    Save->Result = std::move(Result.Text);
    Save->Lines = std::move(Result.Lines);
  } else {
    Save->Result = std::move(Text);
  }
  Save->Name = Name;
  Save->Target = OutputFolder + Name;
  Save->Form = Form;
  Save->bParsed = bParsed;
  Saves->Submit(std::move(Save));
  return EPassEnd::Finished;
  unguard;
}

void UParse::FinishSave(FPendingSave& Save) {
  guard(UParse::FinishSave);
  if (Save.Failure) std::rethrow_exception(Save.Failure);
  const ESaveOutcome Saved = Save.Outcome;
  if (Saved != ESaveOutcome::NotSaved) MapOutput(Save.Name, Save.Result, std::move(Save.Lines));
  Save.Result = FString();
  FilesWritten += Saved == ESaveOutcome::Written;
  FilesUnchanged += Saved == ESaveOutcome::Unchanged;
  if (Saved == ESaveOutcome::NotSaved) {
    RecordRunFault(FString::Printf(TEXT("...can not save file: %s"), Save.Name));
    return;
  }
  if (Settings.bDebug) {
    if (Save.bParsed)
      GWarn->Logf(TEXT("...saving parsed file: %s"), Save.Name);
    else
      GWarn->Logf(TEXT("Saving unparsed file: %s"), Save.Name);
  }
  unguard;
}

void UParse::FinishRun(INT NativeStart) {
  guard(UParse::FinishRun);
  const float Elapsed = static_cast<float>(appSeconds() - StartTime);
  // The compiler leaves out a package that its configuration does not list:
  // said before the summary, which counts it.
  const FString Package = PackageNameOfFolder(Settings.ProjectPath);
  const FString MakeIniPath =
      Settings.MakeIni != TEXT("none") ? Settings.ProjectPath + ConvertSlash(Settings.MakeIni) : FString();
  if (Settings.bMake && !Package.IsEmpty()) {
    FReport MakeReport;
    CheckEditPackages(*GFileManager, ChooseMakeIni(*GFileManager, FString(), MakeIniPath), Package, MakeReport);
    PrintReport(MakeReport);
  }
  GWarn->Log(Separator);
  GWarn->Logf(TEXT("%i uc files found."), FilesFound);
  GWarn->Logf(TEXT("%i uc files parsed."), FilesParsed);
  // Every file of the listing is one of the three: a file that failed to
  // load or was left unsaved by the pass counts as not saved.
  GWarn->Logf(TEXT("%i written, %i unchanged, %i not saved."), FilesWritten, FilesUnchanged,
              FilesFound - FilesWritten - FilesUnchanged);
  PrintDiagnosticSummary();
  if (NativeOffset - NativeStart > 0) GWarn->Logf(TEXT("%i native functions."), NativeOffset - NativeStart);
  GWarn->Logf(TEXT("Execution time: %f seconds"), Elapsed);

  if (!Settings.bMake) return;
  FString Params = TEXT(" make -silent");
  // A project path with blanks must still reach the compiler as one word.
  if (Settings.MakeIni != TEXT("none"))
    Params += FString(TEXT(" ")) + appJoinWords({FString(TEXT("ini=")) + Settings.ProjectPath + ConvertSlash(Settings.MakeIni)});
  GWarn->Log(Separator);
  // "Executing: %s" names the program as it starts; its output comes
  // through with the locations moved to the sources.
  FMappedOutputCheck Check(LineMap, appPathSeparator(), *GFileManager, RunLog());
  const FCompilerOutputMapper Mapper(LineMap, appPathSeparator(), &Check);
  FCompilerConsole Console(&Mapper, RunLog());
  FString Error;
  // "ucc make" builds only a package whose file is missing: one that the
  // outputs have overtaken is set aside for the compile, and comes back
  // when no new one comes out.
  std::unique_ptr<FPackageRebuild> Rebuild;
  if (!Package.IsEmpty()) {
    Rebuild = std::make_unique<FPackageRebuild>(*GFileManager, FString(), Package, RunLog());
    Rebuild->Prepare(FilesWritten > 0, OutputPaths);
  }
  const int Status = appLaunchURL(CompilerProgram, *Params, Error, &Console);
  if (Rebuild) Rebuild->Finish(Status == 0);
  if (!Console.HasStarted()) GWarn->Logf(TEXT("Executing: %s"), CompilerProgram);
  if (Status == -1)
    RecordRunFault(FString::Printf(TEXT("Can not execute: %s"), GLauncher->MissingProgram(CompilerProgram)));
  else if (Status != 0)
    RecordRunFault(FString::Printf(TEXT("Compiler exited with status %i."), Status));
  unguard;
}

void UParse::PrintDiagnosticSummary() {
  guard(UParse::PrintDiagnosticSummary);
  if (Diagnostics.Errors() + Diagnostics.Warnings() == 0) return;
  RunLog().Logf(TEXT("%i error(s), %i warning(s)."), Diagnostics.Errors(), Diagnostics.Warnings());
  unguard;
}
