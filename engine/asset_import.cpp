// Asset import: "`import(directory,extension,type,group,lodset,flags,package)"
// writes one "#exec" line per file of the folder with that extension, right
// behind the directive line. Texture and sound packages (".utx", ".uax") are
// loaded with "obj load"; every other file is imported.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/file_names.h"
#include "text/paths.h"
#include "text/string_ops.h"

SImportInfo FSourcePass::GetExecParams(FString Args) {
  guard(FSourcePass::GetExecParams);
  SImportInfo Info;
  FString* const Fields[] = {&Info.Directory, &Info.Extension, &Info.Type,   &Info.Group,
                             &Info.LodSet,    &Info.Flags,     &Info.Package};
  // Pieces are kept as written, blanks included; text behind the seventh
  // "," is ignored.
  for (FString* Field : Fields) {
    if (Args.IsEmpty()) break;
    const INT Comma = Args.InStr(u",");
    if (Comma == -1) {
      *Field = Args;
      Args.Empty();
    } else {
      *Field = Args.Left(Comma);
      Args = Args.Mid(Comma + 1);
    }
  }
  return Info;
  unguard;
}

namespace {

const TCHAR Quote[] = TEXT("\"");

// "#exec <type> obj load FILE="<path>" PACKAGE=<package or stem>"
FString PackageLine(const SImportInfo& Info, const FString& FilePath, const FString& Stem) {
  FString Line(TEXT("#exec "));
  Line += Info.Type;
  Line += TEXT(" obj load FILE=");
  Line += Quote;
  Line += FilePath;
  Line += Quote;
  Line += TEXT(" PACKAGE=");
  Line += Info.Package.IsEmpty() ? Stem : Info.Package;
  Line += TEXT("\r\n");
  return Line;
}

// "#exec <type> IMPORT NAME=<stem> FILE="<path>"" and the optional fields.
FString ImportLine(const SImportInfo& Info, const FString& FilePath, const FString& Stem) {
  FString Line(TEXT("#exec "));
  Line += Info.Type;
  Line += TEXT(" IMPORT NAME=");
  Line += Stem;
  Line += TEXT(" FILE=");
  Line += Quote;
  Line += FilePath;
  Line += Quote;
  if (!Info.Group.IsEmpty()) Line += TEXT(" GROUP=") + Info.Group;
  if (!Info.LodSet.IsEmpty()) Line += TEXT(" LODSET=") + Info.LodSet;
  if (!Info.Flags.IsEmpty()) Line += TEXT(" FLAGS=") + Info.Flags;
  if (!Info.Package.IsEmpty()) Line += TEXT(" PACKAGE=") + Info.Package;
  Line += TEXT("\r\n");
  return Line;
}

}  // namespace

void FSourcePass::HandleImport() {
  guard(FSourcePass::HandleImport);
  if (Settings.bDebug) Report.Log(TEXT("...directive `import found"));
  const SImportInfo Info = GetExecParams(DirectiveArgument(S.Line, TEXT("`import(")));
  // The "#exec" lines name the folder as written; the listing reads "\" as
  // a folder separator on every system.
  const FString Folder = WithTrailingSlash(Info.Directory);
  // "\" separates folders on every system; names from a UTF-16 source reach
  // the file system in its own form.
  const TArray<FString> FileList = Files.FindFiles(
      AddSlashes(Settings.ProjectPath, FileNameFromText(ConvertSlash(Folder) + TEXT("*.") + Info.Extension, bWideText)));
  const bool bPackages = Info.Extension == TEXT("UTX") || Info.Extension == TEXT("UAX");

  FString Generated;
  for (const FString& Listed : FileList) {
    // Written into the text in the text's own form.
    const FString File = TextFromFileName(Listed, bWideText);
    const FString FilePath = Folder + File;
    // Cut with the extension as written in the directive, exact case.
    const FString Stem = FStrReplace(File, FString(TEXT(".")) + Info.Extension, u"");
    Generated += bPackages ? PackageLine(Info, FilePath, Stem) : ImportLine(Info, FilePath, Stem);
    if (Settings.bDebug) Report.Logf(TEXT("......creating #exec for file: %s"), File);
  }
  if (Settings.bClean) S.Line.Empty();
  S.bKeepLine = 1;
  S.Line += Generated;
  unguard;
}
