// A thread of its own that runs posted tasks one after the other, in the
// order they were posted. The run saves its outputs on one while it goes on
// with the next file, so that the disk and the pass work at the same time.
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

  // Queues Task. A task must not throw: it keeps its own failure for the
  // poster to find.
  void Post(std::function<void()> Task);
  // How many posted tasks have finished; tasks finish in posting order.
  size_t Finished() const;
  // Waits until at least Count tasks have finished.
  void WaitFor(size_t Count);

 private:
  void Serve();

  std::mutex Lock;
  std::condition_variable Posted;  // a task was posted, or the end came
  std::condition_variable Done;    // a task finished
  std::deque<std::function<void()>> Tasks;
  std::atomic<size_t> PostedCount{0};    // written under Lock
  std::atomic<size_t> FinishedCount{0};  // written under Lock
  bool bEnding = false;
  bool bSleeping = false;  // the thread sleeps until a task is posted
  bool bWaiting = false;   // the poster sleeps until a task finishes
  std::thread Thread;  // last: it starts once everything above exists
};
