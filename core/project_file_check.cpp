// The project file's names checked against those the reader knows: a
// misspelled key ("clen=true", "ouput=Classes") or section would otherwise
// leave its setting at the default without a word. Each unknown name is a
// warning at its line of the project file, shown as the user typed the
// "project=" path, with the separators of the system.
#include "core/parse.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/display_path.h"

namespace {

// The sections of a project file.
const TCHAR* const KnownSections[] = {TEXT("project"), TEXT("globals"), TEXT("namespace"), TEXT("functions")};

// Every key of "project" that the run reads.
const TCHAR* const KnownProjectKeys[] = {
    TEXT("path"),         TEXT("bIsPackage"),     TEXT("debug"),          TEXT("clean"),
    TEXT("printglobals"), TEXT("make"),           TEXT("bIniVersion"),    TEXT("bDeleteLog"),
    TEXT("bForce"),       TEXT("native_offset"),  TEXT("printnamespace"), TEXT("printfunctions"),
    TEXT("dateformat"),   TEXT("make_ini"),       TEXT("output"),         TEXT("input"),
    TEXT("bClearOutput"), TEXT("normalizeeol"),   TEXT("strict"),
};

// Names compare ignoring letter case, as the reader looks them up.
template <size_t N>
bool IsKnown(const FString& Name, const TCHAR* const (&Known)[N]) {
  for (const TCHAR* K : Known)
    if (Name == K) return true;
  return false;
}

}  // namespace

void UParse::CheckProjectFile() {
  guard(UParse::CheckProjectFile);
  const FConfigCacheIni::FFile* File = ProjectConfig->GetFile(ProjectParam);
  if (!File) return;
  const FString Shown = DisplaySeparators(ProjectParam, appPathSeparator());
  for (const FConfigCacheIni::FSection& Section : File->Sections) {
    if (!IsKnown(Section.Name, KnownSections)) {
      ReportWarning(Shown, Section.Line, FString::Printf(TEXT("unknown section [%s]"), Section.Name));
      continue;
    }
    if (Section.Name != TEXT("project")) continue;
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      const FString& Key = Line.Entry >= 0 ? Section.Entries[Line.Entry].first : Line.Word;
      if (!IsKnown(Key, KnownProjectKeys))
        ReportWarning(Shown, Line.Number, FString::Printf(TEXT("unknown key %s in [project]"), Key));
    }
  }
  unguard;
}
