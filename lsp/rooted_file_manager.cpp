#include "lsp/rooted_file_manager.h"

#include "lsp/document_uri.h"
#include "text/paths.h"

FRootedFileManager::FRootedFileManager(FFileManager& InFiles, const FString& WorkingFolder, bool bInWindows)
    : Files(InFiles), Folder(WithTrailingSlash(WorkingFolder)), bWindows(bInWindows) {}

FString FRootedFileManager::Rooted(const FString& Path) const {
  if (IsAbsoluteDocumentPath(Path, bWindows)) return NormalizeDocumentPath(Path, bWindows);
  return NormalizeDocumentPath(Folder + Path, bWindows);
}

TArray<FString> FRootedFileManager::FindFiles(const FString& Pattern) { return Files.FindFiles(Rooted(Pattern)); }
FStatus FRootedFileManager::ReadFile(const FString& Path, std::string& Bytes) {
  return Files.ReadFile(Rooted(Path), Bytes);
}
FStatus FRootedFileManager::WriteFile(const FString& Path, std::string_view Bytes) {
  return Files.WriteFile(Rooted(Path), Bytes);
}
FStatus FRootedFileManager::WriteNewFile(const FString& Path, std::string_view Bytes) {
  return Files.WriteNewFile(Rooted(Path), Bytes);
}
FStatus FRootedFileManager::CreateWholeFile(const FString& Path, std::string_view Bytes) {
  return Files.CreateWholeFile(Rooted(Path), Bytes);
}
FStatus FRootedFileManager::Rename(const FString& From, const FString& To) {
  return Files.Rename(Rooted(From), Rooted(To));
}
FStatus FRootedFileManager::Delete(const FString& Path) { return Files.Delete(Rooted(Path)); }
FStatus FRootedFileManager::MakeDirectory(const FString& Path) { return Files.MakeDirectory(Rooted(Path)); }
bool FRootedFileManager::IsDirectory(const FString& Path) { return Files.IsDirectory(Rooted(Path)); }
bool FRootedFileManager::CanList(const FString& Folder) { return Files.CanList(Rooted(Folder)); }
bool FRootedFileManager::FileExists(const FString& Path) { return Files.FileExists(Rooted(Path)); }
bool FRootedFileManager::FileStamp(const FString& Path, FFileStamp& Stamp) {
  return Files.FileStamp(Rooted(Path), Stamp);
}
bool FRootedFileManager::IsReadOnly(const FString& Path) { return Files.IsReadOnly(Rooted(Path)); }
bool FRootedFileManager::SameDirectory(const FString& A, const FString& B) {
  return Files.SameDirectory(Rooted(A), Rooted(B));
}
FString FRootedFileManager::ResolvePath(const FString& Path) { return Files.ResolvePath(Rooted(Path)); }
