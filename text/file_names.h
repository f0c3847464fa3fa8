// File names taken from the text of a source, and names from the disk that
// go into one.
//
// The system holds a name the way it reaches the file system (see
// platform/file_manager.h): code units up to 255 stand for bytes. Text read
// from an 8-bit file has one unit per byte, so a name in it is its bytes
// already. Text read as UTF-16 has one unit per character: a name in it must
// become the UTF-8 bytes of its characters, the form in which names beyond
// ASCII are stored on disk (and which the Windows side turns back into the
// same characters), rather than one byte per character.
#pragma once

#include "platform/fstring.h"

// The name to hand to the file manager for Name as written in the text;
// bWideText tells that the text was read as UTF-16.
FString FileNameFromText(const FString& Name, bool bWideText);

// A name the file manager handed back, as it is written into the text; the
// reverse of FileNameFromText (bytes that are no UTF-8 stay one character
// each).
FString TextFromFileName(const FString& Name, bool bWideText);
