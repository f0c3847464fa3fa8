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
FString FolderForm(const FString& Path) { return IsDir(ConvertSlash(Path)); }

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
  if (!Parse(*Parms, TEXT("project="), ProjectParam)) {
    PrintHelpFile();
    if (!AsksOnlyForUsage(Parms)) bUsageError = 1;
    return false;
  }
  if (ProjectParam.InStr(TEXT(".upc")) != -1) {
    if (!ReadProjectFile()) return false;
  } else {
    // An empty value would make the root folder the project.
    if (ProjectParam.IsEmpty()) {
      RecordRunFault(TEXT(" Project directory not specified!"));
      return false;
    }
    if (HasWord(Parms, TEXT("-bIsPackage"))) bIsPackage = 1;
    GWarn->Logf(TEXT(" Using project directory: %s"), ProjectParam);
    ProjectPath = bIsPackage ? FString(TEXT("../")) + ProjectParam : ProjectParam;
  }

  if (HasWord(Parms, TEXT("-normalizeeol"))) bNormalizeEOL = 1;
  if (HasWord(Parms, TEXT("-strict"))) bStrict = 1;
  if (!bProjectFile) ScanOptions(Parms);
  if (HasWord(Parms, TEXT("-forcemake"))) {
    GWarn->Log(TEXT(" Forced UCC make"));
    bMake = 1;
  }
  return true;
}

void UParse::ReportSettings() {
  // The folders as they were given.
  GWarn->Logf(TEXT(" Debug mode: %s"), OnOff(bDebug));
  GWarn->Logf(TEXT(" Clean code: %s"), OnOff(bClean));
  GWarn->Logf(TEXT(" Print globals: %s"), OnOff(bPrintGlobals));
  GWarn->Logf(TEXT(" Input: %s"), InputDir);
  GWarn->Logf(TEXT(" Output: %s"), OutputDir);

  if (bPrintGlobals) {
    ListingHeading(TEXT(" Globals:"));
    PrintGlobals();
  }
  if (bPrintNamespace) {
    ListingHeading(TEXT(" Global namespaces:"));
    PrintNamespace();
  }
  if (bPrintFunctions && NumFunctions > 0) {
    ListingHeading(TEXT(" Global functions:"));
    PrintMacros();
  }
}

bool UParse::PrepareFolders(FString& InputFolder, FString& OutputFolder) {
  ProjectPath = FolderForm(ProjectPath);
  InputDir = FolderForm(InputDir);
  OutputDir = FolderForm(OutputDir);
  // "../Name/" names the package; any other path leaves PackageName as it is.
  FStringAdvExtract(ProjectPath, TEXT("../"), TEXT("/"), PackageName, TEXT("/"));
  InputFolder = AddSlashes(ProjectPath, InputDir);
  OutputFolder = AddSlashes(ProjectPath, OutputDir);
  if (!FoldersDiffer()) return false;
  // A mistyped project or folder would otherwise pass as an empty project;
  // the run goes on and finds no files.
  if (!GFileManager->IsDirectory(InputFolder))
    RecordRunFault(FString::Printf(TEXT(" Input folder not found: %s"), InputFolder));
  else if (!GFileManager->CanList(InputFolder))
    RecordRunFault(FString::Printf(TEXT(" Input folder not readable: %s"), InputFolder));
  return true;
}

