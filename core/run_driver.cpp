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

#include "core/compiler_output.h"
#include "core/edit_packages.h"
#include "core/file_run.h"
#include "core/package_rebuild.h"
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/interrupt.h"
#include "platform/path_style.h"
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
  // An interrupt lets the run finish the save under way and say what it did
  // (the map of the outputs saved included) before it ends.
  FInterruptScope Interrupts;
  if (!SettleRun(Parms)) return 0;
  const INT NativeStart = NativeOffset;
  ReportSettings();
  FString InputFolder, OutputFolder;
  if (!PrepareFolders(InputFolder, OutputFolder)) return 0;
  if (ProcessFiles(InputFolder, OutputFolder)) FinishRun(NativeStart);
  if (bInterrupted || appInterruptRequested()) {
    bInterrupted = 1;
    appEndInterrupted();
  }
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
  EmbedCache.Clear();
  bool bGoesOn = true;
  {
    // Every file it took is settled and printed before the map is saved.
    FFileRun FileRun(*this, InputFolder, OutputFolder);
    bGoesOn = FileRun.ProcessFiles(Names);
  }
  SaveRunLineMap();
  return bGoesOn;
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
