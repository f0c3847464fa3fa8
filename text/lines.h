// Lines end with "\r\n" and only with it; these helpers keep texts in that model.
#pragma once

#include "platform/fstring.h"

// A text without any "\r\n": bare "\r" (or, when there is none, bare "\n")
// line ends become "\r\n". A text holding one "\r\n" comes back unchanged
// (a text moved in comes back without being copied).
FString NormalizeEOL(FString Text);
// Every "\r" and "\n" removed.
FString NormalizeEOL2(std::u16string_view Text);
// Number of lines as the source pass splits them: the "\r\n" count, plus one
// when text follows the last "\r\n".
INT NumLines(std::u16string_view Text);
