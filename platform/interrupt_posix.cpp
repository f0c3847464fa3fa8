// Interrupts on POSIX systems. The handler runs on the main thread (the
// others keep interrupts off), so it may only use async-signal-safe calls and
// lock-free atomics: with an interrupt scope alive the first one only sets
// the request; otherwise it waits for a file window of another thread to
// close, removes the tracked files with unlink, writes its line with write
// and ends with _exit.
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

#include "platform/interrupt.h"
#include "platform/interrupt_request.h"

namespace {

// The tracked files as the handler sees them, one slot for each thread that
// creates files: the name in a fixed buffer, which changes only inside a file
// window, and a flag that is set only while the buffer holds a complete name.
struct FTrackedSlot {
  char Name[8192];
  std::atomic<int> bTracked{0};
  std::atomic<int> bTaken{0};  // a thread holds the slot
};
constexpr int MaxTrackingThreads = 8;
FTrackedSlot Slots[MaxTrackingThreads];

// The slot of one thread, taken at its first file and given back when the
// thread ends, so that threads coming and going never use the slots up.
class FSlotOfThread {
 public:
  ~FSlotOfThread() {
    if (!Slot) return;
    Slot->bTracked = 0;
    Slot->bTaken = 0;
  }
  // The slot; null while all are held by other threads, whose files an
  // interrupt then leaves for the next run to remove.
  FTrackedSlot* Get() {
    for (int I = 0; !Slot && I < MaxTrackingThreads; ++I) {
      int Free = 0;
      if (Slots[I].bTaken.compare_exchange_strong(Free, 1)) Slot = &Slots[I];
    }
    return Slot;
  }
  // The slot if this thread holds one, without taking one.
  FTrackedSlot* Held() const { return Slot; }

 private:
  FTrackedSlot* Slot = nullptr;
};
thread_local FSlotOfThread MySlot;

// Set by the handler before it looks at the tracked file; a window opened
// afterwards creates nothing.
std::atomic<int> bInterrupting{0};
// File windows open now, on any thread.
std::atomic<int> OpenWindows{0};

extern "C" void OnInterrupt(int) {
  // A run that holds an interrupt scope stops by itself.
  if (appTakeCooperativeInterrupt()) return;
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
  // One handler at a time: a second signal waits until the first one has
  // ended the process or, with a scope, returned.
  sigfillset(&Action.sa_mask);
  // An interrupt that only asks the run to stop must not make the run's
  // system calls fail with EINTR.
  Action.sa_flags = SA_RESTART;
  for (int Signal : InterruptSignals) ::sigaction(Signal, &Action, nullptr);
}

void appNoteRunEnded() {}

void appTrackNewFile(const std::string& OsPath) {
  FTrackedSlot* Slot = MySlot.Get();
  if (!Slot) return;
  Slot->bTracked = 0;
  // A name too long for the buffer is too long for the system as well.
  if (OsPath.size() >= sizeof Slot->Name) return;
  ::memcpy(Slot->Name, OsPath.c_str(), OsPath.size() + 1);
  Slot->bTracked = 1;
}

void appUntrackNewFile(const std::string& OsPath) {
  FTrackedSlot* Slot = MySlot.Held();
  if (Slot && Slot->bTracked && OsPath == Slot->Name) Slot->bTracked = 0;
}
