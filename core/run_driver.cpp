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

#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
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

}  // namespace

INT UParse::Main(const FString& Parms) {
  guard(UParse::Main);
  if (!Parse(*Parms, TEXT("project="), ProjectParam)) {
    PrintHelpFile();
    return 0;
  }

  if (ProjectParam.InStr(TEXT(".upc")) != -1) {
    if (!ReadProjectFile()) return 0;
  } else {
    // An empty value would make the root folder the project.
    if (ProjectParam.IsEmpty()) {
      GWarn->Log(TEXT(" Project directory not specified!"));
      ++RunFaults;
      return 0;
    }
    if (HasWord(Parms, TEXT("-bIsPackage"))) bIsPackage = 1;
    GWarn->Logf(TEXT(" Using project directory: %s"), ProjectParam);
    ProjectPath = bIsPackage ? FString(TEXT("../")) + ProjectParam : ProjectParam;
  }

  if (HasWord(Parms, TEXT("-normalizeeol"))) bNormalizeEOL = 1;
  if (!bProjectFile) ScanOptions(Parms);
  if (HasWord(Parms, TEXT("-forcemake"))) {
    GWarn->Log(TEXT(" Forced UCC make"));
    bMake = 1;
  }
  const INT NativeStart = NativeOffset;

  // Settings summary, with the folders as they were given.
  GWarn->Logf(TEXT(" Debug mode: %s"), OnOff(bDebug));
  GWarn->Logf(TEXT(" Clean code: %s"), OnOff(bClean));
  GWarn->Logf(TEXT(" Print globals: %s"), OnOff(bPrintGlobals));
  GWarn->Logf(TEXT(" Input: %s"), InputDir);
  GWarn->Logf(TEXT(" Output: %s"), OutputDir);

  if (bPrintGlobals) {
    GWarn->Log(Separator);
    GWarn->Log(TEXT(" Globals:"));
    GWarn->Log(TEXT(""));
    PrintGlobals();
  }
  if (bPrintNamespace) {
    GWarn->Log(Separator);
    GWarn->Log(TEXT(" Global namespaces:"));
    GWarn->Log(TEXT(""));
    PrintNamespace();
  }
  if (bPrintFunctions && NumFunctions > 0) {
    GWarn->Log(Separator);
    GWarn->Log(TEXT(" Global functions:"));
    GWarn->Log(TEXT(""));
    PrintMacros();
  }

  ProjectPath = FolderForm(ProjectPath);
  InputDir = FolderForm(InputDir);
  OutputDir = FolderForm(OutputDir);
  // "../Name/" names the package; any other path leaves PackageName as it is.
  FStringAdvExtract(ProjectPath, TEXT("../"), TEXT("/"), PackageName, TEXT("/"));
  const FString InputFolder = AddSlashes(ProjectPath, InputDir);
  const FString OutputFolder = AddSlashes(ProjectPath, OutputDir);
  if (!FoldersDiffer()) return 0;
  // A mistyped project or folder would otherwise pass as an empty project.
  if (!GFileManager->IsDirectory(InputFolder)) {
    GWarn->Logf(TEXT(" Input folder not found: %s"), InputFolder);
    ++RunFaults;
  } else if (!GFileManager->CanList(InputFolder)) {
    GWarn->Logf(TEXT(" Input folder not readable: %s"), InputFolder);
    ++RunFaults;
  }

  const TArray<FString> Names = GFileManager->FindFiles(AddSlashes(ProjectPath, InputDir + TEXT("*.uc")));
  FilesFound = static_cast<INT>(Names.size());
  GWarn->Log(Separator);

  appRemoveLeftoverTemporaries(OutputFolder);
  for (size_t I = Names.size(); I-- > 0;) {
    if (!ProcessFile(Names[I], InputFolder, OutputFolder)) return 0;
  }
  FinishRun(NativeStart);
  return 0;
  unguard;
}

INT UParse::ProcessFile(const FString& Name, const FString& InputFolder, const FString& OutputFolder) {
  guard(UParse::ProcessFile);
  FileName = Name;
  const FString Path = InputFolder + Name;
  FString Text;
  FTextForm Form;
  // One load serves the class name and the pass.
  if (!appLoadFileToString(Text, Path, &Form)) {
    ClassName = TEXT("xx");
    GWarn->Logf(TEXT("Error loading file %s"), Path);
    ++RunFaults;
    return 1;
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
      ++RunFaults;
      return 0;
    }
  } else {
    Result = std::move(Text);
  }
  Text = FString();

  if (bFileError) {
    ++RunFaults;
    return 1;
  }
  const ESaveOutcome Saved = appSaveTextFile(Result, OutputFolder + Name, &Form);
  // The result is as large as the source: it goes as soon as it is saved.
  Result = FString();
  FilesWritten += Saved == ESaveOutcome::Written;
  FilesUnchanged += Saved == ESaveOutcome::Unchanged;
  if (Saved == ESaveOutcome::NotSaved) {
    GWarn->Logf(TEXT("...can not save file: %s"), Name);
    ++RunFaults;
    return 1;
  }
  if (bDebug) {
    if (bParsed)
      GWarn->Logf(TEXT("...saving parsed file: %s"), Name);
    else
      GWarn->Logf(TEXT("Saving unparsed file: %s"), Name);
  }
  return 1;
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
  if (NativeOffset - NativeStart > 0) GWarn->Logf(TEXT("%i native functions."), NativeOffset - NativeStart);
  GWarn->Logf(TEXT("Execution time: %f seconds"), Elapsed);

  if (!bMake) return;
  FString Params = TEXT(" make -silent");
  if (MakeIni != TEXT("none")) Params += FString(TEXT(" ini=")) + ProjectPath + MakeIni;
  GWarn->Log(Separator);
  GWarn->Logf(TEXT("Executing: %s"), CompilerProgram);
  FString Error;
  const int Status = appLaunchURL(CompilerProgram, *Params, Error);
  if (Status == -1) {
    GWarn->Logf(TEXT("Can not execute: %s"), CompilerProgram);
    ++RunFaults;
  } else if (Status != 0) {
    ++RunFaults;
  }
  unguard;
}

INT UParse::FoldersDiffer() {
  guard(UParse::FoldersDiffer);
  const FString Project = FolderForm(ProjectPath);
  const FString InputFolder = AddSlashes(Project, FolderForm(InputDir));
  const FString OutputFolder = AddSlashes(Project, FolderForm(OutputDir));
  if (InputFolder != OutputFolder && !GFileManager->SameDirectory(InputFolder, OutputFolder)) return 1;
  GWarn->Logf(TEXT(" Input and output folders are the same: %s"), OutputFolder);
  ++RunFaults;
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
    const bool bDeleted = GFileManager->Delete(Path);
    GWarn->Logf(TEXT(" ...deleting file: %s"), Path);
    // A stale output left behind would go into the build unnoticed.
    if (!bDeleted) {
      GWarn->Logf(TEXT(" ...can not delete file: %s"), Path);
      ++RunFaults;
    }
  }
  GWarn->Log(Separator);
  unguard;
}
