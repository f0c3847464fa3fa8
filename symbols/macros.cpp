// STUB: replaced by the symbols room.
#include "core/parse.h"
FString UParse::MacroReplace(FString& Line) { return Line; }
void UParse::MacroCheck(FString&) {}
INT UParse::HasMacros(const FString&, INT&) { return 0; }
INT UParse::MacroPos(const FString&) { return -1; }
