// The separator with which paths are shown to the user on this system.
#pragma once

#include "platform/fstring.h"

// "\" on Windows, "/" elsewhere.
TCHAR appPathSeparator();
