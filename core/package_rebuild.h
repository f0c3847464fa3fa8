// Rebuilding the project's script package when the run launches the
// engine's compiler.
//
// "ucc make" compiles only the packages whose ".u" file is missing, so once a
// package is built it is never built again. Before the compiler starts, a
// package that the run's outputs have overtaken is therefore moved aside to
// "<Package>.u.vellicor-old", which makes the compiler build it anew; after
// the compiler ends, the moved-aside file is removed when a new package came
// out, and put back otherwise, so that the game always has a package to load.
#pragma once

#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "platform/log_device.h"

// The package a project folder builds: the name of its last folder, with the
// slashes at its end (either kind) ignored. Empty when that name is "." or
// ".." or there is none, since the folder's own name cannot be told then.
FString PackageNameOfFolder(const FString& ProjectFolder);

// Name in Folder; an empty Folder is the working folder itself.
FString PathInFolder(const FString& Folder, const FString& Name);

// One rebuild of one package around one launch of the compiler: Prepare
// before the launch, Finish after it. The old package is put back when the
// object goes without Finish (a failure that unwinds the run), so that the
// game keeps a package. An interrupt ends the process without unwinding; the
// file it leaves aside is taken up by the next run's Prepare.
class FPackageRebuild {
 public:
  // The package file is "<Package>.u" in WorkingFolder (the game's System
  // folder, where the compiler runs; empty for the process's own working
  // folder). Log receives the plain lines that say what was done; it must
  // outlive this object, which may still log when it goes.
  FPackageRebuild(FFileManager& Files, const FString& WorkingFolder, const FString& Package, FOutputDevice& Log);
  ~FPackageRebuild();
  FPackageRebuild(const FPackageRebuild&) = delete;
  FPackageRebuild& operator=(const FPackageRebuild&) = delete;

  // Moves the package aside when the run wrote any output or any of
  // OutputPaths (as the disk sees them) changed after the package was
  // built. A package missing while a moved-aside one is there (an earlier
  // compile was interrupted) keeps that one aside as the package to put
  // back. Called once; a second call does nothing.
  void Prepare(bool bRunWroteOutput, const TArray<FString>& OutputPaths);
  // Settles the moved-aside package: removed when the compile succeeded and
  // left a new package, else put back over whatever the compiler left.
  // bCompileSucceeded: the compiler started and ended with status 0.
  void Finish(bool bCompileSucceeded);

  // "<WorkingFolder>/<Package>.u" and its moved-aside name.
  const FString& PackageFile() const { return Package; }
  const FString& AsideFile() const { return Aside; }
  // True between a Prepare that set the package aside and the Finish.
  bool HoldsOldPackage() const { return bHolding; }

 private:
  bool AnyOutputNewer(const TArray<FString>& OutputPaths, int64_t Built) const;
  bool HasNewPackage() const;
  void PutBack();

  FFileManager& Files;
  FOutputDevice& Log;
  FString Name;         // "<Package>.u", as the messages name it
  FString Package;      // its path
  FString Aside;        // the moved-aside path
  FFileStamp OldStamp;  // of the package held aside
  bool bPrepared = false;
  bool bHolding = false;
};
