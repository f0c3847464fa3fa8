// STUB: replaced by the symbols room.
#include "core/parse.h"
INT UParse::AddNamespaceGlobal(const FString&, const FString&, FString&) { return 0; }
INT UParse::AddNamespace(const FString&, FString, FString&) { return 0; }
FString UParse::ReplaceNamespace(FString Line) { return Line; }
