/*
 * Keeps the editor's open documents by normalised key and answers file questions from them first,
 * from the disk otherwise. Reads pass through Open, which notes the key in Asked and then looks
 * for a document; a null result sends the caller on to Disk. Listings merge both sources, and
 * changes end in Refused. Lock covers Asked alone: the documents are read without it, so they must
 * not change while other threads ask.
 */
#include "lsp/open_documents.h"

#include <algorithm>

#include "lsp/document_uri.h"
#include "platform/wildcard.h"

// An open entry is overwritten in place, Uri and Path included, so the latest spelling wins. The
// reference holds until that document is removed, since map nodes do not move.
FOpenDocument& FOpenDocuments::Set(const std::string& Uri, const FString& Path, std::string Text, int64_t Version) {
  FOpenDocument& Document = Documents[Key(Path)];
  Document.Uri = Uri;
  Document.Path = NormalizeDocumentPath(Path, bWindowsPaths);
  Document.Text = std::move(Text);
  Document.Version = Version;
  // The count spans the whole store and Remove does not reset it, so a document closed and
  // reopened with the same Version still gets a new number.
  Document.Change = ++Changes;
  return Document;
}

bool FOpenDocuments::Remove(const FString& Path) { return Documents.erase(Key(Path)) > 0; }

const FOpenDocument* FOpenDocuments::Find(const FString& Path) const {
  const auto Found = Documents.find(Key(Path));
  return Found == Documents.end() ? nullptr : &Found->second;
}

std::u16string FOpenDocuments::Key(const FString& Path) const { return DocumentKey(Path, bWindowsPaths); }

const FOpenDocument* FOverlayFileManager::Open(const FString& Path) {
  const std::u16string Key = Documents.Key(Path);
  {
    std::lock_guard<std::mutex> Guard(Lock);
    // Noted before the lookup, so a path that nothing answers is remembered too.
    Asked.insert(Key);
  }
  const auto Found = Documents.All().find(Key);
  return Found == Documents.All().end() ? nullptr : &Found->second;
}

TArray<FString> FOverlayFileManager::FindFiles(const FString& Pattern) {
  FString Folder, Name;
  appSplitWildcardPath(Pattern, Folder, Name);
  // A pattern without a folder means the current one. The added slash keeps a folder's key apart
  // from a file's.
  const std::u16string FolderKey = Documents.Key(Folder.IsEmpty() ? FString(TEXT(".")) : Folder) + u"/";
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Asked.insert(FolderKey);
  }
  TArray<FString> Names = Disk.FindFiles(Pattern);
  for (const auto& Entry : Documents.All()) {
    const FString& Path = Entry.second.Path;
    if (Documents.Key(DocumentFolder(Path)) + u"/" != FolderKey) continue;
    const FString Base = Path.Mid(DocumentFolder(Path).Len());
    if (!appWildcardMatch(Name, Base)) continue;
    // With Windows paths a.uc on the disk and an open A.uc are one name: == ignores case, Exact
    // does not.
    const bool bListed = std::any_of(Names.begin(), Names.end(), [&](const FString& Listed) {
      return Documents.WindowsPaths() ? Listed == Base : Listed.Exact(Base);
    });
    if (!bListed) Names.push_back(Base);
  }
  appSortFileNames(Names);
  return Names;
}

FStatus FOverlayFileManager::ReadFile(const FString& Path, std::string& Bytes) {
  if (const FOpenDocument* Document = Open(Path)) {
    Bytes = Document->Text;
    return FStatus::Ok();
  }
  return Disk.ReadFile(Path, Bytes);
}

namespace {

// The answer to every change asked of the editor's view of the files.
FStatus Refused(const FString& Path) { return FStatus::Failed(Path, TEXT("the language server changes no file")); }

}  // namespace

FStatus FOverlayFileManager::WriteFile(const FString& Path, std::string_view) { return Refused(Path); }
FStatus FOverlayFileManager::WriteNewFile(const FString& Path, std::string_view) { return Refused(Path); }
FStatus FOverlayFileManager::Rename(const FString& From, const FString&) { return Refused(From); }
FStatus FOverlayFileManager::Delete(const FString& Path) { return Refused(Path); }
FStatus FOverlayFileManager::MakeDirectory(const FString& Path) { return Refused(Path); }
FString FOverlayFileManager::ResolvePath(const FString& Path) { return Disk.ResolvePath(Path); }

bool FOverlayFileManager::IsDirectory(const FString& Path) { return Disk.IsDirectory(Path); }
bool FOverlayFileManager::CanList(const FString& Folder) { return Disk.CanList(Folder); }

bool FOverlayFileManager::FileExists(const FString& Path) { return Open(Path) || Disk.FileExists(Path); }

bool FOverlayFileManager::FileStamp(const FString& Path, FFileStamp& Stamp) {
  if (const FOpenDocument* Document = Open(Path)) {
    Stamp = FFileStamp();
    Stamp.Size = Document->Text.size();
    // The change count stands in for both times, so an edit that keeps the size still changes the
    // stamp.
    Stamp.Modified = Stamp.Changed = static_cast<int64_t>(Document->Change);
    return true;
  }
  return Disk.FileStamp(Path, Stamp);
}

bool FOverlayFileManager::IsReadOnly(const FString& Path) {
  // The mode is the file's on the disk, open or not.
  Open(Path);
  return Disk.IsReadOnly(Path);
}

bool FOverlayFileManager::SameDirectory(const FString& A, const FString& B) { return Disk.SameDirectory(A, B); }

std::set<std::u16string> FOverlayFileManager::TakeAsked() {
  std::lock_guard<std::mutex> Guard(Lock);
  std::set<std::u16string> Taken;
  // Swapping under the lock empties Asked in the same step, so no key is lost or handed out twice.
  Taken.swap(Asked);
  return Taken;
}
