// The project file's names checked against those the reader knows: a
// misspelled key ("clen=true", "ouput=Classes") or section would otherwise
// leave its setting at the default without a word. Each unknown name is a
// warning at its line of the project file, shown as the user typed the
// "project=" path, with the separators of the system.
#include "core/parse.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/display_path.h"

void UParse::CheckProjectFile() {
  guard(UParse::CheckProjectFile);
  const FConfigCacheIni::FFile* File = ProjectConfig->GetFile(Settings.ProjectParam);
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
      if (!IsProjectKey(Key))
        ReportWarning(Shown, Line.Number, FString::Printf(TEXT("unknown key %s in [project]"), Key));
    }
  }
  unguard;
}
