// STUB: replaced by the core room.
#include "core/parse.h"
INT UParse::Main(const FString&) { PrintHelpFile(); return 0; }
void UParse::ClearOutput() {}
INT UParse::ProcessFile(const FString&, const FString&, const FString&) { return 1; }
void UParse::FinishRun(INT) {}
