// STUB: replaced by the symbols room.
#include "core/parse.h"
void UParse::PrintGlobals() {}
void UParse::PrintNamespace() {}
void UParse::PrintMacros() {}
