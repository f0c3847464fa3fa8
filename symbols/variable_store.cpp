// STUB: replaced by the symbols room.
#include "core/parse.h"
INT UParse::AddLocalVar(const FString&, const FString&, FSymbolStore&) { return 0; }
INT UParse::FindLocalVar(const FString&, FString&, const FSymbolStore&) { return 0; }
INT UParse::DelLocalVar(const FString&) { return 0; }
INT UParse::GetVariable(const FString&, SVars&) { return 0; }
