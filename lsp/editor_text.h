// Text between the system and the editor. The system keeps text as it loads
// it (platform/file_text.h): a file's bytes one code unit each, so the UTF-8
// of a UTF-8 file is a run of units up to 255; only a UTF-16 file gives real
// UTF-16. The protocol carries UTF-8 and counts columns in UTF-16 units of
// the text as the editor shows it.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_text.h"
#include "platform/fstring.h"

// The UTF-8 that an editor shows for a text of the system: the bytes of
// FString::ToBytes, where every byte that starts no valid UTF-8 sequence
// stands for the Latin-1 character of its value (so 8-bit text of a Latin-1
// file reads as it was meant). The result is always valid UTF-8.
std::string EditorText(const FString& SystemText);
// The same for bytes: valid UTF-8 kept, every other byte read as Latin-1.
std::string EditorTextOfBytes(std::string_view Bytes);

// How many UTF-16 units the editor counts for Bytes, read as EditorTextOfBytes
// reads them.
int Utf16Length(std::string_view Bytes);

// The UTF-16 column of the editor for a 0-based Column of a line as the
// system loaded it (LoadedLine: the line's code units, Encoding: the form its
// file was loaded from). The analyzer turns the columns of the pass into the
// columns of its results with it.
int EditorColumn(std::u16string_view LoadedLine, int Column, ETextEncoding Encoding);

// The 1-based line Line of Text, without its line end; "\r\n", "\n" and a
// lone "\r" each end a line, as editors count them. Empty beyond the end.
std::string_view LineOfText(std::string_view Text, int Line);
