// The C library's error texts on POSIX systems.
#include <string.h>

#include "platform/status.h"

namespace {

// strerror_r comes in two forms: the XSI one fills the buffer and returns a
// number, the GNU one returns the text (which may not be the buffer).
// strerror itself is not safe on several threads at once.
[[maybe_unused]] const char* ErrorText(int Result, const char* Buffer) { return Result == 0 ? Buffer : nullptr; }
[[maybe_unused]] const char* ErrorText(const char* Result, const char*) { return Result; }

}  // namespace

FString appSystemReason(int Errno) {
  char Buffer[256] = "";
  const char* Text = ErrorText(::strerror_r(Errno, Buffer, sizeof Buffer), Buffer);
  if (!Text || !*Text) return FString::Printf(TEXT("system error %i"), Errno);
  return FString::FromUtf8(Text);
}
