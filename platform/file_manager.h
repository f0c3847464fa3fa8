// The file manager: every file-system access of the system goes through it.
//
// Paths are FStrings with "/" separators; a doubled "/" counts as one (joined
// paths have every "/" doubled). Code units up to 255 stand for bytes of the
// OS name (FString::ToBytes / FromBytes). The real implementation works on
// the disk; tests use the in-memory one of fakes/file_manager_memory.h.
#pragma once

#include <cerrno>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fstring.h"
#include "platform/status.h"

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

// Which threads may call what: every operation may be called from any
// thread, and from several at once; the real file manager is called from the
// run's thread and from the thread that saves its outputs at the same time.
// An implementation keeps no state between calls that two threads could
// race on (the real one keeps none but the interrupt bookkeeping, which is
// per thread on POSIX systems and behind a lock on Windows; the memory one
// takes a lock). What the callers must hold to:
//   - no thread changes the working folder while another may be using a
//     relative path;
//   - a file made by WriteNewFile is renamed or removed, through this
//     manager, by the thread that made it, and that thread waits for no other
//     thread in between (appSaveTextFile writes, then renames or removes,
//     and waits for nothing): the interrupt bookkeeping of the file is kept
//     per thread, and on Windows it holds a lock that only that thread can
//     release and that the others' WriteNewFile, Rename and Delete wait for
//     (platform/interrupt.h);
//   - two threads that work on one file at once see each other's steps in
//     whatever order the disk does them; ordering saves against reads is the
//     task of the deferred file manager (platform/deferred_file_manager.h).
//
// The operations that can fail answer with an FStatus: on failure it names
// the path given (for Rename: From) and gives the system's reason, taken at
// the call that failed.
class FFileManager {
 public:
  virtual ~FFileManager() = default;

  // Names (without folder) of the regular files that match Pattern: a folder
  // part up to the last "/" and a name part with "*" and "?" wildcards,
  // matched ignoring letter case (appWildcardMatch). Folders, and entries that
  // cannot be examined (broken links, link loops), are left out. Sorted with
  // appSortFileNames. A missing or unreadable folder gives an empty list.
  virtual TArray<FString> FindFiles(const FString& Pattern) = 0;
  // Reads the whole file into Bytes; fails (Bytes untouched) when it is not a
  // readable regular file (a folder: "Is a directory").
  virtual FStatus ReadFile(const FString& Path, std::string& Bytes) = 0;
  // Creates or truncates the file and writes Bytes; fails on any failure,
  // including a failed close. The folder must exist.
  virtual FStatus WriteFile(const FString& Path, std::string_view Bytes) = 0;
  // Creates the file, which must not be there yet, and writes Bytes. The
  // create is exclusive: when any file, folder or link has the name already
  // it fails and changes nothing, so two processes never both get one name.
  // Fails on any failure, including a failed close; a file it created is
  // then removed again. The folder must exist. Until the file is
  // renamed or removed through this manager, an interrupt of the process
  // removes it (platform/interrupt.h).
  virtual FStatus WriteNewFile(const FString& Path, std::string_view Bytes) = 0;
  // Creates the file, which must not be there yet, holding Bytes, so that it
  // appears under its name whole or not at all: no one ever sees a part of
  // it, and an interrupt or a crash leaves nothing behind. When any file,
  // folder or link has the name already it fails and changes nothing. A
  // manager that cannot make a file appear whole fails with "Operation not
  // supported" (the default); callers then write a temporary file and rename
  // it. The folder must exist.
  virtual FStatus CreateWholeFile(const FString& Path, std::string_view /*Bytes*/) {
    return FStatus::Failed(Path, appSystemReason(ENOTSUP));
  }
  // Moves the file From over To in one step, replacing To whatever its mode;
  // on failure To is untouched. Where the system cannot replace a file that
  // another process holds open (Windows), it tries again for a moment before
  // it gives up.
  virtual FStatus Rename(const FString& From, const FString& To) = 0;
  // Removes the file even when it is read-only; succeeds when no file is
  // there afterwards (also when there never was one). Never removes a
  // folder ("Is a directory").
  virtual FStatus Delete(const FString& Path) = 0;
  // Creates the folder and every missing parent; succeeds when it exists
  // after. A file where a folder should be fails with "Not a directory" (on
  // Windows, the system's own text).
  virtual FStatus MakeDirectory(const FString& Path) = 0;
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
  // The one spelling of the file or folder that Path names, to tell whether
  // two paths name the same one: absolute, "/" between the names, "." and
  // ".." and links resolved as far as the path exists, the missing rest
  // appended with its "." and ".." resolved as written; on Windows with
  // letter case folded, as its file systems ignore it. Paths that name one
  // file through different links, spellings or working folders give equal
  // texts (compared exactly). Nothing needs to exist; a path no file can
  // have (one holding a NUL) comes back as it is.
  virtual FString ResolvePath(const FString& Path) = 0;
  // ResolvePath of Name (one name: no separator, no "." or "..") inside
  // ResolvedFolder, a folder as ResolvePath gives it: callers that resolve
  // many names of one folder resolve the folder once. A manager that can
  // tell a link by one look at the name does so; the default resolves the
  // joined path.
  virtual FString ResolveName(const FString& ResolvedFolder, const FString& Name) {
    return ResolvePath(ResolvedFolder + TEXT("/") + Name);
  }
};

// The disk of the machine (file_manager_posix.cpp; the Windows one in its
// own file).
class FRealFileManager : public FFileManager {
 public:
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
#ifndef _WIN32
  // One lstat of the name: only a link is resolved further.
  FString ResolveName(const FString& ResolvedFolder, const FString& Name) override;
#endif
};
