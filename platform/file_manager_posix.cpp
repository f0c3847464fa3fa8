// STUB: replaced by the platform room.
#include "platform/file_manager.h"
TArray<FString> FRealFileManager::FindFiles(const FString&) { return {}; }
bool FRealFileManager::ReadFile(const FString&, std::string&) { return false; }
bool FRealFileManager::WriteFile(const FString&, std::string_view) { return false; }
bool FRealFileManager::Rename(const FString&, const FString&) { return false; }
bool FRealFileManager::Delete(const FString&) { return false; }
bool FRealFileManager::MakeDirectory(const FString&) { return false; }
bool FRealFileManager::IsDirectory(const FString&) { return false; }
bool FRealFileManager::FileExists(const FString&) { return false; }
bool FRealFileManager::IsReadOnly(const FString&) { return false; }
bool FRealFileManager::SameDirectory(const FString&, const FString&) { return false; }
