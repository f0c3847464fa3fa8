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
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "core/compiler_output.h"
#include "core/edit_packages.h"
#include "core/package_rebuild.h"
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/deferred_file_manager.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/interrupt.h"
#include "platform/path_style.h"
#include "text/class_name.h"
#include "text/display_path.h"
#include "text/editor_lines.h"
#include "text/lines.h"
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
  // (On Windows the console handler's thread and the saver's file tracking
  // do not yet go together with a cooperative stop: there an interrupt
  // still ends the run at once, as before.)
#ifndef _WIN32
  FInterruptScope Interrupts;
#endif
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

namespace {

// The text the run keeps waiting before a save: a few small files, so that
// the memory of a run stays that of the file being processed.
constexpr size_t MaxQueuedSaveChars = size_t(1) << 20;

// Saves run on a thread of their own; the benchmark sets
// VELLICOR_SAVE_IN_LINE=1 to measure the same run with every save in line.
FDeferredFileManager::ESaving SavingOfThisRun() {
  const char* InLine = std::getenv("VELLICOR_SAVE_IN_LINE");
  return InLine && InLine[0] == '1' ? FDeferredFileManager::ESaving::InLine : FDeferredFileManager::ESaving::OnSaver;
}

}  // namespace

// One file between its pass and its settled save, in file order. Its report
// is printed once every file before it is settled; its save is settled
// after that, so the log reads as if each file were saved before the next
// one began.
struct UParse::FFileOnItsWay {
  FString Name;            // the file name, as listed
  FString Target;          // the output path
  FReport Report;          // what the file's work has to say
  bool bPrinted = false;   // the report is out
  bool bParsed = false;    // the pass made the output (else it is a copy)
  FSaveTicket Save;        // none for a file that is not saved
  FOutputLineMap Lines;    // where the output's lines came from, stamped with its text
};

bool UParse::ProcessFiles(const FString& InputFolder, const FString& OutputFolder) {
  const TArray<FString> Names = GFileManager->FindFiles(AddSlashes(Settings.ProjectPath, Settings.InputDir + TEXT("*.uc")));
  FilesFound = static_cast<INT>(Names.size());
  OutputPaths.clear();
  for (const FString& Name : Names) OutputPaths.push_back(OutputFolder + Name);
  GWarn->Log(Separator);
  appRemoveLeftoverTemporaries(OutputFolder);
  EmbedCache = FEmbedCache();
  // The run reads and saves through one file manager that saves on a thread
  // of its own: a read of a file that an earlier save is still writing waits
  // for it, so the passes find what the files before them wrote.
  FDeferredFileManager Files(*GFileManager, MaxQueuedSaveChars, SavingOfThisRun());
  std::deque<FFileOnItsWay> OnItsWay;
  // However the loop ends (a failure included), every file it took is
  // settled and printed.
  struct FSettleOnExit {
    UParse& Parse;
    FDeferredFileManager& Files;
    std::deque<FFileOnItsWay>& OnItsWay;
    ~FSettleOnExit() {
      try {
        Parse.PrintSettled(Files, OnItsWay, true);
      } catch (...) {
      }
    }
  } SettleOnExit{*this, Files, OnItsWay};
  bool bGoesOn = true;
  for (size_t I = Names.size(); I-- > 0 && bGoesOn;) {
    bGoesOn = ProcessFile(Files, Names[I], InputFolder, OutputFolder, OnItsWay) != EPassEnd::RunStopped;
    PrintSettled(Files, OnItsWay, false);
    if (appInterruptRequested()) {
      // The save under way finishes; the saves not yet begun are given up.
      bInterrupted = 1;
      Files.DropQueued();
      break;
    }
  }
  PrintSettled(Files, OnItsWay, true);
  // The map describes the outputs once they are all saved.
  SaveRunLineMap();
  return bGoesOn && !bInterrupted;
}

