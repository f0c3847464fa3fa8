// FTouchRecorder: a file manager that passes every call on to another and
// notes every path it was asked about, so that its owner can tell afterwards
// which files and folders some work depended on (read, looked at, listed).
// One thread at a time; the inner manager's own rules hold for the calls.
#pragma once

#include "platform/forwarding_file_manager.h"

class FTouchRecorder : public FForwardingFileManager {
 public:
  explicit FTouchRecorder(FFileManager& InInner) : FForwardingFileManager(InInner) {}

  // Every path asked about, in order, as written (for FindFiles: the
  // pattern's folder part; for Rename and SameDirectory: both paths). A
  // spelling (ResolvePath) is no use of a file: not noted.
  TArray<FString> Touched;

  TArray<FString> FindFiles(const FString& Pattern) override;

 protected:
  FString Route(const FString& Path) override;
};
