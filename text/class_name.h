// The class name that a source text declares.
#pragma once

#include "platform/fstring.h"

// The name between "class" and the first "extends" (else "expands") on the
// first line that holds either keyword, spaces removed; "xx" when no line has
// a keyword or that line has no "class" in front of the keyword. Lines end
// where the source pass ends them: at the text's own line-end form.
FString ClassNameOfText(const FString& Text);
