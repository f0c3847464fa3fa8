// STUB: replaced by the core room.
#include "core/parse.h"
INT UParse::ReadProjectFile() { return 0; }
INT UParse::AddFunction(const FString&, const FString&) { return 0; }
