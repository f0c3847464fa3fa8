/*
 * Checks FWorkerThread for task order, the finished count, draining on destruction, waiters with
 * different counts and the signal mask. Tasks write to locals by reference, so these are declared
 * before the worker and read only after WaitFor or its destructor.
 */
#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

TEST(WorkerThread, RunsTasksInOrderAndTellsHowManyFinished) {
  std::vector<int> Order;  // touched by the worker only, until WaitFor
  FWorkerThread Worker;
  for (int I = 0; I < 1000; ++I) Worker.Post([&Order, I] { Order.push_back(I); });
  Worker.WaitFor(1000);
  EXPECT_EQ(Worker.Finished(), 1000u);
  ASSERT_EQ(Order.size(), 1000u);
  for (int I = 0; I < 1000; ++I) EXPECT_EQ(Order[I], I);
}

TEST(WorkerThread, EndsOnlyWhenEveryPostedTaskRan) {
  std::atomic<int> Ran{0};
  {
    // The inner scope runs the destructor, which joins the thread, before Ran is read.
    FWorkerThread Worker;
    for (int I = 0; I < 100; ++I) Worker.Post([&Ran] { ++Ran; });
  }
  EXPECT_EQ(Ran.load(), 100);
}

TEST(WorkerThread, EveryWaiterIsWokenForItsOwnCount) {
  // The tasks wait until every waiter has begun, so the waiters are asleep
  // or about to be when the tasks finish one after another.
  constexpr size_t Waiters = 8;
  std::mutex Lock;
  std::condition_variable Changed;
  size_t Started = 0;
  FWorkerThread Worker;
  for (size_t I = 0; I < Waiters; ++I)
    Worker.Post([&] {
      std::unique_lock<std::mutex> Guard(Lock);
      Changed.wait(Guard, [&] { return Started == Waiters; });
    });
  // Each waiter writes only its own element, so no lock is needed.
  std::vector<size_t> Seen(Waiters, 0);
  std::vector<std::thread> Threads;
  for (size_t I = 0; I < Waiters; ++I)
    Threads.emplace_back([&, I] {
      {
        std::lock_guard<std::mutex> Guard(Lock);
        ++Started;
      }
      Changed.notify_all();
      Worker.WaitFor(I + 1);
      Seen[I] = Worker.Finished();
    });
  for (std::thread& Thread : Threads) Thread.join();
  // At least, not exactly: more tasks may finish before a waiter asks, so waiter 0 may see 8.
  for (size_t I = 0; I < Waiters; ++I) EXPECT_GE(Seen[I], I + 1) << "waiter " << I;
}

#ifndef _WIN32
TEST(WorkerThread, TakesNoInterrupts) {
  bool bBlocked = false;
  FWorkerThread Worker;
  Worker.Post([&bBlocked] {
    sigset_t Mask;
    // The mask belongs to the calling thread, hence the query inside a task; a null new set
    // changes nothing.
    pthread_sigmask(SIG_SETMASK, nullptr, &Mask);
    bBlocked = sigismember(&Mask, SIGINT) == 1 && sigismember(&Mask, SIGTERM) == 1;
  });
  Worker.WaitFor(1);
  EXPECT_TRUE(bBlocked);
}
#endif

}  // namespace
