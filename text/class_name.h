// The class name that a source text declares.
#pragma once

#include "platform/fstring.h"

// The name between "class" and the first "extends" (else "expands") on the
// first line that holds either keyword, spaces removed; "xx" when no line has
// a keyword or that line has no "class" in front of the keyword.
FString ClassNameOfText(const FString& Text);
