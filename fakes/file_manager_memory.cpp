// The in-memory file tree used by tests and fuzz targets. It behaves like a
// POSIX disk where that matters to the system: writing needs an existing
// folder, a read-only file cannot be written but can be deleted and renamed
// over, an exclusive create fails on any name in use, folders are never
// deleted, and a failed operation changes nothing.
#include <utility>

#include "fakes/file_manager_memory.h"
#include "platform/wildcard.h"

namespace {

// The parent folder of a normalised path ("" for a relative name at the top,
// "/" for a name right below the root).
std::u16string ParentOf(const std::u16string& Path) {
  const size_t Slash = Path.rfind(u'/');
  if (Slash == std::u16string::npos) return std::u16string();
  if (Slash == 0) return Path == u"/" ? std::u16string() : std::u16string(u"/");
  return Path.substr(0, Slash);
}

std::u16string NameOf(const std::u16string& Path) {
  const size_t Slash = Path.rfind(u'/');
  return Slash == std::u16string::npos ? Path : Path.substr(Slash + 1);
}

// The prefix that every path below Folder begins with.
std::u16string ChildPrefix(const std::u16string& Folder) {
  if (Folder.empty() || Folder == u"/") return Folder;
  return Folder + u'/';
}

bool StartsWith(const std::u16string& Text, const std::u16string& Prefix) {
  return Text.compare(0, Prefix.size(), Prefix) == 0;
}

// True when something is stored below Folder (Folder not empty).
bool HasChild(const std::map<std::u16string, FMemoryFileManager::FEntry>& Files, const std::u16string& Folder) {
  const std::u16string Prefix = ChildPrefix(Folder);
  auto It = Files.upper_bound(Prefix);
  return It != Files.end() && StartsWith(It->first, Prefix);
}

bool HasChild(const std::set<std::u16string>& Folders, const std::u16string& Folder) {
  const std::u16string Prefix = ChildPrefix(Folder);
  auto It = Folders.upper_bound(Prefix);
  return It != Folders.end() && StartsWith(*It, Prefix);
}

// The reasons of a POSIX disk, in its words.
const TCHAR NoSuchFile[] = TEXT("No such file or directory");
const TCHAR PermissionDenied[] = TEXT("Permission denied");
const TCHAR IsADirectory[] = TEXT("Is a directory");
const TCHAR NotADirectory[] = TEXT("Not a directory");
const TCHAR NameTaken[] = TEXT("File exists");
const TCHAR InputOutputError[] = TEXT("Input/output error");

FStatus Refused(const FString& Path, const TCHAR* Reason) { return FStatus::Failed(Path, Reason); }

}  // namespace

FString FMemoryFileManager::Normalize(const FString& Path) {
  const std::u16string& In = Path.Raw();
  const bool bAbsolute = !In.empty() && In[0] == u'/';
  TArray<std::u16string> Parts;
  size_t I = 0;
  while (I < In.size()) {
    while (I < In.size() && In[I] == u'/') ++I;
    const size_t Start = I;
    while (I < In.size() && In[I] != u'/') ++I;
    if (I == Start) break;
    std::u16string Part = In.substr(Start, I - Start);
    if (Part == u".") continue;
    if (Part == u"..") {
      if (!Parts.empty() && Parts.back() != u"..") {
        Parts.pop_back();
        continue;
      }
      // Above the root there is nothing; above a relative start the ".."
      // has to stay, since the tree cannot know what lies there.
      if (bAbsolute) continue;
    }
    Parts.push_back(std::move(Part));
  }
  std::u16string Out;
  if (bAbsolute) Out += u'/';
  for (size_t K = 0; K < Parts.size(); ++K) {
    if (K) Out += u'/';
    Out += Parts[K];
  }
  return FString(std::move(Out));
}

FString FMemoryFileManager::KeyOf(const FString& Path) const {
  const bool bRelative = Path.Raw().empty() || Path.Raw()[0] != u'/';
  if (!bRelative || WorkingFolder.IsEmpty()) return Normalize(Path);
  return Normalize(WorkingFolder + TEXT("/") + Path);
}

FStatus FMemoryFileManager::Missing(const FString& Path, const std::u16string& Key) const {
  for (std::u16string Folder = ParentOf(Key); !Folder.empty() && Folder != u"/"; Folder = ParentOf(Folder))
    if (Files.count(Folder)) return Refused(Path, NotADirectory);
  return Refused(Path, NoSuchFile);
}

