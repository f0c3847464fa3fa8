// FPassesAhead: helper threads that make the files of a run ready ahead of
// it (load and pass, through FFileRun::PrepareFile), in the order the run
// takes them and never more than a few files ahead of the one it takes, so
// that the memory of a run stays that of a few files. Every path a file's
// work asked about is noted, resolved, with the file, for the run to tell
// whether the file is still what it would make itself.
//
// Threads: the run's thread constructs, calls Take and SetNativeStart, and
// destroys; the helpers never take an interrupt.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/file_run.h"

class FPassesAhead {
 public:
  // Makes the files named by Order (in the run's order) on Threads helper
  // threads (at least one), starting their native numbering at NativeStart.
  FPassesAhead(FFileRun& Run, std::vector<FString> Order, int Threads, INT NativeStart);
  // Stops the helpers: a file under way is finished and thrown away.
  ~FPassesAhead();
  FPassesAhead(const FPassesAhead&) = delete;
  FPassesAhead& operator=(const FPassesAhead&) = delete;

  // The file at Position of the order, once it is made. Positions are taken
  // one after the other, each once.
  FPreparedFile Take(size_t Position);
  // Where the run's native numbering stands: files begun from now on start
  // from there.
  void SetNativeStart(INT Start);

 private:
  // The loop of one helper.
  void Serve();
  // Makes one file and resolves what its work asked about; never throws.
  FPreparedFile Make(const FString& Name, INT NativeStart);

  FFileRun& Run;
  const std::vector<FString> Order;
  const size_t Window;  // how far past the file taken a helper may begin one

  std::mutex Lock;                 // guards what follows
  std::condition_variable Room;    // the run took a file, or the helpers are to stop
  std::condition_variable Made;    // a file is ready
  size_t Next = 0;                 // the next position a helper begins
  size_t Taken = 0;                // positions the run has taken
  INT NativeStart = 0;             // where the numbering of a file begun now starts
  bool bStopping = false;
  std::map<size_t, FPreparedFile> Ready;
  std::vector<std::thread> Helpers;  // last: started once everything above exists
};
