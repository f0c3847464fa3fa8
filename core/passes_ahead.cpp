#include "core/passes_ahead.h"

#include <utility>

#include "platform/file_text.h"
#include "platform/interrupt.h"
#include "platform/touch_recorder.h"

FPassesAhead::FPassesAhead(FFileRun& InRun, std::vector<FString> InOrder, int Threads, INT InNativeStart)
    : Run(InRun), Order(std::move(InOrder)), Window(static_cast<size_t>(Threads) + 1), NativeStart(InNativeStart) {
  for (int I = 0; I < Threads; ++I) Helpers.emplace_back([this] { Serve(); });
}

FPassesAhead::~FPassesAhead() {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    bStopping = true;
  }
  Room.notify_all();
  for (std::thread& Helper : Helpers) Helper.join();
}

FPreparedFile FPassesAhead::Take(size_t Position) {
  FPreparedFile File;
  {
    std::unique_lock<std::mutex> Guard(Lock);
    Made.wait(Guard, [&] { return Ready.count(Position) != 0; });
    auto It = Ready.find(Position);
    File = std::move(It->second);
    Ready.erase(It);
    Taken = Position + 1;
  }
  // One more file may begin.
  Room.notify_one();
  return File;
}

void FPassesAhead::SetNativeStart(INT Start) {
  std::lock_guard<std::mutex> Guard(Lock);
  NativeStart = Start;
}

void FPassesAhead::Serve() {
  appKeepInterruptsOffThisThread();
  std::unique_lock<std::mutex> Guard(Lock);
  for (;;) {
    Room.wait(Guard, [&] { return bStopping || (Next < Order.size() && Next < Taken + Window); });
    if (bStopping) return;
    const size_t Position = Next++;
    const INT Start = NativeStart;
    Guard.unlock();
    FPreparedFile File = Make(Order[Position], Start);
    Guard.lock();
    Ready.emplace(Position, std::move(File));
    Made.notify_one();
  }
}

FPreparedFile FPassesAhead::Make(const FString& Name, INT Start) {
  FPreparedFile File;
  try {
    // Straight to the disk: a pending save of the run is of an earlier
    // file's output, and a file that asks about one is made again anyway.
    FTouchRecorder Recorder(Run.FilesOfRun().InnerFiles());
    Run.PrepareFile(Name, Recorder, Start, File);
    File.Touched.reserve(Recorder.Touched.size());
    for (const FString& Path : Recorder.Touched) File.Touched.push_back(Run.FilesOfRun().Resolve(Path).Raw());
    // A look the saver then need not take (the look is no use of the
    // output: the run has not saved it yet).
    File.bTargetMissing = File.bLoaded && !Run.FilesOfRun().InnerFiles().FileExists(Run.TargetOf(Name));
    // The saver then only writes.
    if (File.bLoaded && File.End == EPassEnd::Finished) {
      File.Bytes = EncodeText(File.Result, File.Form);
      File.bEncoded = true;
      File.Result = FString();
    }
  } catch (...) {
    // The run makes the file again on its own thread, where a failure takes
    // its course.
    File = FPreparedFile();
    File.bThrew = true;
  }
  return File;
}
