// Releasing memory on POSIX systems: madvise over the whole pages of a range.
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Ranges smaller than this gain little from large pages.
constexpr size_t LargeBufferBytes = size_t(4) << 20;

uintptr_t PageSize() {
  static const uintptr_t Size = [] {
    const long Got = ::sysconf(_SC_PAGESIZE);
    return Got > 0 ? static_cast<uintptr_t>(Got) : uintptr_t(4096);
  }();
  return Size;
}

}  // namespace

void appReleaseMemory(void* Begin, size_t Bytes) {
  const uintptr_t Page = PageSize();
  const uintptr_t First = reinterpret_cast<uintptr_t>(Begin);
  if (Bytes == 0 || First > UINTPTR_MAX - Bytes) return;
  // Only the pages that lie wholly inside the range: the partial first and
  // last page hold bytes of the caller that are still in use.
  const uintptr_t From = (First + Page - 1) / Page * Page;
  const uintptr_t To = (First + Bytes) / Page * Page;
  if (From >= To) return;
  // Private anonymous pages read back as zeros afterwards; the caller never
  // reads them, and a failure only means the pages stay.
  ::madvise(reinterpret_cast<void*>(From), To - From, MADV_DONTNEED);
}

void appPrepareLargeBuffer(void* Begin, size_t Bytes) {
#ifdef MADV_HUGEPAGE
  if (Bytes < LargeBufferBytes) return;
  const uintptr_t Page = PageSize();
  const uintptr_t First = reinterpret_cast<uintptr_t>(Begin);
  if (First > UINTPTR_MAX - Bytes) return;
  const uintptr_t From = (First + Page - 1) / Page * Page;
  const uintptr_t To = (First + Bytes) / Page * Page;
  // Only a hint: without large pages the range is filled as before.
  if (From < To) ::madvise(reinterpret_cast<void*>(From), To - From, MADV_HUGEPAGE);
#else
  (void)Begin;
  (void)Bytes;
#endif
}
