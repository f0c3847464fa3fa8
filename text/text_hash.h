// A 64-bit hash of a text (over its UTF-16 code units, four at a time): what
// tells a file's text from the text it held before, so that data recorded
// about the text is only trusted while the file still holds it.
#pragma once

#include <cstdint>
#include <string_view>

uint64_t HashText(std::u16string_view Text);
