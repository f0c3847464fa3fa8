// The interrupt handler in a child process: a signal removes the file being
// created, and only that one, prints "Interrupted." and ends with status 130;
// with an interrupt scope the first signal only asks the run to stop.
#ifndef _WIN32
#include "platform/interrupt.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_manager.h"
#include "platform/globals.h"
#include "platform/temp_folder_support.h"

namespace {

// What the child did: its exit status (-1 when it did not exit) and output.
struct FChild {
  int Status = -1;
  std::string Output;
};

// Runs Steps in a child process with the handler installed, then sends it
// Signal.
template <class F>
FChild RunChild(int Signal, F Steps) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return FChild();
  // Nothing of ours may wait in the buffer that the child inherits.
  std::fflush(stdout);
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::dup2(Pipe[1], STDOUT_FILENO);
    ::close(Pipe[0]);
    appInstallInterruptHandler();
    Steps();
    ::raise(Signal);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  FChild Result;
  char Buffer[256];
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Result.Output.append(Buffer, Got);
  ::close(Pipe[0]);
  int WaitStatus = 0;
  ::waitpid(Child, &WaitStatus, 0);
  if (WIFEXITED(WaitStatus)) Result.Status = WEXITSTATUS(WaitStatus);
  return Result;
}

TEST(Interrupt, RemovesTheFileBeingCreatedAndEndsWithStatus130) {
  struct FCase {
    const char* name;
    int Signal;
    bool bRename;  // the new file is renamed into place before the signal
  };
  const FCase Cases[] = {
      {"Ctrl-C while the file is being made", SIGINT, false},
      {"termination while the file is being made", SIGTERM, false},
      {"hang-up while the file is being made", SIGHUP, false},
      {"Ctrl-C after the rename", SIGINT, true},
  };
  for (const FCase& c : Cases) {
    FTempFolder Temp;
    Temp.Write("target", "old");
    const FString New = Temp.At("target.1-0.vellicor-tmp");
    const FChild Child = RunChild(c.Signal, [&] {
      FRealFileManager Files;
      if (!Files.WriteNewFile(New, "new")) ::_exit(2);
      if (c.bRename && !Files.Rename(New, Temp.At("target"))) ::_exit(3);
    });
    EXPECT_EQ(Child.Status, InterruptedExitStatus) << c.name;
    EXPECT_EQ(Child.Output, "Interrupted.\n") << c.name;
    FRealFileManager Files;
    EXPECT_FALSE(Files.FileExists(New)) << c.name << ": the new file's name is still there";
    std::string Bytes;
    EXPECT_TRUE(Temp.Read("target", Bytes) && Bytes == (c.bRename ? "new" : "old")) << c.name << ": " << Bytes;
  }
}

TEST(Interrupt, LeavesAFileThatWasNotCreatedHere) {
  // The name was taken: the failed create must not make the handler remove
  // another's file.
  FTempFolder Temp;
  Temp.Write("taken", "someone else's");
  const FChild Child = RunChild(SIGINT, [&] {
    FRealFileManager Files;
    if (Files.WriteNewFile(Temp.At("taken"), "new")) ::_exit(2);
  });
  EXPECT_EQ(Child.Status, InterruptedExitStatus);
  std::string Bytes;
  EXPECT_TRUE(Temp.Read("taken", Bytes) && Bytes == "someone else's") << Bytes;
}

TEST(Interrupt, WithAScopeTheFirstInterruptOnlyAsksTheRunToStop) {
  enum EWhen { Once, Twice, AfterTheScope };
  struct FCase {
    const char* name;
    EWhen When;
    std::string Output;
    bool bFileKept;  // the file being made when the interrupt came
  };
  const FCase Cases[] = {
      // The run finishes its save, tells what it did and ends itself.
      {"one interrupt", Once, "asked\nInterrupted.\n", true},
      {"a second interrupt ends the run at once", Twice, "Interrupted.\n", false},
      {"an interrupt after the scope ended", AfterTheScope, "Interrupted.\n", false},
  };
  for (const FCase& c : Cases) {
    FTempFolder Temp;
    const FString New = Temp.At("A.uc.1-0.vellicor-tmp");
    const FChild Child = RunChild(SIGINT, [&] {
      FRealFileManager Files;
      {
        FInterruptScope Scope;
        if (!Files.WriteNewFile(New, "new")) ::_exit(2);
        ::raise(SIGINT);
        if (c.When == Twice) ::raise(SIGINT);
        if (c.When == Once) {
          // Seen from any thread.
          bool bSeen = false;
          std::thread Other([&] { bSeen = appInterruptRequested(); });
          Other.join();
          if (!bSeen || !appInterruptRequested()) ::_exit(3);
          GWarn->Log(TEXT("asked"));
          ::_exit(appEndInterrupted());
        }
      }
      if (c.When == AfterTheScope) {
        // A new file, so that there is one to tidy up.
        if (!Files.Delete(New) || !Files.WriteNewFile(New, "new")) ::_exit(4);
      }
      // RunChild raises once more.
    });
    EXPECT_EQ(Child.Status, InterruptedExitStatus) << c.name;
    EXPECT_EQ(Child.Output, c.Output) << c.name;
    FRealFileManager Files;
    EXPECT_EQ(Files.FileExists(New), c.bFileKept) << c.name;
  }
}

TEST(Interrupt, ThreadsThatEndedGiveTheirTrackingBack) {
  // Many more threads than there are places make files one after another;
  // the file of the last, still being made, is removed all the same.
  FTempFolder Temp;
  const FString Last = Temp.At("last.1-0.vellicor-tmp");
  const FChild Child = RunChild(SIGTERM, [&] {
    FRealFileManager Files;
    for (int I = 0; I < 20; ++I) {
      std::thread Saver([&] {
        appKeepInterruptsOffThisThread();
        const FString Made = Temp.At("made-" + std::to_string(I) + ".1-0.vellicor-tmp");
        if (!Files.WriteNewFile(Made, "x") || !Files.Rename(Made, Temp.At("made-" + std::to_string(I)))) ::_exit(2);
      });
      Saver.join();
    }
    // The last thread stays while its file is tracked; the interrupt comes
    // to the main thread meanwhile.
    std::mutex Lock;
    std::condition_variable Changed;
    bool bMade = false;
    std::thread Saver([&] {
      appKeepInterruptsOffThisThread();
      if (!Files.WriteNewFile(Last, "x")) ::_exit(3);
      std::unique_lock<std::mutex> Guard(Lock);
      bMade = true;
      Changed.notify_all();
      Changed.wait(Guard, [] { return false; });
    });
    {
      std::unique_lock<std::mutex> Guard(Lock);
      Changed.wait(Guard, [&] { return bMade; });
    }
    // Raised here, while what the thread waits on still exists.
    ::raise(SIGTERM);
    ::_exit(5);
  });
  EXPECT_EQ(Child.Status, InterruptedExitStatus);
  EXPECT_EQ(Child.Output, "Interrupted.\n");
  FRealFileManager Files;
  EXPECT_FALSE(Files.FileExists(Last)) << "the twenty-first thread's file";
  EXPECT_TRUE(Files.FileExists(Temp.At("made-19"))) << "the earlier threads' files were renamed into place";
}

}  // namespace
#endif
