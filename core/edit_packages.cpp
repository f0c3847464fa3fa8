#include "core/edit_packages.h"

#include <string>

#include "core/package_rebuild.h"
#include "platform/config_cache.h"
#include "platform/file_text.h"

namespace {

// The configurations of the engine's games, in the order they are looked
// for.
const TCHAR* const GameConfigurations[] = {TEXT("Unreal.ini"), TEXT("UnrealTournament.ini")};
const TCHAR* const EditorSection = TEXT("Editor.EditorEngine");
const TCHAR* const PackagesKey = TEXT("EditPackages");

bool NamesPackage(const FConfigCacheIni::FSection& Section, const FString& Package) {
  for (const FConfigCacheIni::FEntry& Entry : Section.Entries)
    if (Entry.first == PackagesKey && Entry.second == Package) return true;
  return false;
}

}  // namespace

FString ChooseMakeIni(FFileManager& Files, const FString& WorkingFolder, const FString& MakeIni) {
  if (!MakeIni.IsEmpty()) return MakeIni;
  for (const TCHAR* Name : GameConfigurations) {
    const FString Path = PathInFolder(WorkingFolder, Name);
    if (Files.FileExists(Path)) return Path;
  }
  return FString();
}

void CheckEditPackages(FFileManager& Files, const FString& IniPath, const FString& Package, FReport& Report) {
  if (IniPath.IsEmpty() || Package.IsEmpty()) return;
  std::string Bytes;
  if (!Files.ReadFile(IniPath, Bytes)) return;
  FTextForm Form;
  // The reader's own rules, so the lines counted are those it counts; its
  // sections of one name in any letter case are one section already.
  const FConfigCacheIni::FFile File = FConfigCacheIni::ParseText(DecodeText(Bytes, Form));
  for (const FConfigCacheIni::FSection& Section : File.Sections) {
    if (Section.Name != EditorSection) continue;
    if (!NamesPackage(Section, Package))
      Report.Warning(IniPath, Section.Line,
                     FString::Printf(TEXT("%s is not in EditPackages: ucc make will not compile it"), Package));
    return;
  }
}
