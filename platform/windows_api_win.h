// The Windows API headers, without their TCHAR and TEXT: in this system those
// are the 16-bit character of FString and its literals (platform/fstring.h).
// Include this first in every file that needs the Windows API, before any
// header of the system.
#pragma once

#ifdef TEXT
#error "platform/windows_api_win.h must come before the system's headers"
#endif

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// Keeps winnt.h from declaring its own TCHAR.
#define _TCHAR_DEFINED
#include <windows.h>
#include <shellapi.h>
#undef TEXT
// The system has its own MAXINT (platform/fstring.h).
#undef MAXINT
#undef MININT