bool FMemoryFileManager::InReadOnlyFolder(const std::u16string& Key) const {
  return ReadOnlyDirectories.count(ParentOf(Key)) != 0;
}

void FMemoryFileManager::AddDirectory(const FString& Path, bool bReadOnly) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const std::u16string Key = KeyOf(Path).Raw();
  for (std::u16string Folder = Key; !Folder.empty(); Folder = ParentOf(Folder)) Directories.insert(Folder);
  if (bReadOnly) ReadOnlyDirectories.insert(Key);
}

void FMemoryFileManager::AddFile(const FString& Path, std::string_view Bytes, bool bReadOnly) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const std::u16string Key = KeyOf(Path).Raw();
  AddDirectory(FString(ParentOf(Key)));
  FEntry& Entry = Files[Key];
  Entry.Bytes.assign(Bytes.data(), Bytes.size());
  Entry.Version = ++WritesMade;
  Entry.bReadOnly = bReadOnly;
}

bool FMemoryFileManager::GetFile(const FString& Path, std::string& Bytes) const {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  auto It = Files.find(KeyOf(Path).Raw());
  if (It == Files.end()) return false;
  Bytes = It->second.Bytes;
  return true;
}

bool FMemoryFileManager::Fails(EOp Op, const FString& Path) const { return Fault && Fault(Op, Path); }

bool FMemoryFileManager::IsFolder(const std::u16string& Key) const {
  // The working folder and the root always exist; other folders exist when
  // made explicitly or implied by something stored below them.
  if (Key.empty() || Key == u"/" || Key == Normalize(WorkingFolder).Raw()) return true;
  if (Files.count(Key)) return false;
  return Directories.count(Key) || HasChild(Files, Key) || HasChild(Directories, Key);
}

TArray<FString> FMemoryFileManager::FindFiles(const FString& Pattern) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  FString Folder, NamePattern;
  appSplitWildcardPath(Pattern, Folder, NamePattern);
  const FString Key = KeyOf(Folder);
  TArray<FString> Names;
  if (Fails(EOp::Find, Key) || !IsFolder(Key.Raw())) return Names;
  const std::u16string Prefix = ChildPrefix(Key.Raw());
  for (auto It = Files.lower_bound(Prefix); It != Files.end(); ++It) {
    const std::u16string& Path = It->first;
    if (!StartsWith(Path, Prefix)) break;
    if (ParentOf(Path) != Key.Raw()) continue;
    const std::u16string Name = NameOf(Path);
    if (appWildcardMatch(NamePattern.Raw(), Name)) Names.push_back(FString(Name));
  }
  appSortFileNames(Names);
  return Names;
}

FStatus FMemoryFileManager::ReadFile(const FString& Path, std::string& Bytes) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Read, Key)) return Refused(Path, InputOutputError);
  auto It = Files.find(Key.Raw());
  if (It == Files.end()) return IsFolder(Key.Raw()) ? Refused(Path, IsADirectory) : Missing(Path, Key.Raw());
  Bytes = It->second.Bytes;
  Reads.push_back(Key);
  return FStatus::Ok();
}

FStatus FMemoryFileManager::WriteFile(const FString& Path, std::string_view Bytes) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Write, Key)) return Refused(Path, InputOutputError);
  // Like open(O_CREAT): the folder must exist, the name must not be a folder,
  // and a new name needs a folder that may change.
  if (!IsFolder(ParentOf(Key.Raw()))) return Missing(Path, Key.Raw());
  if (IsFolder(Key.Raw())) return Refused(Path, IsADirectory);
  auto It = Files.find(Key.Raw());
  if (It != Files.end() ? It->second.bReadOnly : InReadOnlyFolder(Key.Raw())) return Refused(Path, PermissionDenied);
  FEntry& Entry = Files[Key.Raw()];
  Entry.Bytes.assign(Bytes.data(), Bytes.size());
  Entry.Version = ++WritesMade;
  Writes.push_back(Key);
  return FStatus::Ok();
}

FStatus FMemoryFileManager::WriteNewFile(const FString& Path, std::string_view Bytes) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Write, Key)) return Refused(Path, InputOutputError);
  // Like open(O_CREAT | O_EXCL): nothing may have the name yet.
  if (!IsFolder(ParentOf(Key.Raw()))) return Missing(Path, Key.Raw());
  if (IsFolder(Key.Raw()) || Files.count(Key.Raw())) return Refused(Path, NameTaken);
  if (InReadOnlyFolder(Key.Raw())) return Refused(Path, PermissionDenied);
  FEntry& Entry = Files[Key.Raw()];
  Entry.Bytes.assign(Bytes.data(), Bytes.size());
  Entry.Version = ++WritesMade;
  Writes.push_back(Key);
  return FStatus::Ok();
}

