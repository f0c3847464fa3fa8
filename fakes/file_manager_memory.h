// The in-memory file manager of the tests and fuzz targets: records what was
// read, written, renamed and removed, and can be told to fail any operation.
// Part of the test-support library; the product programs never link it.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_manager.h"

// A file tree in memory that behaves like a POSIX disk. Its operations may
// come from several threads (the run saves on a thread of its own); each
// takes a lock, which a Fault hook may re-enter. Paths are normalised
// (repeated "/" collapsed, "." and ".." segments resolved lexically, a
// trailing "/" dropped) and then compared exactly. The working folder ("")
// and the root ("/") always exist; other folders exist when made or when
// something is stored below them.
class FMemoryFileManager : public FFileManager {
 public:
  // The operations that Fault can fail. Query stands for the questions
  // (IsDirectory, FileExists, IsReadOnly, SameDirectory): a failed one
  // answers false, as a failed stat would.
  enum class EOp { Find, Read, Write, Rename, Delete, MakeDirectory, Query };

  // Test set-up: adds a file (and its folders) without recording anything.
  void AddFile(const FString& Path, std::string_view Bytes, bool bReadOnly = false);
  void AddDirectory(const FString& Path);
  // Contents of a file; false when there is none.
  bool GetFile(const FString& Path, std::string& Bytes) const;
  static FString Normalize(const FString& Path);

  TArray<FString> FindFiles(const FString& Pattern) override;
  bool ReadFile(const FString& Path, std::string& Bytes) override;
  // Fails for a read-only file, a folder, or a missing folder.
  bool WriteFile(const FString& Path, std::string_view Bytes) override;
  // Fails when a file (read-only or not) or a folder has the name, or the
  // folder is missing; a Write fault fails it too. Recorded in Writes.
  bool WriteNewFile(const FString& Path, std::string_view Bytes) override;
  // Moves files only; the moved file keeps its own read-only flag.
  bool Rename(const FString& From, const FString& To) override;
  bool Delete(const FString& Path) override;
  // Fails when a file stands where one of the folders should be.
  bool MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool CanList(const FString& Folder) override;
  bool FileExists(const FString& Path) override;
  // The stamp of the fake: the size and a count of the writes that made
  // the file (renames carry it along).
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;

  struct FEntry {
    std::string Bytes;
    bool bReadOnly = false;
    uint64_t Version = 0;  // the write that made it
  };
  // Normalised path -> file; the folders that were made.
  std::map<std::u16string, FEntry> Files;
  std::set<std::u16string> Directories;

  // What the system did, in order, as normalised paths ("Rename" records
  // "From -> To"). Only operations that took effect are recorded.
  TArray<FString> Reads, Writes, Renames, Deletes;

  // Consulted with the normalised path (for Rename: From) before every
  // operation; returning true makes it fail as the disk would, changing
  // nothing and recording nothing.
  std::function<bool(EOp, const FString& Path)> Fault;

 private:
  mutable std::recursive_mutex Guard;
  uint64_t WritesMade = 0;  // numbers the writes for the stamps
  bool Fails(EOp Op, const FString& Path) const;
  bool IsFolder(const std::u16string& Key) const;
};
