#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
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
    FWorkerThread Worker;
    for (int I = 0; I < 100; ++I) Worker.Post([&Ran] { ++Ran; });
  }
  EXPECT_EQ(Ran.load(), 100);
}

#ifndef _WIN32
TEST(WorkerThread, TakesNoInterrupts) {
  bool bBlocked = false;
  FWorkerThread Worker;
  Worker.Post([&bBlocked] {
    sigset_t Mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &Mask);
    bBlocked = sigismember(&Mask, SIGINT) == 1 && sigismember(&Mask, SIGTERM) == 1;
  });
  Worker.WaitFor(1);
  EXPECT_TRUE(bBlocked);
}
#endif

}  // namespace
