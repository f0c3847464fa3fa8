// FTouchRecorder: a file manager that passes every call on to another and
// notes every path it was asked about, so that its owner can tell afterwards
// which files and folders some work depended on (read, looked at, listed).
// One thread at a time; the inner manager's own rules hold for the calls.
#pragma once

#include "platform/file_manager.h"

class FTouchRecorder : public FFileManager {
 public:
  explicit FTouchRecorder(FFileManager& InInner) : Inner(InInner) {}

  // Every path asked about, in order, as written (for FindFiles: the
  // pattern's folder part; for Rename and SameDirectory: both paths).
  TArray<FString> Touched;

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
  // Spellings are no use of a file: not noted.
  FString ResolvePath(const FString& Path) override { return Inner.ResolvePath(Path); }
  FString ResolveName(const FString& ResolvedFolder, const FString& Name) override {
    return Inner.ResolveName(ResolvedFolder, Name);
  }

 private:
  // Notes Path and hands back the inner manager.
  FFileManager& Note(const FString& Path);

  FFileManager& Inner;
};
