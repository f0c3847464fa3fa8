// The disk of a Windows machine, through the wide-character file APIs.
#include "platform/windows_api_win.h"

#include "platform/file_manager.h"

#include <algorithm>
#include <cerrno>

#include "platform/interrupt.h"
#include "platform/wide_path_win.h"
#include "platform/wildcard.h"

namespace {

// Closes a handle of the file APIs when it goes out of scope.
class FHandle {
 public:
  explicit FHandle(HANDLE InHandle) : Handle(InHandle) {}
  ~FHandle() {
    if (IsValid()) CloseHandle(Handle);
  }
  FHandle(const FHandle&) = delete;
  FHandle& operator=(const FHandle&) = delete;
  bool IsValid() const { return Handle != INVALID_HANDLE_VALUE && Handle != nullptr; }
  HANDLE Get() const { return Handle; }
  // Closes now; false when the close reported a failure.
  bool Close() {
    const bool bClosed = CloseHandle(Handle) != 0;
    Handle = INVALID_HANDLE_VALUE;
    return bClosed;
  }

 private:
  HANDLE Handle;
};

// Ends a listing of FindFirstFileW when it goes out of scope.
class FFindHandle {
 public:
  explicit FFindHandle(HANDLE InHandle) : Handle(InHandle) {}
  ~FFindHandle() {
    if (IsValid()) FindClose(Handle);
  }
  FFindHandle(const FFindHandle&) = delete;
  FFindHandle& operator=(const FFindHandle&) = delete;
  bool IsValid() const { return Handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return Handle; }

 private:
  HANDLE Handle;
};

// The working folder as GetCurrentDirectoryW gives it.
std::u16string WorkingFolder() {
  std::wstring Folder(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetCurrentDirectoryW(static_cast<DWORD>(Folder.size()), &Folder[0]);
    if (Length == 0) return std::u16string();
    if (Length < Folder.size()) {
      Folder.resize(Length);
      return std::u16string(Folder.begin(), Folder.end());
    }
    Folder.resize(Length);
  }
}

// The path for the file APIs (platform/windows_path.h), in the extended form
// when it is long; false for a path holding a NUL, which no file name can.
bool OsPath(const FString& Path, std::wstring& Out) {
  const std::u16string Windows = WindowsPath(Path);
  if (Windows.find(u'\0') != std::u16string::npos) return false;
  Out = Widen(ApiWindowsPath(Windows, WorkingFolder()));
  return true;
}

// A failure of Path for the Windows error code Error.
FStatus Failure(const FString& Path, DWORD Error) { return FStatus::Failed(Path, appWindowsReason(Error)); }

// The failure of a path that no file name can have.
FStatus BadPath(const FString& Path) { return Failure(Path, ERROR_INVALID_NAME); }

// What is said of something that is there but is no file a read or write
// can take: a folder, in the words of the C library, as Windows itself only
// answers "Access is denied"; a device or pipe.
FStatus FolderInTheWay(const FString& Path) { return FStatus::Failed(Path, appSystemReason(EISDIR)); }
FStatus NotADiskFile(const FString& Path) { return FStatus::Failed(Path, TEXT("Not a regular file")); }

// Others may read, write or remove a file while we hold it open.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Attributes of a path for the file APIs; INVALID_FILE_ATTRIBUTES when it
// is not there.
DWORD Attributes(const std::wstring& Path) { return GetFileAttributesW(Path.c_str()); }

// The same for a path of the system.
DWORD PathAttributes(const FString& Path) {
  std::wstring Wide;
  return OsPath(Path, Wide) ? Attributes(Wide) : INVALID_FILE_ATTRIBUTES;
}

// A handle on a file of the disk, not a device ("NUL", "CON") or pipe.
bool IsDiskFile(const FHandle& File) { return GetFileType(File.Get()) == FILE_TYPE_DISK; }

// What attributes tell: a folder, or a file that can be read and written
// (no folder, no device).
bool IsFolderAttributes(DWORD Flags) { return Flags != INVALID_FILE_ATTRIBUTES && (Flags & FILE_ATTRIBUTE_DIRECTORY); }

bool IsFileAttributes(DWORD Flags) {
  return Flags != INVALID_FILE_ATTRIBUTES && !(Flags & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// Paths for the file APIs have "\" as their only separator.
bool IsSeparator(wchar_t C) { return C == L'\\'; }

// Length of the part of a wide path that names its root and is never
// created: "C:\", "C:", "\\server\share\", "\" or nothing for a relative path;
// in the extended form "\\?\C:\" or "\\?\UNC\server\share\".
size_t RootLength(const std::wstring& Path) {
  const std::wstring Extended = L"\\\\?\\", ExtendedUnc = L"\\\\?\\UNC\\";
  if (Path.compare(0, ExtendedUnc.size(), ExtendedUnc) == 0) {
    const size_t Share = Path.find(L'\\', ExtendedUnc.size());
    const size_t End = Share == std::wstring::npos ? std::wstring::npos : Path.find(L'\\', Share + 1);
    return End == std::wstring::npos ? Path.size() : End + 1;
  }
  if (Path.compare(0, Extended.size(), Extended) == 0)
    return Extended.size() + RootLength(Path.substr(Extended.size()));
  if (Path.size() >= 2 && Path[1] == L':') return Path.size() >= 3 && IsSeparator(Path[2]) ? 3 : 2;
  if (Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1])) {
    // Server and share name belong to the root.
    size_t Server = Path.find(L'\\', 2);
    if (Server == std::wstring::npos) return Path.size();
    size_t Share = Path.find(L'\\', Server + 1);
    return Share == std::wstring::npos ? Path.size() : Share + 1;
  }
  if (!Path.empty() && IsSeparator(Path[0])) return 1;
  return 0;
}

// The failure of a create or open of Path that gave Error: a folder of that
// name is told as such.
FStatus OpenFailure(const FString& Path, const std::wstring& Wide, DWORD Error) {
  if (Error == ERROR_ACCESS_DENIED && IsFolderAttributes(Attributes(Wide))) return FolderInTheWay(Path);
  return Failure(Path, Error);
}

// Writes all of Bytes to File and closes it; 0, or the error code of the
// first failure (a network folder may only report at the close).
DWORD WriteAndClose(FHandle& File, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const DWORD Chunk = static_cast<DWORD>(std::min<size_t>(Bytes.size(), 1u << 20));
    DWORD Put = 0;
    if (!::WriteFile(File.Get(), Bytes.data(), Chunk, &Put, nullptr)) return GetLastError();
    if (Put == 0) return ERROR_WRITE_FAULT;
    Bytes.remove_prefix(Put);
  }
  return File.Close() ? 0 : GetLastError();
}

