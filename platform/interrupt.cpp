// The cooperative side of interrupts, the same on every system.
#include "platform/interrupt.h"

#include <atomic>

#include "platform/globals.h"
#include "platform/interrupt_request.h"

namespace {

// Read by the signal handler, which may only use lock-free atomics.
static_assert(std::atomic<int>::is_always_lock_free, "interrupt flags must be lock-free");
std::atomic<int> ScopesAlive{0};
std::atomic<int> bRequested{0};

}  // namespace

FInterruptScope::FInterruptScope() { ScopesAlive.fetch_add(1); }

FInterruptScope::~FInterruptScope() {
  // A run that stops for another reason once it was asked to stop has ended
  // all the same.
  if (ScopesAlive.fetch_sub(1) == 1 && bRequested.load()) appNoteRunEnded();
}

bool appInterruptRequested() { return bRequested.load() != 0; }

bool appTakeCooperativeInterrupt() {
  if (ScopesAlive.load() == 0) return false;
  return bRequested.exchange(1) == 0;
}

int appEndInterrupted() {
  GWarn->Log(TEXT("Interrupted."));
  appNoteRunEnded();
  return InterruptedExitStatus;
}
