/*
 * Chooses the separator at compile time, so each call returns the same one.
 */
#include "platform/path_style.h"

TCHAR appPathSeparator() {
#ifdef _WIN32
  return u'\\';
#else
  return u'/';
#endif
}
