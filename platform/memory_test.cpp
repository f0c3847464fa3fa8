// Memory hints: a release hands back only the whole pages inside its range,
// and neither hint touches the bytes the caller still uses.
#include "platform/memory.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The Windows value only sizes the buffers: both hints do nothing there, so no real page size has
// to match it.
size_t PageBytes() {
#ifndef _WIN32
  return static_cast<size_t>(::sysconf(_SC_PAGESIZE));
#else
  return 4096;
#endif
}

// The lowest bit is always set, so no pattern byte is zero (I = 0 gives 7, I = 1 gives 39) and a
// released page that reads as zeros cannot pass for a kept one.
unsigned char Pattern(size_t I) { return static_cast<unsigned char>(I * 31 + 7) | 1; }

TEST(ReleaseMemory, ReleasesWholePagesInsideTheRangeAndKeepsTheRest) {
  const size_t P = PageBytes();
  struct FCase {
    const char* name;
    size_t Offset;  // from the first page boundary of the buffer
    size_t Bytes;
    size_t FirstPage, Pages;  // the pages wholly inside the range
  };
  // With P = 4096, the unaligned case covers offsets 100 to 41060. The start rounds up to 4096 and
  // the end down to 40960, which leaves pages 1 to 9.
  const FCase Cases[] = {
      {"empty range", P, 0, 0, 0},
      {"inside one page", 100, 1000, 0, 0},
      {"across a page boundary, no whole page", P - 10, 20, 0, 0},
      {"one byte short of a whole page", P, P - 1, 0, 0},
      {"exactly one page", P, P, 1, 1},
      {"unaligned ends around whole pages", 100, 10 * P, 1, 9},
      {"aligned range of many pages", 2 * P, 40 * P, 2, 40},
  };
  for (const FCase& c : Cases) {
    // The furthest case ends 42 pages after Base, and Base is less than one page, so 64 pages hold
    // them all.
    std::vector<unsigned char> Buffer(64 * P);
    for (size_t I = 0; I < Buffer.size(); ++I) Buffer[I] = Pattern(I);
    const uintptr_t Start = reinterpret_cast<uintptr_t>(Buffer.data());
    // The distance from the buffer's start to its first page boundary, 0 when it starts on one. A
    // start 16 bytes past a boundary gives 4080 with 4096-byte pages.
    const size_t Base = static_cast<size_t>((Start + P - 1) / P * P - Start);

    appReleaseMemory(Buffer.data() + Base + c.Offset, c.Bytes);

    // With no whole page From equals To, so the loop counts the entire buffer as bytes that must
    // keep their pattern.
    const size_t From = Base + c.FirstPage * P, To = From + c.Pages * P;
    size_t Changed = 0, Kept = 0;
    for (size_t I = 0; I < Buffer.size(); ++I) {
      if (I >= From && I < To) {
#ifdef __linux__
        // Released private pages read back as zeros here.
        if (Buffer[I] != 0) ++Kept;
#endif
      } else if (Buffer[I] != Pattern(I)) {
        ++Changed;
      }
    }
    EXPECT_EQ(Changed, 0u) << c.name << ": bytes outside the whole pages changed";
    EXPECT_EQ(Kept, 0u) << c.name << ": whole pages inside the range were not released";
  }
}

TEST(PrepareLargeBuffer, IsOnlyAHintAndKeepsWhatTheBufferHolds) {
  struct FCase {
    const char* name;
    size_t Bytes;
    size_t Offset;
  };
  // On POSIX 9 MiB is above the 4 MiB limit below which the hint returns early; 4096 bytes is
  // under it.
  const FCase Cases[] = {
      {"small buffer", 4096, 0},
      {"large buffer", 9 << 20, 0},
      {"large buffer, unaligned start", 9 << 20, 100},
  };
  for (const FCase& c : Cases) {
    std::vector<unsigned char> Buffer(c.Bytes + c.Offset);
    for (size_t I = 0; I < Buffer.size(); ++I) Buffer[I] = Pattern(I);
    appPrepareLargeBuffer(Buffer.data() + c.Offset, c.Bytes);
    size_t Changed = 0;
    for (size_t I = 0; I < Buffer.size(); ++I) Changed += Buffer[I] != Pattern(I);
    EXPECT_EQ(Changed, 0u) << c.name;
  }
}

}  // namespace
