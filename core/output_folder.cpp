// The output folder before the files are processed: refused when it is the
// input folder (processing in place would overwrite the sources), and
// cleared of its classes when the project asks for it.
#include "core/parse.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

const TCHAR* const Separator = TEXT("------------------------------------------");

// A folder in its working form: "/" separators and a trailing "/".
FString FolderForm(const FString& Path) { return WithTrailingSlash(ConvertSlash(Path)); }

}  // namespace

INT UParse::FoldersDiffer() {
  guard(UParse::FoldersDiffer);
  const FString Project = FolderForm(Settings.ProjectPath);
  const FString InputFolder = AddSlashes(Project, FolderForm(Settings.InputDir));
  const FString OutputFolder = AddSlashes(Project, FolderForm(Settings.OutputDir));
  if (InputFolder != OutputFolder && !GFileManager->SameDirectory(InputFolder, OutputFolder)) return 1;
  RecordRunFault(FString::Printf(TEXT(" Input and output folders are the same: %s"), ShownPath(OutputFolder)));
  return 0;
  unguard;
}

void UParse::ClearOutput() {
  guard(UParse::ClearOutput);
  // The members keep their values; the run brings them into this form later.
  const FString Prefix = AddSlashes(FolderForm(Settings.ProjectPath), FolderForm(Settings.OutputDir) + TEXT("/"));
  const FString Pattern = Prefix + TEXT("*.uc");
  RunLog().Log(Separator);
  RunLog().Logf(TEXT(" Clearing output: %s"), ShownPath(Pattern));
  const TArray<FString> Names = GFileManager->FindFiles(Pattern);
  FilesFound = static_cast<INT>(Names.size());
  for (size_t I = Names.size(); I-- > 0;) {
    const FString Path = Prefix + Names[I];
    const bool bDeleted = GFileManager->Delete(Path).IsOk();
    RunLog().Logf(TEXT(" ...deleting file: %s"), ShownPath(Path));
    // A stale output left behind would go into the build unnoticed.
    if (!bDeleted) {
      RecordRunFault(FString::Printf(TEXT(" ...can not delete file: %s"), ShownPath(Path)));
    }
  }
  RunLog().Log(Separator);
  unguard;
}
