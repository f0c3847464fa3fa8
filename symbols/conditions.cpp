// STUB: replaced by the symbols room.
#include "core/parse.h"
void UParse::ParseCondition(FString, INT& OpenBlocks, INT& Skip) { ++OpenBlocks; Skip = 1; }
INT UParse::IsTrue(const FString&, const FString&, const FString&) { return 0; }
