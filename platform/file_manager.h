// The file manager: every file-system access of the system goes through it.
//
// Paths are FStrings with "/" separators; a doubled "/" counts as one (joined
// paths have every "/" doubled). Code units up to 255 stand for bytes of the
// OS name (FString::ToBytes / FromBytes). The real implementation works on
// the disk; tests use the in-memory one of fakes/file_manager_memory.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fstring.h"

// What tells one state of a file from another: its size and when it last
// changed, and on systems that have one its identity on the disk. Equal
// stamps mean the file was not written in between (to the resolution of the
// file system's clock).
struct FFileStamp {
  uint64_t Size = 0;
  uint64_t Device = 0, Node = 0;
  int64_t Modified = 0, Changed = 0;  // in the system's own units
  bool operator==(const FFileStamp& Other) const {
    return Size == Other.Size && Device == Other.Device && Node == Other.Node && Modified == Other.Modified &&
           Changed == Other.Changed;
  }
  bool operator!=(const FFileStamp& Other) const { return !(*this == Other); }
};

class FFileManager {
 public:
  virtual ~FFileManager() = default;

  // Names (without folder) of the regular files that match Pattern: a folder
  // part up to the last "/" and a name part with "*" and "?" wildcards,
  // matched ignoring letter case (appWildcardMatch). Folders, and entries that
  // cannot be examined (broken links, link loops), are left out. Sorted with
  // appSortFileNames. A missing or unreadable folder gives an empty list.
  virtual TArray<FString> FindFiles(const FString& Pattern) = 0;
  // Reads the whole file into Bytes; false (Bytes untouched) when it is not a
  // readable regular file.
  virtual bool ReadFile(const FString& Path, std::string& Bytes) = 0;
  // Creates or truncates the file and writes Bytes; false on any failure,
  // including a failed close. The folder must exist.
  virtual bool WriteFile(const FString& Path, std::string_view Bytes) = 0;
  // Creates the file, which must not be there yet, and writes Bytes. The
  // create is exclusive: when any file, folder or link has the name already
  // it fails and changes nothing, so two processes never both get one name.
  // False on any failure, including a failed close; a file it created is
  // then removed again. The folder must exist. Until the file is
  // renamed or removed through this manager, an interrupt of the process
  // removes it (platform/interrupt.h).
  virtual bool WriteNewFile(const FString& Path, std::string_view Bytes) = 0;
  // Moves the file From over To in one step, replacing To whatever its mode;
  // false on failure (To is then untouched). Where the system cannot replace
  // a file that another process holds open (Windows), it tries again for a
  // moment before it gives up.
  virtual bool Rename(const FString& From, const FString& To) = 0;
  // Removes the file even when it is read-only; true when no file is there
  // afterwards (also when there never was one). Never removes a folder.
  virtual bool Delete(const FString& Path) = 0;
  // Creates the folder and every missing parent; true when it exists after.
  virtual bool MakeDirectory(const FString& Path) = 0;
  virtual bool IsDirectory(const FString& Path) = 0;
  // True when Folder exists and its entries can be read (FindFiles cannot
  // tell an unreadable folder from an empty one).
  virtual bool CanList(const FString& Folder) = 0;
  // True for an existing regular file.
  virtual bool FileExists(const FString& Path) = 0;
  // The stamp of an existing regular file; false for anything else.
  virtual bool FileStamp(const FString& Path, FFileStamp& Stamp) = 0;
  // True for an existing file that may not be written: we lack the right, or
  // its mode grants writing to nobody (which protects it from root as well).
  virtual bool IsReadOnly(const FString& Path) = 0;
  // True when both paths name the same existing folder.
  virtual bool SameDirectory(const FString& A, const FString& B) = 0;
};

// The disk of the machine (file_manager_posix.cpp; the Windows one in its
// own file).
class FRealFileManager : public FFileManager {
 public:
  TArray<FString> FindFiles(const FString& Pattern) override;
  bool ReadFile(const FString& Path, std::string& Bytes) override;
  bool WriteFile(const FString& Path, std::string_view Bytes) override;
  bool WriteNewFile(const FString& Path, std::string_view Bytes) override;
  bool Rename(const FString& From, const FString& To) override;
  bool Delete(const FString& Path) override;
  bool MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool CanList(const FString& Folder) override;
  bool FileExists(const FString& Path) override;
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;
};
