// The input of the server, read on a thread of its own: the server's thread
// can then wait for the next frame and for the moment an analysis is due in
// one wait, on every system (a poll of standard input with a time limit is
// not to be had for a Windows pipe).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "lsp/message_framer.h"
#include "platform/byte_input.h"

class FInputThread {
 public:
  using FTime = std::chrono::steady_clock::time_point;
  // What a wait ended with.
  enum class EWait { Frame, Timeout, End };

  // Starts reading Input.
  explicit FInputThread(std::unique_ptr<FByteInput> Input);
  // Joins the thread when the input has ended; otherwise it is left blocked
  // in its read (the process is ending) and owns what it uses.
  ~FInputThread();
  FInputThread(const FInputThread&) = delete;
  FInputThread& operator=(const FInputThread&) = delete;

  // The next frame into Frame; Timeout when Until (if any) passes first,
  // End when the input ended and every frame has been taken.
  EWait Wait(FFrame& Frame, std::optional<FTime> Until);

 private:
  // What the reading thread and the server's thread share; the reader keeps
  // it alive after this object is gone.
  struct FShared {
    std::mutex Lock;
    std::condition_variable Arrived;
    std::deque<FFrame> Frames;
    bool bEnded = false;
    std::unique_ptr<FByteInput> Input;
  };
  static void Read(std::shared_ptr<FShared> Shared);

  std::shared_ptr<FShared> Shared;
  std::thread Thread;
};