// A rename over a file that another process holds open is tried this often,
// this far apart: about two seconds in all.
constexpr int RenameTries = 40;
constexpr DWORD RenameRetryMilliseconds = 50;

// Removes the file (never a folder; a link rather than what it points to);
// succeeds when no file is there afterwards.
FStatus RemoveFile(const FString& Path, const std::wstring& Wide) {
  const DWORD Flags = Attributes(Wide);
  if (Flags == INVALID_FILE_ATTRIBUTES) {
    const DWORD Error = GetLastError();
    return Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND ? FStatus::Ok() : Failure(Path, Error);
  }
  if (Flags & FILE_ATTRIBUTE_DIRECTORY) return FolderInTheWay(Path);
  // Windows refuses to delete a read-only file: the mark goes first. A link
  // is removed, never what it points to.
  if (Flags & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(Wide.c_str(), Flags & ~FILE_ATTRIBUTE_READONLY);
  if (DeleteFileW(Wide.c_str())) return FStatus::Ok();
  const DWORD Error = GetLastError();
  const bool bGone = Attributes(Wide) == INVALID_FILE_ATTRIBUTES;
  // The file stays: so does its read-only mark.
  if (!bGone && (Flags & FILE_ATTRIBUTE_READONLY)) SetFileAttributesW(Wide.c_str(), Flags);
  return bGone ? FStatus::Ok() : Failure(Path, Error);
}

// Opens an existing file or folder for reading its identity only.
HANDLE OpenForIdentity(const std::wstring& Path) {
  return CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

// The path the open handle stands for, links resolved, in the form
// GetFinalPathNameByHandleW gives ("\\?\C:\..."); false when it cannot tell.
bool FinalPath(const FHandle& File, std::wstring& Out) {
  std::wstring Buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetFinalPathNameByHandleW(File.Get(), &Buffer[0], static_cast<DWORD>(Buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (Length == 0) return false;
    if (Length < Buffer.size()) {
      Buffer.resize(Length);
      Out = std::move(Buffer);
      return true;
    }
    Buffer.resize(Length);
  }
}

// The path without the extended prefix: "\\?\C:\x" is "C:\x",
// "\\?\UNC\srv\share" is "\\srv\share".
std::u16string WithoutExtendedPrefix(const std::u16string& Path) {
  const std::u16string Extended = u"\\\\?\\", ExtendedUnc = u"\\\\?\\UNC\\";
  if (Path.compare(0, ExtendedUnc.size(), ExtendedUnc) == 0) return u"\\\\" + Path.substr(ExtendedUnc.size());
  if (Path.compare(0, Extended.size(), Extended) == 0) return Path.substr(Extended.size());
  return Path;
}

}  // namespace

TArray<FString> FRealFileManager::FindFiles(const FString& Pattern) {
  // The folder part ends at the last separator of either kind (or a drive's
  // colon); the rest is the name pattern, matched here rather than by
  // Windows, whose own matching also looks at the short 8.3 names.
  INT Split = -1;
  for (INT I = 0; I < Pattern.Len(); ++I) {
    if (Pattern[I] == u'/' || Pattern[I] == u'\\' || (I == 1 && Pattern[I] == u':')) Split = I;
  }
  const FString NamePattern = Pattern.Mid(Split + 1);
  TArray<FString> Names;
  std::wstring Search;
  if (!OsPath(Pattern.Left(Split + 1), Search)) return Names;
  if (Search.back() != L'\\' && Search.back() != L':') Search += L'\\';
  Search += L'*';

  WIN32_FIND_DATAW Entry;
  FFindHandle Find(FindFirstFileExW(Search.c_str(), FindExInfoBasic, &Entry, FindExSearchNameMatch, nullptr, 0));
  if (!Find.IsValid()) return Names;
  do {
    if (!IsFileAttributes(Entry.dwFileAttributes)) continue;
    FString Name = FromWidePath(Entry.cFileName);
    if (appWildcardMatch(NamePattern.Raw(), Name.Raw())) Names.push_back(std::move(Name));
  } while (FindNextFileW(Find.Get(), &Entry));
  appSortFileNames(Names);
  return Names;
}

FStatus FRealFileManager::ReadFile(const FString& Path, std::string& Bytes) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return BadPath(Path);
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  FHandle File(CreateFileW(Wide.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!File.IsValid()) return OpenFailure(Path, Wide, GetLastError());
  if (!IsDiskFile(File)) return NotADiskFile(Path);
  LARGE_INTEGER Size;
  if (!GetFileSizeEx(File.Get(), &Size)) return Failure(Path, GetLastError());
  // Read to the end, whatever the size said: the file may grow meanwhile.
  std::string Data;
  Data.reserve(static_cast<size_t>(Size.QuadPart));
  char Buffer[65536];
  for (;;) {
    DWORD Got = 0;
    if (!::ReadFile(File.Get(), Buffer, sizeof Buffer, &Got, nullptr)) return Failure(Path, GetLastError());
    if (Got == 0) break;
    Data.append(Buffer, Got);
  }
  Bytes.swap(Data);
  return FStatus::Ok();
}

FStatus FRealFileManager::WriteFile(const FString& Path, std::string_view Bytes) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return BadPath(Path);
  FHandle File(CreateFileW(Wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
  if (!File.IsValid()) return OpenFailure(Path, Wide, GetLastError());
  if (!IsDiskFile(File)) return NotADiskFile(Path);
  const DWORD Error = WriteAndClose(File, Bytes);
  return Error ? Failure(Path, Error) : FStatus::Ok();
}

FStatus FRealFileManager::WriteNewFile(const FString& Path, std::string_view Bytes) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return BadPath(Path);
  // Tracked before it exists; until it is renamed or removed, an interrupt
  // waits for that and then removes what is left.
  appTrackNewFile(Wide);
  FHandle File(CreateFileW(Wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
  if (!File.IsValid()) {
    const DWORD Error = GetLastError();
    appUntrackNewFile(Wide);
    return Failure(Path, Error);
  }
  FStatus Status = IsDiskFile(File) ? FStatus::Ok() : NotADiskFile(Path);
  if (Status) {
    const DWORD Error = WriteAndClose(File, Bytes);
    if (!Error) return FStatus::Ok();
    Status = Failure(Path, Error);
  }
  if (File.IsValid()) File.Close();
  RemoveFile(Path, Wide);
  appUntrackNewFile(Wide);
  return Status;
}

// Windows makes no file without a name: a new file is written under a
// temporary name and renamed, as every other save is.
FStatus FRealFileManager::CreateWholeFile(const FString& Path, std::string_view Bytes) {
  return FFileManager::CreateWholeFile(Path, Bytes);
}

FStatus FRealFileManager::Rename(const FString& From, const FString& To) {
  std::wstring WideFrom, WideTo;
  if (!OsPath(From, WideFrom) || !OsPath(To, WideTo)) return BadPath(From);
  // A target that another process holds open (another run reading it, an
  // editor, a virus scanner) cannot be replaced until it is closed again.
  for (int Try = 1;; ++Try) {
    if (MoveFileExW(WideFrom.c_str(), WideTo.c_str(), MOVEFILE_REPLACE_EXISTING)) break;
    const DWORD Error = GetLastError();
    const bool bHeld = Error == ERROR_SHARING_VIOLATION || Error == ERROR_ACCESS_DENIED || Error == ERROR_LOCK_VIOLATION;
    if (!bHeld || Try == RenameTries) return Failure(From, Error);
    Sleep(RenameRetryMilliseconds);
  }
  appUntrackNewFile(WideFrom);
  return FStatus::Ok();
}

FStatus FRealFileManager::Delete(const FString& Path) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return BadPath(Path);
  FStatus Status = RemoveFile(Path, Wide);
  appUntrackNewFile(Wide);
  return Status;
}

FStatus FRealFileManager::MakeDirectory(const FString& Path) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return BadPath(Path);
  const size_t Root = RootLength(Wide);
  while (Wide.size() > Root && IsSeparator(Wide.back())) Wide.pop_back();
  // Create each level in turn; one that exists already is fine as long as it
  // is a folder, which the final check settles. The last create that failed
  // tells why when the folder is not there in the end.
  DWORD Error = ERROR_PATH_NOT_FOUND;
  for (size_t I = Root; I <= Wide.size(); ++I) {
    if (I < Wide.size() && !IsSeparator(Wide[I])) continue;
    const std::wstring Level = Wide.substr(0, I);
    if (Level.size() > Root && !IsFolderAttributes(Attributes(Level)) && !CreateDirectoryW(Level.c_str(), nullptr))
      Error = GetLastError();
  }
  return IsFolderAttributes(Attributes(Wide)) ? FStatus::Ok() : Failure(Path, Error);
}

bool FRealFileManager::IsDirectory(const FString& Path) { return IsFolderAttributes(PathAttributes(Path)); }

bool FRealFileManager::CanList(const FString& Folder) {
  std::wstring Search;
  if (!OsPath(Folder, Search) || Search.empty()) return false;
  if (Search.back() != L'\\' && Search.back() != L':') Search += L'\\';
  Search += L'*';
  WIN32_FIND_DATAW Entry;
  FFindHandle Find(FindFirstFileExW(Search.c_str(), FindExInfoBasic, &Entry, FindExSearchNameMatch, nullptr, 0));
  return Find.IsValid() || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool FRealFileManager::FileExists(const FString& Path) { return IsFileAttributes(PathAttributes(Path)); }

bool FRealFileManager::FileStamp(const FString& Path, FFileStamp& Stamp) {
  std::wstring Wide;
  WIN32_FILE_ATTRIBUTE_DATA Data;
  if (!OsPath(Path, Wide) || !GetFileAttributesExW(Wide.c_str(), GetFileExInfoStandard, &Data) ||
      !IsFileAttributes(Data.dwFileAttributes))
    return false;
  Stamp.Size = (static_cast<uint64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow;
  Stamp.Modified = static_cast<int64_t>((static_cast<uint64_t>(Data.ftLastWriteTime.dwHighDateTime) << 32) |
                                        Data.ftLastWriteTime.dwLowDateTime);
  // A file put in place by a rename keeps its times but was created anew.
  Stamp.Changed = static_cast<int64_t>((static_cast<uint64_t>(Data.ftCreationTime.dwHighDateTime) << 32) |
                                       Data.ftCreationTime.dwLowDateTime);
  return true;
}

bool FRealFileManager::IsReadOnly(const FString& Path) {
  std::wstring Wide;
  if (!OsPath(Path, Wide)) return false;
  const DWORD Flags = Attributes(Wide);
  if (!IsFileAttributes(Flags)) return false;
  if (Flags & FILE_ATTRIBUTE_READONLY) return true;
  // The access rights of the file may forbid writing all the same. Opening
  // for writing changes nothing in the file.
  FHandle File(CreateFileW(Wide.c_str(), FILE_WRITE_DATA, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !File.IsValid() && GetLastError() == ERROR_ACCESS_DENIED;
}

bool FRealFileManager::SameDirectory(const FString& A, const FString& B) {
  // Two spellings of one folder (letter case, "." and ".." segments, a drive
  // letter against a relative path) open the same object: same volume, same
  // file index.
  std::wstring WideA, WideB;
  if (!OsPath(A, WideA) || !OsPath(B, WideB)) return false;
  FHandle First(OpenForIdentity(WideA));
  FHandle Second(OpenForIdentity(WideB));
  if (!First.IsValid() || !Second.IsValid()) return false;
  BY_HANDLE_FILE_INFORMATION InfoA, InfoB;
  if (!GetFileInformationByHandle(First.Get(), &InfoA) || !GetFileInformationByHandle(Second.Get(), &InfoB)) return false;
  return (InfoA.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (InfoB.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
         InfoA.dwVolumeSerialNumber == InfoB.dwVolumeSerialNumber && InfoA.nFileIndexHigh == InfoB.nFileIndexHigh &&
         InfoA.nFileIndexLow == InfoB.nFileIndexLow;
}

FString FRealFileManager::ResolvePath(const FString& Path) {
  const std::u16string Windows = WindowsPath(Path);
  if (Windows.find(u'\0') != std::u16string::npos) return Path;
  const std::u16string Folder = WorkingFolder();
  // "." and ".." go first, as Windows itself resolves them before it looks
  // at the disk; then the longest part of the path that exists is asked for
  // its final path, links resolved, and the missing rest is appended.
  std::u16string Absolute = AbsoluteWindowsPath(Windows, Folder);
  const size_t Root = RootLength(Widen(Absolute));
  while (Absolute.size() > Root && Absolute.back() == u'\\') Absolute.pop_back();
  std::u16string Resolved = Absolute;
  for (size_t End = Absolute.size(); End >= Root && End > 0;) {
    const std::u16string Part = Absolute.substr(0, End);
    FHandle Found(OpenForIdentity(Widen(ApiWindowsPath(Part, Folder))));
    std::wstring Final;
    if (Found.IsValid() && FinalPath(Found, Final)) {
      Resolved = WithoutExtendedPrefix(std::u16string(Final.begin(), Final.end()));
      while (!Resolved.empty() && Resolved.back() == u'\\') Resolved.pop_back();
      const std::u16string Rest = Absolute.substr(End);
      if (!Rest.empty() && Rest[0] != u'\\') Resolved += u'\\';
      Resolved += Rest;
      break;
    }
    if (End == Root) break;
    const size_t Separator = Absolute.rfind(u'\\', End - 1);
    if (Separator == std::u16string::npos || Separator < Root) {
      End = Root;
    } else {
      End = Separator;
    }
  }
  // The file systems of Windows ignore letter case.
  std::wstring Folded = Widen(Resolved);
  if (!Folded.empty()) CharUpperBuffW(&Folded[0], static_cast<DWORD>(Folded.size()));
  for (wchar_t& C : Folded)
    if (C == L'\\') C = L'/';
  return FromWidePath(Folded);
}
