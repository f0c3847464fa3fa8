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

// Paths from this length on reach the file APIs in their extended form: the
// classic limit is 260 characters, and a folder must leave room for an 8.3
// name (12 characters) inside it.
constexpr size_t ExtendedPathFrom = 248;

// The absolute form of Path (as WindowsPath gives it) with "." and ".."
// segments resolved, ".." never climbing above the drive or the network
// share. A relative path is taken from WorkingFolder (absolute, as
// GetCurrentDirectoryW gives it); "\x" is on the working folder's drive or
// share; "C:x" is in the working folder when that is on drive C, else in the
// root of C. A trailing separator stays. A path in extended form ("\\?\...")
// is returned as it is.
std::u16string AbsoluteWindowsPath(const std::u16string& Path, const std::u16string& WorkingFolder);

// The path as the file APIs get it: one whose absolute form is shorter than
// ExtendedPathFrom as it is, so that short paths (device names such as "NUL"
// among them) behave as they always did; a longer one in the extended form
// that lifts the limit: "\\?\" and its absolute form, "\\?\UNC\server\share\..."
// for a network path.
std::u16string ApiWindowsPath(const std::u16string& Path, const std::u16string& WorkingFolder);
