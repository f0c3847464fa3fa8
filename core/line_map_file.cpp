// The line map of a run: the lines of each output as it is saved, and the
// map of the project saved with the outputs. An output the run saved (or
// found unchanged) gets this run's entries; every other output keeps what the
// previous map said of it, as long as it is still there.
#include "core/line_map_file.h"

#include "core/parse.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "symbols/line_map_text.h"
#include "text/editor_lines.h"
#include "text/paths.h"

namespace {

const TCHAR* const ProjectFileExtension = TEXT(".upc");
const TCHAR* const MapExtension = TEXT(".linemap");
const TCHAR* const FolderMapName = TEXT("vellicor.linemap");

}  // namespace

FString LineMapFile(const FString& ProjectParam, INT bIsPackage) {
  const FString Param = ConvertSlash(ProjectParam);
  if (Param.InStr(ProjectFileExtension) != -1) {
    if (Param.Len() >= 4 && Param.Right(4) == ProjectFileExtension) return Param.Left(Param.Len() - 4) + MapExtension;
    return Param + MapExtension;
  }
  return WithTrailingSlash(bIsPackage ? FString(TEXT("../")) + Param : Param) + FolderMapName;
}

bool LoadLineMap(const FString& File, FProjectLineMap& Map) {
  FString Text;
  return appLoadFileToString(Text, File) && ReadLineMapText(Text, Map);
}

bool SaveLineMap(const FString& File, const FProjectLineMap& Map) {
  return appSaveStringToFile(LineMapText(Map), File);
}

void UParse::MapOutput(const FString& Name, FOutputLineMap Lines) {
  guard(UParse::MapOutput);
  // Its record is rendered now, while the run waits for the saves.
  LineMap.Records[Name.Raw()] = OutputRecordText(Name.Raw(), Lines);
  LineMap.Outputs[Name.Raw()] = std::move(Lines);
  unguard;
}

void UParse::SaveRunLineMap() {
  guard(UParse::SaveRunLineMap);
  LineMap.ProjectFolder = Settings.ProjectPath;
  LineMap.OutputFolder = Settings.OutputDir;
  const FString File = LineMapFile(Settings.ProjectParam, Settings.bIsPackage);
  FProjectLineMap Previous;
  // Entries of another project or output folder describe other files.
  if (LoadLineMap(File, Previous) && Previous.ProjectFolder.Exact(Settings.ProjectPath) && Previous.OutputFolder.Exact(Settings.OutputDir)) {
    const FString OutputFolder = Settings.ProjectPath + Settings.OutputDir;
    for (auto& [Name, Lines] : Previous.Outputs) {
      if (!LineMap.Outputs.count(Name) && GFileManager->FileExists(OutputFolder + FString(Name)))
        LineMap.Outputs.emplace(Name, std::move(Lines));
    }
  }
  // A run that saved nothing starts no map.
  if (LineMap.Outputs.empty() && !GFileManager->FileExists(File)) return;
  if (!SaveLineMap(File, LineMap)) {
    // A map that no longer fits the outputs would point at wrong lines.
    (void)GFileManager->Delete(File);
    RunLog().Logf(TEXT(" Can not save line map: %s"), ShownPath(File));
    ++RunFaults;
  }
  unguard;
}
