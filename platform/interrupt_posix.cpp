// Interrupts on POSIX systems. The handler runs on the main thread (the
// others keep interrupts off), so it may only use async-signal-safe calls and
// lock-free atomics: it waits for a file window of another thread to close,
// removes the tracked file with unlink, writes its line with write and ends
// with _exit.
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

#include "platform/interrupt.h"

namespace {

// The tracked files as the handler sees them, one slot for each thread that
// creates files: the name in a fixed buffer, which changes only inside a file
// window, and a flag that is set only while the buffer holds a complete name.
struct FTrackedSlot {
  char Name[8192];
  std::atomic<int> bTracked{0};
};
constexpr int MaxTrackingThreads = 8;
FTrackedSlot Slots[MaxTrackingThreads];
std::atomic<int> SlotsTaken{0};
// This thread's slot; -1 before its first file, and for threads past the
// last slot, whose files an interrupt leaves for the next run to remove.
thread_local int MySlot = -1;

FTrackedSlot* SlotOfThisThread() {
  if (MySlot < 0) {
    const int Taken = SlotsTaken.fetch_add(1);
    MySlot = Taken < MaxTrackingThreads ? Taken : MaxTrackingThreads;
  }
  return MySlot < MaxTrackingThreads ? &Slots[MySlot] : nullptr;
}

// Set by the handler before it looks at the tracked file; a window opened
// afterwards creates nothing.
std::atomic<int> bInterrupting{0};
// File windows open now, on any thread.
std::atomic<int> OpenWindows{0};

extern "C" void OnInterrupt(int) {
  bInterrupting.store(1);
  // A window of another thread closes as soon as its file is tracked.
  while (OpenWindows.load() != 0) {
  }
  for (FTrackedSlot& Slot : Slots)
    if (Slot.bTracked) ::unlink(Slot.Name);
  static const char Message[] = "Interrupted.\n";
  ssize_t Ignored = ::write(STDOUT_FILENO, Message, sizeof Message - 1);
  (void)Ignored;
  ::_exit(InterruptedExitStatus);
}

// The signals that end a run.
constexpr int InterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The set of the signals that end a run.
sigset_t InterruptSet() {
  sigset_t Set;
  sigemptyset(&Set);
  for (int Signal : InterruptSignals) sigaddset(&Set, Signal);
  return Set;
}

// Set on the threads that keep interrupts off for good; their windows need
// not hold them off again.
thread_local bool bInterruptsOff = false;

}  // namespace

FNewFileWindow::FNewFileWindow() {
  if (!bInterruptsOff) {
    const sigset_t Held = InterruptSet();
    pthread_sigmask(SIG_BLOCK, &Held, &Previous);
  }
  // Announced before the flag is read: either the handler sees this window
  // and waits, or this window sees the interrupt and creates nothing.
  OpenWindows.fetch_add(1);
  bOpen = bInterrupting.load() == 0;
}

FNewFileWindow::~FNewFileWindow() {
  OpenWindows.fetch_sub(1);
  if (!bInterruptsOff) pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
}

void appKeepInterruptsOffThisThread() {
  const sigset_t Held = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &Held, nullptr);
  bInterruptsOff = true;
}

void appInstallInterruptHandler() {
  struct sigaction Action;
  ::memset(&Action, 0, sizeof Action);
  Action.sa_handler = OnInterrupt;
  // One handler at a time: a second signal waits, and the first one ends
  // the process anyway.
  sigfillset(&Action.sa_mask);
  for (int Signal : InterruptSignals) ::sigaction(Signal, &Action, nullptr);
}

void appTrackNewFile(const std::string& OsPath) {
  FTrackedSlot* Slot = SlotOfThisThread();
  if (!Slot) return;
  Slot->bTracked = 0;
  // A name too long for the buffer is too long for the system as well.
  if (OsPath.size() >= sizeof Slot->Name) return;
  ::memcpy(Slot->Name, OsPath.c_str(), OsPath.size() + 1);
  Slot->bTracked = 1;
}

void appUntrackNewFile(const std::string& OsPath) {
  FTrackedSlot* Slot = SlotOfThisThread();
  if (Slot && Slot->bTracked && OsPath == Slot->Name) Slot->bTracked = 0;
}
