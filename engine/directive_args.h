// How directive handlers read their arguments from a line.
#pragma once

#include "platform/fstring.h"

// The line with its line break(s) removed: what the handlers read from.
FString LineWithoutBreak(const FString& Line);
// The text between Trigger and the first ")" after it, read from the line
// without its line break, backticks of plain text shown again; empty when
// the line has no such ")".
FString DirectiveArgument(const FString& Line, const TCHAR* Trigger);
// Splits Argument at its first ",": First gets the part before it, Second
// everything after it. Without a "," First is the whole argument and Second
// keeps the default the caller put there.
void SplitArgument(const FString& Argument, FString& First, FString& Second);
// SplitArgument, then both parts without the blanks and tabs around them;
// a Second that the argument does not set keeps the caller's default.
void SplitTrimmedArgument(const FString& Argument, FString& First, FString& Second);
