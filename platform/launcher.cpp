// STUB: replaced by the platform room.
#include "platform/launcher.h"
int FRealLauncher::Launch(const FString&, const FString&, FString& Error) { Error = TEXT("not built"); return -1; }
int FFakeLauncher::Launch(const FString& Program, const FString& Params, FString&) { Calls.push_back({Program, Params}); return Status; }
