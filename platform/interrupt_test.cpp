// The interrupt handler in a child process: a signal removes the file being
// created, and only that one, prints "Interrupted." and ends with status 130.
#ifndef _WIN32
#include "platform/interrupt.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_manager.h"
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

}  // namespace
#endif
