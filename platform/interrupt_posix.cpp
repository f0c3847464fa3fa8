// Interrupts on POSIX systems. The handler runs on the interrupted thread, so
// it may only use async-signal-safe calls: it removes the tracked file with
// unlink, writes its line with write and ends with _exit. The log device
// flushes every line, so no earlier line is lost.
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

#include "platform/interrupt.h"

namespace {

// The tracked file as the handler sees it: the name in a fixed buffer and a
// flag that is set only while the buffer holds a complete name.
char TrackedName[8192];
volatile sig_atomic_t bTracked = 0;

extern "C" void OnInterrupt(int) {
  if (bTracked) ::unlink(TrackedName);
  static const char Message[] = "Interrupted.\n";
  ssize_t Ignored = ::write(STDOUT_FILENO, Message, sizeof Message - 1);
  (void)Ignored;
  ::_exit(InterruptedExitStatus);
}

// The signals that end a run.
constexpr int InterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

FInterruptHold::FInterruptHold() {
  sigset_t Held;
  sigemptyset(&Held);
  for (int Signal : InterruptSignals) sigaddset(&Held, Signal);
  pthread_sigmask(SIG_BLOCK, &Held, &Previous);
}

FInterruptHold::~FInterruptHold() { pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }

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
  bTracked = 0;
  // A name too long for the buffer is too long for the system as well.
  if (OsPath.size() >= sizeof TrackedName) return;
  ::memcpy(TrackedName, OsPath.c_str(), OsPath.size() + 1);
  // The name is complete before the flag says so, as the handler sees it.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  bTracked = 1;
}

void appUntrackNewFile(const std::string& OsPath) {
  if (bTracked && OsPath == TrackedName) bTracked = 0;
}
