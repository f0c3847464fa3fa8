// STUB: replaced by the symbols room.
#include "core/parse.h"
INT UParse::AddNamespaceGlobal(const FString&, const FString&, FSymbolStore&) { return 0; }
INT UParse::AddNamespace(const FString&, FString, FSymbolStore&) { return 0; }
FString UParse::ReplaceNamespace(FString Line) { return Line; }
