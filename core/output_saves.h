// The run's outputs are saved on threads of their own while the pass goes on
// with the next file, so that the disk and the pass work at the same time;
// two threads take the saves in turn, since a save mostly waits for the
// file system.
// Until a save is settled (its outcome counted, mapped and reported on the
// run's thread), every line the run prints is held back; the log therefore
// reads exactly as if each file had been saved before the next one began.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/file_text.h"
#include "platform/fstring.h"
#include "platform/held_log.h"
#include "platform/log_device.h"
#include "symbols/line_map.h"

class FWorkerThread;

// One output on its way to the disk.
struct FPendingSave {
  FString Name;           // the file name, as listed (that of Target)
  FString Target;         // the output path it is saved to
  FString Result;         // its text
  FTextForm Form;         // the form it is saved in
  FOutputLineMap Lines;   // where its lines came from
  bool bParsed = false;   // the pass made it (else it is a copy)
  ESaveOutcome Outcome = ESaveOutcome::NotSaved;  // set by the save
  std::exception_ptr Failure;                     // a save that threw
  std::vector<FHeldLine> After;  // lines printed after it was submitted
  size_t Worker = 0;             // the thread that saves it
  size_t Turn = 0;               // how many saves that thread had before it
};

class FOutputSaves {
 public:
  // Finish settles one save on the run's thread, in submission order, with
  // the run's own log device in GWarn; it may throw.
  explicit FOutputSaves(std::function<void(FPendingSave&)> Finish);
  // Waits for the saves still under way and prints the lines still held;
  // their Finish is left out (the run is ending by a failure).
  ~FOutputSaves();
  FOutputSaves(const FOutputSaves&) = delete;
  FOutputSaves& operator=(const FOutputSaves&) = delete;

  // Starts saving Save and holds the lines printed from now on. Saves that
  // have finished meanwhile are settled; when too much text waits, this
  // waits for the oldest.
  void Submit(std::unique_ptr<FPendingSave> Save);
  // Settles every save.
  void SettleAll();
  // Settles every save when one of them writes a file of the name that Path
  // ends in (letter case ignored): the pass is about to read Path, and it
  // must find what the saves before it wrote.
  void SettleBeforeReading(const FString& Path);

 private:
  void SettleFirst();
  bool IsDone(const FPendingSave& Save) const;
  void Hold();
  void ReleaseIfDone();

  std::function<void(FPendingSave&)> Finish;
  std::deque<std::unique_ptr<FPendingSave>> Pending;
  FHeldLog Held;
  FOutputDevice* RunLog = nullptr;  // GWarn while lines are held
  size_t Submitted = 0;
  size_t PendingChars = 0;
  // Last: they end before the saves go.
  std::vector<std::unique_ptr<FWorkerThread>> Workers;
  std::vector<size_t> Posted;  // saves posted to each worker
};