bool UParse::ProcessFiles(const FString& InputFolder, const FString& OutputFolder) {
  const TArray<FString> Names = GFileManager->FindFiles(AddSlashes(ProjectPath, InputDir + TEXT("*.uc")));
  FilesFound = static_cast<INT>(Names.size());
  GWarn->Log(Separator);
  appRemoveLeftoverTemporaries(OutputFolder);
  EmbeddedCopies.clear();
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

void UParse::SettleSavesBeforeReading(const FString& Path) {
  if (Saves) Saves->SettleBeforeReading(Path);
}

void UParse::SettleSaves() {
  if (Saves) Saves->SettleAll();
}

void UParse::RecordRunFault(const FString& Message) {
  if (!Message.IsEmpty()) GWarn->Log(Message);
  ++RunFaults;
}

EPassEnd UParse::ProcessFile(const FString& Name, const FString& InputFolder, const FString& OutputFolder) {
  guard(UParse::ProcessFile);
  FileName = Name;
  OutputLines = FOutputLineMap();
  const FString Path = InputFolder + Name;
  FString Text;
  FTextForm Form;
  // One load serves the class name and the pass.
  const FInputReads::ERead Ahead = Inputs ? Inputs->TakeNext(Path, Text, Form) : FInputReads::ERead::NotAhead;
  const bool bLoaded = Ahead == FInputReads::ERead::Loaded ||
                       (Ahead == FInputReads::ERead::NotAhead && appLoadFileToString(Text, Path, &Form));
  if (!bLoaded) {
    ClassName = TEXT("xx");
    RecordRunFault(FString::Printf(TEXT("Error loading file %s"), Path));
    return EPassEnd::FileFailed;
  }
  ClassName = ClassNameOfText(Text);
  bWideText = Form.Encoding == ETextEncoding::Utf16LE || Form.Encoding == ETextEncoding::Utf16BE;

  INT bParsed = 0;
  INT bFileError = 0;
  INT bStopAll = 0;
  FString Result;
  if (Text.InStr(TEXT("`process")) != -1 || bForce) {
    GWarn->Logf(TEXT("Parsing file: %s"), Name);
    // The loaded text goes into the pass, so only the result stays in memory.
    Result = ParseSource(std::move(Text), bFileError, bStopAll);
    ++FilesParsed;
    bParsed = 1;
    if (bStopAll) {
      RecordRunFault(FString());
      return EPassEnd::RunStopped;
    }
  } else {
    Result = std::move(Text);
  }
  Text = FString();

  if (bFileError) {
    RecordRunFault(FString());
    return EPassEnd::FileFailed;
  }
  auto Save = std::make_unique<FPendingSave>();
  Save->Name = Name;
  Save->Target = OutputFolder + Name;
  // The result is as large as the source: it goes as soon as it is saved.
  Save->Result = std::move(Result);
  Save->Form = Form;
  Save->Lines = std::move(OutputLines);
  OutputLines = FOutputLineMap();
  Save->bParsed = bParsed != 0;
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
  if (bDebug) {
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

  if (!bMake) return;
  FString Params = TEXT(" make -silent");
  // A project path with blanks must still reach the compiler as one word.
  if (MakeIni != TEXT("none"))
    Params += FString(TEXT(" ")) + appJoinWords({FString(TEXT("ini=")) + ProjectPath + ConvertSlash(MakeIni)});
  GWarn->Log(Separator);
  // "Executing: %s" names the program as it starts; its output comes
  // through with the locations moved to the sources.
  const FCompilerOutputMapper Mapper(LineMap, appPathSeparator());
  FCompilerConsole Console(&Mapper);
  FString Error;
  const int Status = appLaunchURL(CompilerProgram, *Params, Error, &Console);
  if (!Console.HasStarted()) GWarn->Logf(TEXT("Executing: %s"), CompilerProgram);
  if (Status == -1)
    RecordRunFault(FString::Printf(TEXT("Can not execute: %s"), CompilerProgram));
  else if (Status != 0)
    RecordRunFault(FString::Printf(TEXT("Compiler exited with status %i."), Status));
  unguard;
}

INT UParse::FoldersDiffer() {
  guard(UParse::FoldersDiffer);
  const FString Project = FolderForm(ProjectPath);
  const FString InputFolder = AddSlashes(Project, FolderForm(InputDir));
  const FString OutputFolder = AddSlashes(Project, FolderForm(OutputDir));
  if (InputFolder != OutputFolder && !GFileManager->SameDirectory(InputFolder, OutputFolder)) return 1;
  RecordRunFault(FString::Printf(TEXT(" Input and output folders are the same: %s"), OutputFolder));
  return 0;
  unguard;
}

void UParse::ClearOutput() {
  guard(UParse::ClearOutput);
  // The members keep their values; the run brings them into this form later.
  const FString Prefix = AddSlashes(FolderForm(ProjectPath), FolderForm(OutputDir) + TEXT("/"));
  const FString Pattern = Prefix + TEXT("*.uc");
  GWarn->Log(Separator);
  GWarn->Logf(TEXT(" Clearing output: %s"), Pattern);
  const TArray<FString> Names = GFileManager->FindFiles(Pattern);
  FilesFound = static_cast<INT>(Names.size());
  for (size_t I = Names.size(); I-- > 0;) {
    const FString Path = Prefix + Names[I];
    const bool bDeleted = GFileManager->Delete(Path).IsOk();
    GWarn->Logf(TEXT(" ...deleting file: %s"), Path);
    // A stale output left behind would go into the build unnoticed.
    if (!bDeleted) {
      RecordRunFault(FString::Printf(TEXT(" ...can not delete file: %s"), Path));
    }
  }
  GWarn->Log(Separator);
  unguard;
}
