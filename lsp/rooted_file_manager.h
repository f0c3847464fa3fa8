// The files as a run started in a working folder reaches them. A run names
// its files relative to the folder it was started in ("project=" and the
// project file's "path" are relative to it); the editor's analysis runs in
// the server, whose own working folder is another one. This manager takes
// every relative path from the run's working folder instead, so the pass
// and the project reader see the settings exactly as a run would, and the
// files underneath (the editor's view of them) get absolute paths.
#pragma once

#include "platform/forwarding_file_manager.h"
#include "platform/fstring.h"

class FRootedFileManager : public FForwardingFileManager {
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

  // The joined name's spelling, rooted as every path is.
  FString ResolveName(const FString& ResolvedFolder, const FString& Name) override {
    return FFileManager::ResolveName(ResolvedFolder, Name);
  }

 protected:
  FString Route(const FString& Path) override { return Rooted(Path); }
  FString RouteSpelling(const FString& Path) override { return Rooted(Path); }

 private:
  FString Folder;  // "/"-ending
  bool bWindows;
};
