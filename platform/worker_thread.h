// A thread of its own that runs posted tasks one after the other, in the
// order they were posted. The run reads its input files ahead on one and
// saves its outputs on two that take the saves in turn (core/input_reads.h,
// core/output_saves.h), so that the disk and the pass work at the same time.
// Tasks follow each other closely, so where the process has four cores or
// more the thread, and a caller of WaitFor, look again and again for a short
// while before they go to sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class FWorkerThread {
 public:
  // Starts the thread; it takes no interrupts (platform/interrupt.h).
  FWorkerThread();
  // Runs what is still posted, then ends the thread.
  ~FWorkerThread();
  FWorkerThread(const FWorkerThread&) = delete;
  FWorkerThread& operator=(const FWorkerThread&) = delete;

  // Queues Task; any thread may post. A task must not throw: it keeps its
  // own failure for the poster to find.
  void Post(std::function<void()> Task);
  // How many posted tasks have finished; tasks finish in posting order. Any
  // thread may ask.
  size_t Finished() const;
  // Waits until at least Count tasks have finished. Any number of threads
  // may wait at once, each for its own count.
  void WaitFor(size_t Count);

 private:
  void Serve();

  std::mutex Lock;
  std::condition_variable TaskPostedOrEnding;  // the thread sleeps on it until a task or the end comes
  std::condition_variable TaskFinished;        // callers of WaitFor sleep on it
  std::deque<std::function<void()>> Tasks;
  std::atomic<size_t> PostedCount{0};    // written under Lock
  std::atomic<size_t> FinishedCount{0};  // written under Lock
  bool bEnding = false;
  bool bSleeping = false;   // the thread sleeps until a task is posted
  size_t SleepingWaiters = 0;  // callers of WaitFor asleep until a task finishes
  std::thread Thread;  // last: it starts once everything above exists
};
