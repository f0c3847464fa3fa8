// The system's texts as the wchar_t strings of the Windows APIs, and back.
// What the conversions do is told in platform/windows_path.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/fstring.h"
#include "platform/windows_path.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows characters are 16-bit");

inline std::wstring Widen(const std::u16string& Units) { return std::wstring(Units.begin(), Units.end()); }

// A path for the file APIs.
inline std::wstring ToWidePath(const FString& Path) { return Widen(WindowsPath(Path)); }
// A text (parameters, messages) for the Windows APIs.
inline std::wstring ToWideText(const FString& Text) { return Widen(WindowsText(Text)); }
// A name or path that Windows handed back.
inline FString FromWidePath(std::wstring_view Wide) { return FromWindowsText(std::u16string(Wide.begin(), Wide.end())); }
