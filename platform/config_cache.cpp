// STUB: replaced by the platform room.
#include "platform/config_cache.h"
bool FConfigCacheIni::Find(const FString&) { return false; }
bool FConfigCacheIni::GetBool(const FString&, const FString&, INT&, const FString&) { return false; }
bool FConfigCacheIni::GetInt(const FString&, const FString&, INT&, const FString&) { return false; }
bool FConfigCacheIni::GetString(const FString&, const FString&, FString&, const FString&) { return false; }
TArray<FConfigCacheIni::FEntry> FConfigCacheIni::GetSection(const FString&, const FString&) { return {}; }
FConfigCacheIni::FFile FConfigCacheIni::ParseText(const FString&) { return {}; }
FString FConfigCacheIni::NormalizeName(const FString& F) { return F; }
const FConfigCacheIni::FFile* FConfigCacheIni::Load(const FString&) { return nullptr; }
const FString* FConfigCacheIni::FindValue(const FString&, const FString&, const FString&) { return nullptr; }
