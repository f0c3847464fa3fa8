// The files as a run started in a working folder reaches them. A run names
// its files relative to the folder it was started in ("project=" and the
// project file's "path" are relative to it); the editor's analysis runs in
// the server, whose own working folder is another one. This manager takes
// every relative path from the run's working folder instead, so the pass
// and the project reader see the settings exactly as a run would, and the
// files underneath (the editor's view of them) get absolute paths.
#pragma once

#include "platform/file_manager.h"
#include "platform/fstring.h"

class FRootedFileManager : public FFileManager {
 public:
  // Files: the manager underneath. WorkingFolder: absolute, with or without
  // its trailing "/". bWindows: the path rules (lsp/document_uri.h).
  FRootedFileManager(FFileManager& InFiles, const FString& WorkingFolder, bool bInWindows);

  // Path as the manager underneath is asked for it: a relative one joined
  // onto the working folder, then normalised ("." and ".." applied), so that
  // a path through a folder that does not exist ("System/../Mod") still
  // reaches its file.
  FString Rooted(const FString& Path) const;
  const FString& WorkingFolder() const { return Folder; }

  TArray<FString> FindFiles(const FString& Pattern) override;
  FStatus ReadFile(const FString& Path, std::string& Bytes) override;
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override;
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override;
  FStatus CreateWholeFile(const FString& Path, std::string_view Bytes) override;
  FStatus Rename(const FString& From, const FString& To) override;
  FStatus Delete(const FString& Path) override;
  FStatus MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool CanList(const FString& Folder) override;
  bool FileExists(const FString& Path) override;
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;
  FString ResolvePath(const FString& Path) override;

 private:
  FFileManager& Files;
  FString Folder;  // "/"-ending
  bool bWindows;
};
