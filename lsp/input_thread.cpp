/*
 * Passes frames from a blocking reader thread to the server's thread through a locked queue. Read
 * feeds chunks to a framer and queues the frames it completes, and Wait takes them out in order.
 * Both sides share ownership of FShared, so a detached reader can outlive the object.
 */
#include "lsp/input_thread.h"

#include <string>

#include "platform/interrupt.h"

FInputThread::FInputThread(std::unique_ptr<FByteInput> Input) : Shared(std::make_shared<FShared>()) {
  Shared->Input = std::move(Input);
  // Input must be in place before this starts the reader, which uses it without the lock.
  Thread = std::thread(Read, Shared);
}

FInputThread::~FInputThread() {
  bool bEnded;
  {
    std::lock_guard<std::mutex> Guard(Shared->Lock);
    bEnded = Shared->bEnded;
  }
  if (bEnded) {
    // Short wait: setting bEnded is among Read's last steps.
    Thread.join();
  } else {
    Thread.detach();
  }
}

void FInputThread::Read(std::shared_ptr<FShared> Shared) {
  appKeepInterruptsOffThisThread();
  FMessageFramer Framer;
  std::string Chunk;
  FFrame Frame;
  while (Shared->Input->Read(Chunk)) {
    Framer.Feed(Chunk);
    while (Framer.Next(Frame)) {
      std::lock_guard<std::mutex> Guard(Shared->Lock);
      Shared->Frames.push_back(std::move(Frame));
      Shared->Arrived.notify_one();
    }
  }
  std::lock_guard<std::mutex> Guard(Shared->Lock);
  Shared->bEnded = true;
  Shared->Arrived.notify_one();
}

FInputThread::EWait FInputThread::Wait(FFrame& Frame, std::optional<FTime> Until) {
  std::unique_lock<std::mutex> Guard(Shared->Lock);
  const auto Ready = [this] { return !Shared->Frames.empty() || Shared->bEnded; };
  if (Until) {
    if (!Shared->Arrived.wait_until(Guard, *Until, Ready)) return EWait::Timeout;
  } else {
    Shared->Arrived.wait(Guard, Ready);
  }
  // Frames queued before the end are handed out first.
  if (Shared->Frames.empty()) return EWait::End;
  Frame = std::move(Shared->Frames.front());
  Shared->Frames.pop_front();
  return EWait::Frame;
}
