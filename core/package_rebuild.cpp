#include "core/package_rebuild.h"

#include "text/paths.h"

namespace {

const TCHAR* const PackageExtension = TEXT(".u");
const TCHAR* const MovedAsideSuffix = TEXT(".vellicor-old");

bool IsSlash(TCHAR C) { return C == u'/' || C == u'\\'; }

}  // namespace

FString PackageNameOfFolder(const FString& ProjectFolder) {
  const std::u16string& Path = ProjectFolder.Raw();
  size_t End = Path.size();
  while (End > 0 && IsSlash(Path[End - 1])) --End;
  size_t Begin = End;
  while (Begin > 0 && !IsSlash(Path[Begin - 1])) --Begin;
  const FString Name(std::u16string_view(Path).substr(Begin, End - Begin));
  if (Name.Exact(u".") || Name.Exact(u"..")) return FString();
  return Name;
}

FString PathInFolder(const FString& Folder, const FString& Name) {
  return Folder.IsEmpty() ? Name : WithTrailingSlash(Folder) + Name;
}

FPackageRebuild::FPackageRebuild(FFileManager& InFiles, const FString& WorkingFolder, const FString& InPackage,
                                 FOutputDevice& InLog)
    : Files(InFiles),
      Log(InLog),
      Name(InPackage + PackageExtension),
      Package(PathInFolder(WorkingFolder, Name)),
      Aside(Package + MovedAsideSuffix) {}

FPackageRebuild::~FPackageRebuild() {
  if (!bHolding) return;
  // A failure unwinds the run while the compiler may have left nothing; the
  // game must not be left without its package. Nothing may escape from here.
  try {
    PutBack();
  } catch (...) {
  }
}

void FPackageRebuild::Prepare(bool bRunWroteOutput, const TArray<FString>& OutputPaths) {
  if (bPrepared) return;
  bPrepared = true;
  FFileStamp Built;
  if (!Files.FileStamp(Package, Built)) {
    // No package, so the compiler builds one anyway. A moved-aside package
    // beside the gap is the last good one, left by a run interrupted during
    // its compile: it stays aside and comes back if this compile fails too.
    FFileStamp Left;
    if (Files.FileStamp(Aside, Left)) {
      OldStamp = Left;
      bHolding = true;
    }
    return;
  }
  if (!bRunWroteOutput && !AnyOutputNewer(OutputPaths, Built.Modified)) return;
  // The rename replaces a moved-aside file that an earlier run left: the
  // package that is there now is the newer one.
  if (!Files.Rename(Package, Aside)) {
    Log.Logf(TEXT(" Package %s could not be moved aside: ucc make will not rebuild it."), Name);
    return;
  }
  OldStamp = Built;
  bHolding = true;
  Log.Logf(TEXT(" Package %s moved aside so that ucc make rebuilds it."), Name);
}

void FPackageRebuild::Finish(bool bCompileSucceeded) {
  bPrepared = true;
  if (!bHolding) return;
  if (bCompileSucceeded && HasNewPackage()) {
    // A moved-aside file that cannot be removed does no harm: the next
    // rebuild replaces it.
    Files.Delete(Aside);
    bHolding = false;
    return;
  }
  PutBack();
}

bool FPackageRebuild::AnyOutputNewer(const TArray<FString>& OutputPaths, int64_t Built) const {
  for (const FString& Path : OutputPaths) {
    FFileStamp Output;
    if (Files.FileStamp(Path, Output) && Output.Modified > Built) return true;
  }
  return false;
}

bool FPackageRebuild::HasNewPackage() const {
  // A compiler that ends with status 0 may still have built nothing (a
  // package it was not told to build); the file there must be another one
  // than the package held aside.
  FFileStamp Now;
  return Files.FileStamp(Package, Now) && Now != OldStamp;
}

void FPackageRebuild::PutBack() {
  bHolding = false;
  // Over whatever the compiler left in its place.
  if (Files.Rename(Aside, Package)) {
    Log.Logf(TEXT(" Compile failed: the previous %s is kept."), Name);
    return;
  }
  Log.Logf(TEXT(" Compile failed, and the previous %s could not be put back: it is kept as %s."), Name,
           Name + MovedAsideSuffix);
}
