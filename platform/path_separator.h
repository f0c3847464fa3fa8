// The folder separator of the system the program runs on.
#pragma once

#include "platform/fstring.h"

// "\" on Windows, "/" elsewhere: messages show paths the way the system's own
// tools (and the script compiler) write them, so a user can paste them.
extern const TCHAR GPathSeparator;
