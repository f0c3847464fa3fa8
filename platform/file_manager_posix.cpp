// The file manager on POSIX systems.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <memory>
#include <vector>

#include "platform/file_manager.h"
#include "platform/interrupt.h"
#include "platform/memory.h"
#include "platform/wildcard.h"

namespace {

// The OS form of a path: its bytes with every run of "/" collapsed into one
// (POSIX leaves a leading "//" to the system, and joined paths double every
// "/"). The empty path is the working folder. False for a path holding a NUL,
// which no OS name can.
bool OsPath(const FString& Path, std::string& Out) {
  const std::string Bytes = Path.ToBytes();
  if (Bytes.find('\0') != std::string::npos) return false;
  Out.clear();
  Out.reserve(Bytes.size());
  for (char C : Bytes)
    if (C != '/' || Out.empty() || Out.back() != '/') Out += C;
  if (Out.empty()) Out = ".";
  return true;
}

// A failure of Path for the error number Errno.
FStatus Failure(const FString& Path, int Errno) { return FStatus::Failed(Path, appSystemReason(Errno)); }

// The failure of a path that no OS name can have.
FStatus BadPath(const FString& Path) { return Failure(Path, EINVAL); }

// What a read says of something that is there but is no regular file.
FStatus NotAFile(const FString& Path, const struct stat& Info) {
  if (S_ISDIR(Info.st_mode)) return Failure(Path, EISDIR);
  return FStatus::Failed(Path, TEXT("Not a regular file"));
}

bool StatPath(const FString& Path, struct stat& Info) {
  std::string Os;
  return OsPath(Path, Os) && ::stat(Os.c_str(), &Info) == 0;
}

struct FDirCloser {
  void operator()(DIR* Dir) const { ::closedir(Dir); }
};

// Closes a descriptor, retrying nothing: after EINTR the descriptor is gone
// on the systems we build for, and reporting the failure is what matters.
// 0, or the error number of the failure.
int CloseFile(int Fd) { return ::close(Fd) == 0 ? 0 : errno; }

// 0 when all of Bytes went out, else the error number of the failure.
int WriteAll(int Fd, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t Done = ::write(Fd, Bytes.data(), Bytes.size());
    if (Done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Bytes.remove_prefix(static_cast<size_t>(Done));
  }
  return 0;
}

// Writes Bytes to the open descriptor and closes it; 0 or the error number
// of the first failure (a full disk or a network folder may only report at
// close).
int WriteAndClose(int Fd, std::string_view Bytes) {
  const int WriteError = WriteAll(Fd, Bytes);
  const int CloseError = CloseFile(Fd);
  return WriteError ? WriteError : CloseError;
}

// Removes the file (never a folder; a link rather than what it points to);
// 0 when no file is there afterwards, else the error number.
int RemoveFile(const std::string& Os) {
  struct stat Info;
  if (::lstat(Os.c_str(), &Info) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  if (S_ISDIR(Info.st_mode)) return EISDIR;
  // unlink needs the folder's permission, not the file's: read-only files go
  // too. A link is removed, never what it points to.
  if (::unlink(Os.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// The working folder; empty when the system cannot tell it.
std::string WorkingFolder() {
  std::vector<char> Buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(Buffer.data(), Buffer.size())) return std::string(Buffer.data());
    if (errno != ERANGE) return std::string();
    Buffer.resize(Buffer.size() * 2);
  }
}

// The target of the link at Os; false when it cannot be read.
bool ReadLink(const std::string& Os, std::string& Target) {
  std::vector<char> Buffer(256);
  for (;;) {
    const ssize_t Got = ::readlink(Os.c_str(), Buffer.data(), Buffer.size());
    if (Got < 0) return false;
    if (static_cast<size_t>(Got) < Buffer.size()) {
      Target.assign(Buffer.data(), static_cast<size_t>(Got));
      return true;
    }
    Buffer.resize(Buffer.size() * 2);
  }
}

// Puts the names of Path on the stack of names still to walk, so that the
// first one is taken first.
void PushNames(const std::string& Path, std::vector<std::string>& ToWalk) {
  size_t End = Path.size();
  while (End > 0) {
    const size_t Slash = Path.rfind('/', End - 1);
    const size_t Start = Slash == std::string::npos ? 0 : Slash + 1;
    if (End > Start) ToWalk.push_back(Path.substr(Start, End - Start));
    if (Slash == std::string::npos) break;
    End = Slash;
  }
}

// More links than this on one path is a loop (the limit of Linux).
constexpr int MaxLinksFollowed = 40;

}  // namespace

TArray<FString> FRealFileManager::FindFiles(const FString& Pattern) {
  TArray<FString> Names;
  FString Folder, NamePattern;
  appSplitWildcardPath(Pattern, Folder, NamePattern);
  std::string Os;
  if (!OsPath(Folder, Os)) return Names;
  std::unique_ptr<DIR, FDirCloser> Dir(::opendir(Os.c_str()));
  if (!Dir) return Names;
  const int DirFd = ::dirfd(Dir.get());
  while (const dirent* Entry = ::readdir(Dir.get())) {
    const std::string_view Raw(Entry->d_name);
    if (Raw == "." || Raw == "..") continue;
    FString Name = FString::FromBytes(Raw);
    if (!appWildcardMatch(NamePattern.Raw(), Name.Raw())) continue;
    // The folder entry tells a plain file or folder on most file systems;
    // links and entries of unknown type are looked at, following links, and
    // what cannot be examined (a dangling or looping link) is no file we
    // could read.
    if (Entry->d_type != DT_REG) {
      if (Entry->d_type != DT_LNK && Entry->d_type != DT_UNKNOWN) continue;
      struct stat Info;
      if (::fstatat(DirFd, Entry->d_name, &Info, 0) != 0 || !S_ISREG(Info.st_mode)) continue;
    }
    Names.push_back(std::move(Name));
  }
  appSortFileNames(Names);
  return Names;
}

FStatus FRealFileManager::ReadFile(const FString& Path, std::string& Bytes) {
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for
  // the regular files that are read below.
  const int Fd = ::open(Os.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0) return Failure(Path, errno);
  struct stat Info;
  // Only regular files: a folder cannot be read, a device or FIFO has no end.
  if (::fstat(Fd, &Info) != 0) {
    const int Error = errno;
    CloseFile(Fd);
    return Failure(Path, Error);
  }
  if (!S_ISREG(Info.st_mode)) {
    CloseFile(Fd);
    return NotAFile(Path, Info);
  }
  // Read into a buffer of the file's size; a file that grows meanwhile is
  // read to its end all the same.
  const size_t Size = static_cast<size_t>(Info.st_size);
  std::string Data;
  Data.reserve(Size + 1);
  appPrepareLargeBuffer(&Data[0], Data.capacity());
  Data.resize(Size + 1);
  size_t Got = 0;
  int ReadError = 0;
  for (;;) {
    if (Got == Data.size()) Data.resize(Data.size() + Data.size() / 2 + 4096);
    const size_t Wanted = Data.size() - Got;
    const ssize_t Done = ::read(Fd, &Data[Got], Wanted);
    if (Done < 0) {
      if (errno == EINTR) continue;
      ReadError = errno;
      break;
    }
    if (Done == 0) break;
    Got += static_cast<size_t>(Done);
    // A regular file gives less than asked for only at its end; once the
    // size it had at the open is read, a short read saves the extra call
    // that would only report the end.
    if (static_cast<size_t>(Done) < Wanted && Got >= Size) break;
  }
  CloseFile(Fd);
  if (ReadError) return Failure(Path, ReadError);
  Data.resize(Got);
  Bytes.swap(Data);
  return FStatus::Ok();
}

FStatus FRealFileManager::WriteFile(const FString& Path, std::string_view Bytes) {
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging.
  const int Fd = ::open(Os.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (Fd < 0) return Failure(Path, errno);
  const int Error = WriteAndClose(Fd, Bytes);
  return Error ? Failure(Path, Error) : FStatus::Ok();
}

FStatus FRealFileManager::WriteNewFile(const FString& Path, std::string_view Bytes) {
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  int Fd = -1;
  {
    // Tracked once it is ours, never before: a name that turned out to be
    // taken must not make an interrupt remove another's file. Interrupts
    // wait from the creation to the tracking, so none finds the file
    // untracked; once one has begun, nothing new is created.
    FNewFileWindow Window;
    // The process is being interrupted: nothing new is made.
    if (!Window.Open()) return Failure(Path, EINTR);
    // O_EXCL also refuses a link of that name, dangling or not.
    Fd = ::open(Os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd < 0) return Failure(Path, errno);
    appTrackNewFile(Os);
  }
  const int Error = WriteAndClose(Fd, Bytes);
  if (!Error) return FStatus::Ok();
  // The name is ours: what was created goes again.
  RemoveFile(Os);
  appUntrackNewFile(Os);
  return Failure(Path, Error);
}

FStatus FRealFileManager::CreateWholeFile(const FString& Path, std::string_view Bytes) {
#ifdef O_TMPFILE
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  const size_t Slash = Os.rfind('/');
  const std::string Folder = Slash == std::string::npos ? std::string(".") : Slash == 0 ? std::string("/") : Os.substr(0, Slash);
  // A file without a name until it is whole: nothing is there for an
  // interrupt to remove, and the name comes with the last step.
  const int Fd = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (Fd < 0) return Failure(Path, ENOTSUP);
  int Error = WriteAll(Fd, Bytes);
  if (!Error) {
    // The name through the descriptor's entry in /proc: linking a file
    // without a name needs no privilege that way. Like an exclusive create,
    // the link refuses a name that anything has.
    const std::string Entry = "/proc/self/fd/" + std::to_string(Fd);
    if (::linkat(AT_FDCWD, Entry.c_str(), AT_FDCWD, Os.c_str(), AT_SYMLINK_FOLLOW) != 0)
      Error = errno == EEXIST ? EEXIST : ENOTSUP;
  }
  const int CloseError = CloseFile(Fd);
  if (!Error && CloseError) {
    // The name is ours, but the bytes may not all be on the disk.
    RemoveFile(Os);
    Error = CloseError;
  }
  return Error ? Failure(Path, Error) : FStatus::Ok();
#else
  return Failure(Path, ENOTSUP);
#endif
}

FStatus FRealFileManager::Rename(const FString& From, const FString& To) {
  std::string OsFrom, OsTo;
  if (!OsPath(From, OsFrom) || !OsPath(To, OsTo)) return BadPath(From);
  if (::rename(OsFrom.c_str(), OsTo.c_str()) != 0) return Failure(From, errno);
  appUntrackNewFile(OsFrom);
  return FStatus::Ok();
}

FStatus FRealFileManager::Delete(const FString& Path) {
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  const int Error = RemoveFile(Os);
  // Untracked only now: an interrupt before the removal still removes it.
  appUntrackNewFile(Os);
  return Error ? Failure(Path, Error) : FStatus::Ok();
}

FStatus FRealFileManager::MakeDirectory(const FString& Path) {
  std::string Os;
  if (!OsPath(Path, Os)) return BadPath(Path);
  // Saves into a folder that exists already, the usual case, cost one look.
  struct stat Info;
  if (::stat(Os.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode)) return FStatus::Ok();
  // Create each level in turn; a level that exists already is fine as long
  // as it is a folder, which the next level (or the final check) settles: a
  // file in the way makes the next mkdir fail with ENOTDIR.
  for (size_t Slash = Os.find('/', 1); Slash != std::string::npos; Slash = Os.find('/', Slash + 1)) {
    const std::string Level = Os.substr(0, Slash);
    if (::mkdir(Level.c_str(), 0777) != 0 && errno != EEXIST) return Failure(Path, errno);
  }
  if (::mkdir(Os.c_str(), 0777) != 0 && errno != EEXIST) return Failure(Path, errno);
  if (::stat(Os.c_str(), &Info) != 0) return Failure(Path, errno);
  // Something that is no folder has the name.
  return S_ISDIR(Info.st_mode) ? FStatus::Ok() : Failure(Path, ENOTDIR);
}

bool FRealFileManager::IsDirectory(const FString& Path) {
  struct stat Info;
  return StatPath(Path, Info) && S_ISDIR(Info.st_mode);
}

bool FRealFileManager::CanList(const FString& Folder) {
  std::string Os;
  if (!OsPath(Folder, Os)) return false;
  DIR* Dir = ::opendir(Os.c_str());
  if (!Dir) return false;
  ::closedir(Dir);
  return true;
}

bool FRealFileManager::FileExists(const FString& Path) {
  struct stat Info;
  return StatPath(Path, Info) && S_ISREG(Info.st_mode);
}

bool FRealFileManager::FileStamp(const FString& Path, FFileStamp& Stamp) {
  struct stat Info;
  if (!StatPath(Path, Info) || !S_ISREG(Info.st_mode)) return false;
  Stamp.Size = static_cast<uint64_t>(Info.st_size);
  Stamp.Device = static_cast<uint64_t>(Info.st_dev);
  Stamp.Node = static_cast<uint64_t>(Info.st_ino);
  Stamp.Modified = static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
  Stamp.Changed = static_cast<int64_t>(Info.st_ctim.tv_sec) * 1000000000 + Info.st_ctim.tv_nsec;
  return true;
}

bool FRealFileManager::IsReadOnly(const FString& Path) {
  std::string Os;
  struct stat Info;
  if (!OsPath(Path, Os) || ::stat(Os.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return false;
  // access() answers yes to root for any mode, so a mode without a single
  // write bit counts as read-only on its own.
  if ((Info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, Os.c_str(), W_OK, AT_EACCESS) != 0;
}

bool FRealFileManager::SameDirectory(const FString& A, const FString& B) {
  struct stat X, Y;
  return StatPath(A, X) && StatPath(B, Y) && S_ISDIR(X.st_mode) && S_ISDIR(Y.st_mode) && X.st_dev == Y.st_dev &&
         X.st_ino == Y.st_ino;
}

FString FRealFileManager::ResolvePath(const FString& Path) {
  std::string Os;
  if (!OsPath(Path, Os)) return Path;
  // The names still to walk, the next one last; the walked part is resolved
  // already (no link, ".", or ".." in it), so a ".." simply goes up a level.
  std::vector<std::string> ToWalk;
  PushNames(Os, ToWalk);
  if (Os[0] != '/') PushNames(WorkingFolder(), ToWalk);
  std::string Walked;  // "" stands for the root
  int Links = 0;
  while (!ToWalk.empty()) {
    const std::string Name = std::move(ToWalk.back());
    ToWalk.pop_back();
    if (Name == ".") continue;
    if (Name == "..") {
      Walked.erase(Walked.empty() ? 0 : Walked.rfind('/'));
      continue;
    }
    std::string Next = Walked + "/" + Name;
    // A missing name (or one below a file) is taken as it is written, and so
    // is a link past the loop limit.
    struct stat Info;
    std::string Target;
    if (::lstat(Next.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode) && Links < MaxLinksFollowed &&
        ReadLink(Next, Target) && !Target.empty()) {
      ++Links;
      PushNames(Target, ToWalk);
      if (Target[0] == '/') Walked.clear();
      continue;
    }
    Walked = std::move(Next);
  }
  return FString::FromBytes(Walked.empty() ? std::string("/") : Walked);
}

FString FRealFileManager::ResolveName(const FString& ResolvedFolder, const FString& Name) {
  const FString Joined = ResolvedFolder.Exact(u"/") ? FString(TEXT("/")) + Name : ResolvedFolder + TEXT("/") + Name;
  std::string Os;
  if (!OsPath(Joined, Os)) return ResolvePath(Joined);
  struct stat Info;
  // A missing name, or one that is no link, stands as it is written.
  if (::lstat(Os.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return Joined;
  return ResolvePath(Joined);
}
