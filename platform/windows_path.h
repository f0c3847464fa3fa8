// Paths and names between the system's texts and the wide-character APIs of
// Windows. Pure text work, so it is built and tested on every system; only
// the Windows side of the platform layer calls it for real.
//
// The system holds a path the way it reaches the POSIX file APIs: code units
// up to 255 stand for bytes, so a name read from the command line, a listing
// or an 8-bit file is its UTF-8 bytes, and higher code units stand for
// themselves. For Windows those bytes are decoded as UTF-8 where they form it
// and taken as Latin-1 characters where they do not, so that one project
// (UTF-8, Latin-1 or UTF-16 sources) names the same files on both systems,
// and names handed back by Windows take the same form as on POSIX.
#pragma once

#include <string>
#include <string_view>

#include "platform/fstring.h"

// The text as Windows characters: UTF-8 byte sequences decoded, every other
// code unit taken as it is.
std::u16string WindowsText(const FString& Text);

// The path for the Windows file APIs: "/" and "\" both separate and come out
// as "\", and a run of separators counts as one. A leading run of two or more
// stays a network path ("\\server"). A path that holds a doubled separator
// further on was joined with every "/" doubled, so its leading run is halved
// too: "//tmp//x" is "\tmp\x" on the current drive, "////srv//share" is the
// network path "\\srv\share". An empty path is the working directory ".".
std::u16string WindowsPath(const FString& Path);

// A name or path that Windows handed back, in the system's form (its UTF-8
// bytes, one code unit each).
FString FromWindowsText(std::u16string_view Units);