void UParse::PrintSettled(FDeferredFileManager& Files, std::deque<FFileOnItsWay>& OnItsWay, bool bWait) {
  while (!OnItsWay.empty()) {
    FFileOnItsWay& File = OnItsWay.front();
    if (!File.bPrinted) {
      File.bPrinted = true;
      PrintReport(File.Report);
    }
    if (File.Save.IsValid()) {
      if (!bWait && !Files.IsDone(File.Save)) return;
      FinishSave(File, Files.Take(File.Save));
    }
    OnItsWay.pop_front();
  }
}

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
      RunLog().Log(Entry.Line);
  }
}

EPassEnd UParse::ProcessFile(FDeferredFileManager& Files, const FString& Name, const FString& InputFolder,
                             const FString& OutputFolder, std::deque<FFileOnItsWay>& OnItsWay) {
  guard(UParse::ProcessFile);
  OnItsWay.emplace_back();
  FFileOnItsWay& File = OnItsWay.back();
  File.Name = Name;
  File.Target = OutputFolder + Name;
  const FString Path = InputFolder + Name;
  FString Text;
  FTextForm Form;
  ELineEnd LineEnd = ELineEnd::CrLf;
  // One load serves the class name and the pass; it brings the lines into
  // the pass's "\r\n" form in the copy that decoding makes anyway.
  if (!appLoadFileToCrLf(Files, Text, Path, Form, LineEnd)) {
    File.Report.Log(FString::Printf(TEXT("Error loading file %s"), ShownPath(Path)));
    ++RunFaults;
    return EPassEnd::FileFailed;
  }

  File.bParsed = IsMarkedForPass(Text, Settings);
  FString Result;
  if (File.bParsed) {
    File.Report.Logf(TEXT("Parsing file: %s"), Name);
    // The loaded text goes into the pass, so only the result stays in memory.
    FPassInput Input = MakePassInput(Name, std::move(Text), Form, NativeOffset);
    Input.bCrLf = true;
    Input.LineEnd = LineEnd;
    FPassResult Pass = RunPass(std::move(Input), Files);
    File.Report.Append(std::move(Pass.Report));
    NativeOffset = Pass.NativeEnd;
    ++FilesParsed;
    if (Pass.End != EPassEnd::Finished) {
      ++RunFaults;
      return Pass.End;
    }
    Result = std::move(Pass.Text);
    File.Lines = std::move(Pass.Lines);
  } else {
    // A copy keeps its line ends as they were.
    RestoreLineEnds(Text, LineEnd);
    Result = std::move(Text);
  }
  // Lines the pass did not map (every line of a copied file) map line for
  // line to the input file; the map holds for the text saved.
  if (File.Lines.IsEmpty()) File.Lines.AppendLines(Settings.InputDir + Name, 1, CountEditorLines(Result.Raw()));
  File.Lines.StampText(Result.Raw());
  // The result is as large as the source: it goes as soon as it is saved.
  File.Save = Files.SaveText(File.Target, std::move(Result), Form, true);
  return EPassEnd::Finished;
  unguard;
}

void UParse::FinishSave(FFileOnItsWay& File, const FSaveResult& Saved) {
  guard(UParse::FinishSave);
  if (Saved.Outcome != ESaveOutcome::NotSaved) MapOutput(File.Name, std::move(File.Lines));
  FilesWritten += Saved.Outcome == ESaveOutcome::Written;
  FilesUnchanged += Saved.Outcome == ESaveOutcome::Unchanged;
  if (Saved.Outcome == ESaveOutcome::NotSaved) {
    RecordRunFault(FString::Printf(TEXT("...can not save file: %s"), File.Name));
    // Where and why, at the source the user edits.
    ReportError(DisplayPath(Settings.ProjectPath, Settings.InputDir + File.Name, appPathSeparator()), 1,
                FString::Printf(TEXT("can not save %s: %s"), ShownPath(File.Target), Saved.Status.Reason()));
    return;
  }
  if (Settings.bDebug) {
    if (File.bParsed)
      GWarn->Logf(TEXT("...saving parsed file: %s"), File.Name);
    else
      GWarn->Logf(TEXT("Saving unparsed file: %s"), File.Name);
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
