// The file manager: every file-system access of the system goes through it.
//
// Paths are FStrings with "/" separators; a doubled "/" counts as one. One
// real implementation works on the disk; the in-memory one serves tests,
// records what was read, written, renamed and removed, and can be told to
// fail any operation.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/fstring.h"

class FFileManager {
 public:
  virtual ~FFileManager() = default;

  // Names (without folder) of the regular files that match Pattern: a folder
  // part up to the last "/" and a name part with "*" and "?" wildcards,
  // matched ignoring letter case. Sorted ascending ignoring ASCII letter case,
  // ties in code-unit order. A missing folder gives an empty list.
  virtual TArray<FString> FindFiles(const FString& Pattern) = 0;
  // Reads the whole file into Bytes; false when it is not a readable file.
  virtual bool ReadFile(const FString& Path, std::string& Bytes) = 0;
  // Creates or truncates the file and writes Bytes; false on any failure.
  virtual bool WriteFile(const FString& Path, std::string_view Bytes) = 0;
  // Moves From over To, replacing To; false on failure (To is then untouched).
  virtual bool Rename(const FString& From, const FString& To) = 0;
  // Removes the file even when it is read-only; true when it no longer exists.
  virtual bool Delete(const FString& Path) = 0;
  // Creates the folder and every missing parent; true when it exists after.
  virtual bool MakeDirectory(const FString& Path) = 0;
  virtual bool IsDirectory(const FString& Path) = 0;
  virtual bool FileExists(const FString& Path) = 0;
  // True for an existing file that may not be written.
  virtual bool IsReadOnly(const FString& Path) = 0;
  // True when both paths name the same existing folder.
  virtual bool SameDirectory(const FString& A, const FString& B) = 0;
};

// The disk of the machine.
class FRealFileManager : public FFileManager {
 public:
  TArray<FString> FindFiles(const FString& Pattern) override;
  bool ReadFile(const FString& Path, std::string& Bytes) override;
  bool WriteFile(const FString& Path, std::string_view Bytes) override;
  bool Rename(const FString& From, const FString& To) override;
  bool Delete(const FString& Path) override;
  bool MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool FileExists(const FString& Path) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;
};

// A file tree in memory. Paths are normalised (repeated "/" collapsed, "."
// and ".." segments resolved) and compared exactly.
class FMemoryFileManager : public FFileManager {
 public:
  enum class EOp { Find, Read, Write, Rename, Delete, MakeDirectory };

  // Test set-up: adds a file (and its folders) without recording anything.
  void AddFile(const FString& Path, std::string_view Bytes, bool bReadOnly = false);
  void AddDirectory(const FString& Path);
  // Contents of a file; false when there is none.
  bool GetFile(const FString& Path, std::string& Bytes) const;
  static FString Normalize(const FString& Path);

  TArray<FString> FindFiles(const FString& Pattern) override;
  bool ReadFile(const FString& Path, std::string& Bytes) override;
  bool WriteFile(const FString& Path, std::string_view Bytes) override;
  bool Rename(const FString& From, const FString& To) override;
  bool Delete(const FString& Path) override;
  bool MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool FileExists(const FString& Path) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;

  struct FEntry {
    std::string Bytes;
    bool bReadOnly = false;
  };
  // Normalised path -> file; the folders that exist.
  std::map<std::u16string, FEntry> Files;
  std::set<std::u16string> Directories;

  // What the system did, in order, as normalised paths ("Rename" records
  // "From -> To").
  TArray<FString> Reads, Writes, Renames, Deletes;

  // Consulted before every operation; returning true makes it fail.
  std::function<bool(EOp, const FString& Path)> Fault;
};
