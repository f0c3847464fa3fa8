// Lines as editors and the script compiler count them.
#pragma once

#include "platform/fstring.h"

// The number of lines of Text when "\r\n", a lone "\n" and a lone "\r" each
// end a line; text behind the last line end is one more line.
INT CountEditorLines(std::u16string_view Text);

// The number of line ends in Text, counted as CountEditorLines counts them:
// how far an editor's line number moves over Text. A "\r" as the last unit
// counts, since Text may be a piece of a longer text.
INT CountEditorLineEnds(std::u16string_view Text);
