/*
 * Fixes the separator at compile time; the header's extern gives the constant external linkage.
 */
#include "platform/path_separator.h"

#ifdef _WIN32
const TCHAR GPathSeparator = u'\\';
#else
const TCHAR GPathSeparator = u'/';
#endif
