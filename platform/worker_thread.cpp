#include "platform/worker_thread.h"

#include <chrono>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/interrupt.h"

namespace {

// How long a thread looks again and again before it goes to sleep. Files
// follow each other every few dozen microseconds; a sleep and a wake-up for
// each would cost more than the saving itself when the outputs are up to date.
constexpr auto SpinTime = std::chrono::microseconds(200);

// Looking again and again takes a core; on a machine with few of them the
// waiting thread would take it from the threads it waits for.
// The cores this process may run on.
unsigned UsableCores() {
#ifdef __linux__
  cpu_set_t Set;
  if (sched_getaffinity(0, sizeof Set, &Set) == 0) return static_cast<unsigned>(CPU_COUNT(&Set));
#endif
  return std::thread::hardware_concurrency();
}

bool SpinningPays() {
  static const bool bPays = UsableCores() >= 4;
  return bPays;
}

// Looks at Ready until it is true or the spin time is over; true when it came.
template <class F>
bool SpinFor(F Ready) {
  if (!SpinningPays()) return Ready();
  const auto End = std::chrono::steady_clock::now() + SpinTime;
  for (unsigned Round = 1;; ++Round) {
    if (Ready()) return true;
    if (Round % 64 == 0 && std::chrono::steady_clock::now() >= End) return false;
  }
}

}  // namespace

FWorkerThread::FWorkerThread() : Thread([this] { Serve(); }) {}

FWorkerThread::~FWorkerThread() {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    bEnding = true;
  }
  TaskPostedOrEnding.notify_one();
  Thread.join();
}

void FWorkerThread::Post(std::function<void()> Task) {
  bool bWake;
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Tasks.push_back(std::move(Task));
    ++PostedCount;
    bWake = bSleeping;
  }
  // A thread that is busy or still looking finds the task by itself.
  if (bWake) TaskPostedOrEnding.notify_one();
}

size_t FWorkerThread::Finished() const { return FinishedCount.load(); }

void FWorkerThread::WaitFor(size_t Count) {
  if (SpinFor([&] { return FinishedCount.load() >= Count; })) return;
  std::unique_lock<std::mutex> Guard(Lock);
  // Counted, not flagged: with a flag, the first waiter to wake would clear
  // it for the others, and the thread would no longer wake them.
  ++SleepingWaiters;
  TaskFinished.wait(Guard, [&] { return FinishedCount.load() >= Count; });
  --SleepingWaiters;
}

void FWorkerThread::Serve() {
  appKeepInterruptsOffThisThread();
  size_t Taken = 0;
  for (;;) {
    SpinFor([&] { return PostedCount.load() > Taken; });
    std::function<void()> Task;
    {
      std::unique_lock<std::mutex> Guard(Lock);
      bSleeping = true;
      TaskPostedOrEnding.wait(Guard, [&] { return !Tasks.empty() || bEnding; });
      bSleeping = false;
      if (Tasks.empty()) return;
      Task = std::move(Tasks.front());
      Tasks.pop_front();
    }
    ++Taken;
    Task();
    // The task's own state goes before it counts as finished, so that the
    // poster may free what it referred to.
    Task = nullptr;
    bool bWake;
    {
      std::lock_guard<std::mutex> Guard(Lock);
      FinishedCount.store(FinishedCount.load() + 1);
      bWake = SleepingWaiters > 0;
    }
    if (bWake) TaskFinished.notify_all();
  }
}