FStatus FMemoryFileManager::CreateWholeFile(const FString& Path, std::string_view Bytes) {
  if (!bCreatesWholeFiles) return FFileManager::CreateWholeFile(Path, Bytes);
  return WriteNewFile(Path, Bytes);
}

FStatus FMemoryFileManager::Rename(const FString& From, const FString& To) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Source = KeyOf(From);
  const FString Target = KeyOf(To);
  if (Fails(EOp::Rename, Source)) return Refused(From, InputOutputError);
  auto It = Files.find(Source.Raw());
  // Only files move here; the target's own mode does not matter, as with
  // rename(2), but it must not be a folder, its folder must exist, and both
  // folders must allow their names to change.
  if (It == Files.end()) return IsFolder(Source.Raw()) ? Refused(From, IsADirectory) : Missing(From, Source.Raw());
  if (IsFolder(Target.Raw())) return Refused(From, IsADirectory);
  if (!IsFolder(ParentOf(Target.Raw()))) return Missing(From, Target.Raw());
  if (Source.Raw() != Target.Raw()) {
    if (InReadOnlyFolder(Source.Raw()) || InReadOnlyFolder(Target.Raw())) return Refused(From, PermissionDenied);
    FEntry Moved = std::move(It->second);
    Files.erase(It);
    Files[Target.Raw()] = std::move(Moved);
  }
  Renames.push_back(Source + TEXT(" -> ") + Target);
  return FStatus::Ok();
}

FStatus FMemoryFileManager::Delete(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Delete, Key)) return Refused(Path, InputOutputError);
  auto It = Files.find(Key.Raw());
  if (It == Files.end()) return IsFolder(Key.Raw()) ? Refused(Path, IsADirectory) : FStatus::Ok();
  if (InReadOnlyFolder(Key.Raw())) return Refused(Path, PermissionDenied);
  Files.erase(It);
  Deletes.push_back(Key);
  return FStatus::Ok();
}

FStatus FMemoryFileManager::MakeDirectory(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::MakeDirectory, Key)) return Refused(Path, InputOutputError);
  // A file standing where a folder is wanted makes it impossible, and so
  // does a missing level inside a folder that may not change.
  for (std::u16string Folder = Key.Raw(); !Folder.empty(); Folder = ParentOf(Folder)) {
    if (Files.count(Folder)) return Refused(Path, NotADirectory);
  }
  for (std::u16string Folder = Key.Raw(); !Folder.empty() && !IsFolder(Folder); Folder = ParentOf(Folder)) {
    if (ReadOnlyDirectories.count(ParentOf(Folder))) return Refused(Path, PermissionDenied);
  }
  AddDirectory(Key);
  return FStatus::Ok();
}

bool FMemoryFileManager::IsDirectory(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  return !Fails(EOp::Query, Key) && IsFolder(Key.Raw());
}

bool FMemoryFileManager::CanList(const FString& Folder) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Folder);
  return !Fails(EOp::Find, Key) && IsFolder(Key.Raw());
}

bool FMemoryFileManager::FileExists(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  return !Fails(EOp::Query, Key) && Files.count(Key.Raw()) != 0;
}

bool FMemoryFileManager::FileStamp(const FString& Path, FFileStamp& Stamp) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Query, Key)) return false;
  auto It = Files.find(Key.Raw());
  if (It == Files.end()) return false;
  Stamp = FFileStamp();
  Stamp.Size = It->second.Bytes.size();
  Stamp.Modified = static_cast<int64_t>(It->second.Version);
  return true;
}

bool FMemoryFileManager::IsReadOnly(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString Key = KeyOf(Path);
  if (Fails(EOp::Query, Key)) return false;
  auto It = Files.find(Key.Raw());
  return It != Files.end() && It->second.bReadOnly;
}

bool FMemoryFileManager::SameDirectory(const FString& A, const FString& B) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  const FString X = KeyOf(A), Y = KeyOf(B);
  if (Fails(EOp::Query, X) || Fails(EOp::Query, Y)) return false;
  return X.Raw() == Y.Raw() && IsFolder(X.Raw());
}

FString FMemoryFileManager::ResolvePath(const FString& Path) {
  std::lock_guard<std::recursive_mutex> Hold(Guard);
  return KeyOf(Path);
}
