// Handing memory back to the system while a large text is still being read.
#pragma once

#include <cstddef>

// Tells the system that the caller will never read the Bytes at Begin again,
// so that the physical pages lying wholly inside that range can be returned.
// The range stays part of its buffer (which is freed as usual later) and
// stays addressable, but what it holds afterwards is unspecified. Pages that
// are only partly inside the range, and everything outside it, are kept as
// they are. Where the system offers no such call, nothing happens.
void appReleaseMemory(void* Begin, size_t Bytes);

// Tells the system that the Bytes at Begin, just allocated, are about to be
// filled. Where it can, the system backs a large range with large pages,
// which are faulted in hundreds of times less often than small ones; small
// ranges, and systems without large pages, are left as they are.
void appPrepareLargeBuffer(void* Begin, size_t Bytes);
