// STUB: replaced by the core room.
#include "core/parse.h"
void UParse::PrintHelpFile() {}
