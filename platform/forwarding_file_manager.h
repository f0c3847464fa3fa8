// FForwardingFileManager: a file manager that hands every operation to
// another, each path it is asked about first passed through Route. A wrapper
// says in Route (and, where it differs, in RouteSpelling) what it does with
// the paths it is asked about: note them, take them from another folder,
// wait for a save that touches them. The threads that may call it are those
// of the inner manager, unless the wrapper says otherwise.
#pragma once

#include "platform/file_manager.h"

class FForwardingFileManager : public FFileManager {
 public:
  explicit FForwardingFileManager(FFileManager& InInner) : Inner(InInner) {}

  // The pattern of a listing goes through Route as a whole.
  TArray<FString> FindFiles(const FString& Pattern) override { return Inner.FindFiles(Route(Pattern)); }
  FStatus ReadFile(const FString& Path, std::string& Bytes) override { return Inner.ReadFile(Route(Path), Bytes); }
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override {
    return Inner.WriteFile(Route(Path), Bytes);
  }
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override {
    return Inner.WriteNewFile(Route(Path), Bytes);
  }
  FStatus CreateWholeFile(const FString& Path, std::string_view Bytes) override {
    return Inner.CreateWholeFile(Route(Path), Bytes);
  }
  FStatus Rename(const FString& From, const FString& To) override {
    const FString RoutedFrom = Route(From);
    return Inner.Rename(RoutedFrom, Route(To));
  }
  FStatus Delete(const FString& Path) override { return Inner.Delete(Route(Path)); }
  FStatus MakeDirectory(const FString& Path) override { return Inner.MakeDirectory(Route(Path)); }
  bool IsDirectory(const FString& Path) override { return Inner.IsDirectory(Route(Path)); }
  bool CanList(const FString& Folder) override { return Inner.CanList(Route(Folder)); }
  bool FileExists(const FString& Path) override { return Inner.FileExists(Route(Path)); }
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override { return Inner.FileStamp(Route(Path), Stamp); }
  bool IsReadOnly(const FString& Path) override { return Inner.IsReadOnly(Route(Path)); }
  bool SameDirectory(const FString& A, const FString& B) override {
    const FString RoutedA = Route(A);
    return Inner.SameDirectory(RoutedA, Route(B));
  }
  FString ResolvePath(const FString& Path) override { return Inner.ResolvePath(RouteSpelling(Path)); }
  // ResolvedFolder is resolved already: no route applies to it.
  FString ResolveName(const FString& ResolvedFolder, const FString& Name) override {
    return Inner.ResolveName(ResolvedFolder, Name);
  }

 protected:
  // The path the inner manager is asked for, for an operation on Path; the
  // wrapper's own work on Path happens here. Path itself by default.
  virtual FString Route(const FString& Path) { return Path; }
  // The same for a question about Path's spelling alone (ResolvePath),
  // which uses no file. Path itself by default.
  virtual FString RouteSpelling(const FString& Path) { return Path; }

  FFileManager& Inner;
};
