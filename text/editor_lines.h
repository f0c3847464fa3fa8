// Lines as editors and the script compiler count them.
#pragma once

#include "platform/fstring.h"

// The number of lines of Text when "\r\n", a lone "\n" and a lone "\r" each
// end a line; text behind the last line end is one more line.
INT CountEditorLines(std::u16string_view Text);
