// Whole-file text load and save over the file manager.
//
// Byte-order marks and encodings are handled here, once, so that the rest of
// the system only ever sees text:
//   - UTF-16 LE / BE with their mark are read as 16-bit code units;
//   - a UTF-8 mark is set aside and the bytes after it are read one character
//     per byte, like any other 8-bit file;
//   - every other file is read byte for byte, one character per byte.
// Saving writes the form the text was loaded in, so unchanged text comes back
// byte-identical; 8-bit text holding a character above 255 is saved as UTF-16
// LE with its mark instead. Saving is atomic: a temporary file beside the
// target is written and renamed over it.
#pragma once

#include <string>
#include <string_view>

#include "platform/fstring.h"

enum class ETextEncoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

// How a text was stored on disk.
struct FTextForm {
  ETextEncoding Encoding = ETextEncoding::Bytes;
};

// Pure conversions between file bytes and text.
FString DecodeText(std::string_view Bytes, FTextForm& Form);
std::string EncodeText(const FString& Text, const FTextForm& Form);

// Loads the whole file into Result (Form receives how it was stored); false
// when the file cannot be read, leaving Result untouched.
bool appLoadFileToString(FString& Result, const FString& Filename, FTextForm* Form = nullptr);
// Saves Text to Filename in Form (8-bit when none is given), creating missing
// folders; false when the file could not be written. The target is replaced
// only when the whole text was written; a read-only target is refused.
bool appSaveStringToFile(const FString& Text, const FString& Filename, const FTextForm* Form = nullptr);
