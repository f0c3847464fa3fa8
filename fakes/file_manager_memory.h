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
// come from several threads at once (the run saves on a thread of its own);
// each takes a lock, which a Fault hook may re-enter. The set-up members and
// the records below are for the test's own thread, while no other thread
// uses the tree. Paths are normalised (repeated "/" collapsed, "." and ".."
// segments resolved lexically, a trailing "/" dropped, a relative path taken
// from WorkingFolder when one is set) and then compared exactly, letter case
// included. The working folder and the root ("/") always exist; other
// folders exist when made or when something is stored below them. A failed
// operation gives the reason a POSIX disk gives, in its words ("No such file
// or directory", "Permission denied", "Is a directory", "Not a directory",
// "File exists"; "Input/output error" for a Fault).
class FMemoryFileManager : public FFileManager {
 public:
  // The operations that Fault can fail. Query stands for the questions
  // (IsDirectory, FileExists, IsReadOnly, SameDirectory): a failed one
  // answers false, as a failed stat would.
  enum class EOp { Find, Read, Write, Rename, Delete, MakeDirectory, Query };

  // Test set-up: adds a file (and its folders) without recording anything.
  void AddFile(const FString& Path, std::string_view Bytes, bool bReadOnly = false);
  // Adds the folder and its parents. A read-only folder refuses to have names
  // made or removed in it, as a folder without write permission does for
  // anyone but root; its files can still be read and written.
  void AddDirectory(const FString& Path, bool bReadOnly = false);
  // Contents of a file; false when there is none.
  bool GetFile(const FString& Path, std::string& Bytes) const;
  // The lexical normal form, without the working folder.
  static FString Normalize(const FString& Path);

  TArray<FString> FindFiles(const FString& Pattern) override;
  FStatus ReadFile(const FString& Path, std::string& Bytes) override;
  // Fails for a read-only file, a folder, or a missing folder.
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override;
  // Fails when a file (read-only or not) or a folder has the name, or the
  // folder is missing; a Write fault fails it too. Recorded in Writes.
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override;
  // With bCreatesWholeFiles, as WriteNewFile but never a temporary name
  // (recorded in Writes); otherwise "Operation not supported", as on a
  // system that cannot make a file appear whole.
  FStatus CreateWholeFile(const FString& Path, std::string_view Bytes) override;
  bool bCreatesWholeFiles = false;
  // Moves files only; the moved file keeps its own read-only flag.
  FStatus Rename(const FString& From, const FString& To) override;
  FStatus Delete(const FString& Path) override;
  // Fails when a file stands where one of the folders should be.
  FStatus MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool CanList(const FString& Folder) override;
  bool FileExists(const FString& Path) override;
  // The stamp of the fake: the size and a count of the writes that made
  // the file (renames carry it along).
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;
  // The normalised path: the tree has no links, and compares letter case.
  FString ResolvePath(const FString& Path) override;

  // The folder that relative paths are taken from: empty (the default) keeps
  // them relative, a tree of their own beside the absolute one; an absolute
  // folder makes "a/b" and "<folder>/a/b" one file. Set before use.
  FString WorkingFolder;

  struct FEntry {
    std::string Bytes;
    bool bReadOnly = false;
    uint64_t Version = 0;  // the write that made it
  };
  // Normalised path -> file; the folders that were made, and those of them
  // that are read-only.
  std::map<std::u16string, FEntry> Files;
  std::set<std::u16string> Directories;
  std::set<std::u16string> ReadOnlyDirectories;

  // What the system did, in order, as normalised paths ("Rename" records
  // "From -> To"). Only operations that took effect are recorded.
  TArray<FString> Reads, Writes, Renames, Deletes;

  // Consulted with the normalised path (for Rename: From) before every
  // operation; returning true makes it fail as the disk would, changing
  // nothing and recording nothing ("Input/output error").
  std::function<bool(EOp, const FString& Path)> Fault;

 private:
  mutable std::recursive_mutex Guard;
  uint64_t WritesMade = 0;  // numbers the writes for the stamps
  bool Fails(EOp Op, const FString& Path) const;
  bool IsFolder(const std::u16string& Key) const;
  // The normalised path, from the working folder.
  FString KeyOf(const FString& Path) const;
  // Why nothing is at Key: a file where one of its folders should be, or
  // nothing there at all.
  FStatus Missing(const FString& Path, const std::u16string& Key) const;
  // True when no name may be made or removed in the folder of Key.
  bool InReadOnlyFolder(const std::u16string& Key) const;
};
