// The documents open in the editor and the files as the editor sees them:
// an open document's unsaved text stands in for its file on the disk.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_manager.h"
#include "platform/fstring.h"

// One open document.
struct FOpenDocument {
  std::string Uri;  // as the editor named it: answers about the file use it
  FString Path;     // the file it is (normalised)
  std::string Text;  // the editor's text, UTF-8
  int64_t Version = 0;  // the editor's count of its changes
  uint64_t Change = 0;  // this store's count at its last change: tells texts apart
};

// The open documents by file (DocumentKey), so that two spellings of one path
// find one document.
class FOpenDocuments {
 public:
  explicit FOpenDocuments(bool bInWindowsPaths) : bWindowsPaths(bInWindowsPaths) {}

  // Opens the document at Path, or replaces its text when it is open.
  FOpenDocument& Set(const std::string& Uri, const FString& Path, std::string Text, int64_t Version);
  // Closes it; false when it was not open.
  bool Remove(const FString& Path);
  // The open document at Path; null when there is none.
  const FOpenDocument* Find(const FString& Path) const;
  const std::map<std::u16string, FOpenDocument>& All() const { return Documents; }
  std::u16string Key(const FString& Path) const;
  bool WindowsPaths() const { return bWindowsPaths; }

 private:
  bool bWindowsPaths;
  std::map<std::u16string, FOpenDocument> Documents;
  uint64_t Changes = 0;
};

// The files as the editor sees them, for the analyzer: the open documents
// over the disk (Disk), read-only. Open documents answer ReadFile, FileExists,
// FileStamp and IsReadOnly, and appear in listings of their folder; every
// other question goes to the disk. Every write, rename, removal and new
// folder is refused, and the disk is never asked to make one: the server
// never changes a file.
//
// It remembers the file of every path it was asked about (the keys), so the
// server knows which files an analysis depended on. The analyzer may ask from
// several threads; the open documents do not change while it runs.
class FOverlayFileManager : public FFileManager {
 public:
  FOverlayFileManager(const FOpenDocuments& InDocuments, FFileManager& InDisk)
      : Documents(InDocuments), Disk(InDisk) {}

  TArray<FString> FindFiles(const FString& Pattern) override;
  FStatus ReadFile(const FString& Path, std::string& Bytes) override;
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override;
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override;
  FStatus Rename(const FString& From, const FString& To) override;
  FStatus Delete(const FString& Path) override;
  FStatus MakeDirectory(const FString& Path) override;
  bool IsDirectory(const FString& Path) override;
  bool CanList(const FString& Folder) override;
  bool FileExists(const FString& Path) override;
  // An open document's stamp: the size of its text and its change count, so
  // every edit gives a stamp of its own.
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override;
  bool IsReadOnly(const FString& Path) override;
  bool SameDirectory(const FString& A, const FString& B) override;
  // The disk's answer: an open document is a file of the disk's own spelling.
  FString ResolvePath(const FString& Path) override;

  // The keys of the files asked about since the last TakeAsked, and of the
  // folders listed (with a trailing "/").
  std::set<std::u16string> TakeAsked();

 private:
  const FOpenDocument* Open(const FString& Path);

  const FOpenDocuments& Documents;
  FFileManager& Disk;
  std::mutex Lock;  // guards Asked
  std::set<std::u16string> Asked;
};
