// STUB: replaced by the platform room.
#include "platform/file_manager.h"
// Gives the in-memory file manager bodies that keep no state: adding a file or folder stores
// nothing, so later lookups, reads and listings find nothing. The calls that return bool answer
// false whatever their arguments.
void FMemoryFileManager::AddFile(const FString&, std::string_view, bool) {}
void FMemoryFileManager::AddDirectory(const FString&) {}
bool FMemoryFileManager::GetFile(const FString&, std::string&) const { return false; }
// The path comes back as given, with slashes and dot segments still in it.
FString FMemoryFileManager::Normalize(const FString& Path) { return Path; }
TArray<FString> FMemoryFileManager::FindFiles(const FString&) { return {}; }
// The output string is left untouched.
bool FMemoryFileManager::ReadFile(const FString&, std::string&) { return false; }
bool FMemoryFileManager::WriteFile(const FString&, std::string_view) { return false; }
bool FMemoryFileManager::Rename(const FString&, const FString&) { return false; }
bool FMemoryFileManager::Delete(const FString&) { return false; }
bool FMemoryFileManager::MakeDirectory(const FString&) { return false; }
bool FMemoryFileManager::IsDirectory(const FString&) { return false; }
bool FMemoryFileManager::FileExists(const FString&) { return false; }
bool FMemoryFileManager::IsReadOnly(const FString&) { return false; }
bool FMemoryFileManager::SameDirectory(const FString&, const FString&) { return false; }
