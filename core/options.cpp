// STUB: replaced by the core room.
#include "core/parse.h"
void UParse::ScanOptions(const FString&) {}
void UParse::ParseGlobalString(FString) {}
