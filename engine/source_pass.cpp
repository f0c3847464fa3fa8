// STUB: replaced by the engine room.
#include "core/parse.h"
FString UParse::ParseSource(FString Source, INT&, INT&) { return Source; }
INT UParse::IsDirective(const FString&) { return 0; }
SImportInfo UParse::GetExecParams(FString) { return {}; }
