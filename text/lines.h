// Lines end with "\r\n" inside the pass; these helpers bring texts into that
// model and back into the line-end form they came in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_text.h"
#include "platform/fstring.h"

// The line end a whole text is written with (ELineEnd, decided once for the
// text at the input boundary, platform/file_text.h).
ELineEnd LineEndOf(std::u16string_view Text);
// The characters that end a line of the form End.
std::u16string_view LineEndText(ELineEnd End);
// The text with its line ends of form End turned into "\r\n" (a CR LF text
// comes back unchanged, without being copied), in one exactly sized copy.
FString ToCrLf(FString Text, ELineEnd End);
// The inverse of ToCrLf: every "\r\n" of Text turned into the line end End,
// in place. ToCrLf followed by this gives the text back byte for byte.
void RestoreLineEnds(FString& Text, ELineEnd End);

// A text without any "\r\n": bare "\r" (or, when there is none, bare "\n")
// line ends become "\r\n". A text holding one "\r\n" comes back unchanged
// (a text moved in comes back without being copied).
FString NormalizeEOL(FString Text);
// Every "\r" and "\n" removed.
FString RemoveLineBreaks(std::u16string_view Text);
// Number of lines as the source pass splits them: the "\r\n" count, plus one
// when text follows the last "\r\n".
INT NumLines(std::u16string_view Text);
