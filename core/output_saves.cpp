#include "core/output_saves.h"

#include <utility>

#include "platform/globals.h"
#include "platform/worker_thread.h"

namespace {

// How much may wait to be saved before the run waits for the disk: enough
// for the disk and the pass to even out their pace, little beside the memory
// of the pass. A larger output is saved before the run goes on.
constexpr size_t MaxPendingSaves = 256;
constexpr size_t SaveThreads = 2;
constexpr size_t MaxPendingChars = 1u << 20;

// The file name at the end of Path.
FString NameOf(const FString& Path) {
  const size_t Slash = Path.Raw().find_last_of(u"/\\");
  return Slash == std::u16string::npos ? Path : FString(Path.Raw().substr(Slash + 1));
}

}  // namespace

FOutputSaves::FOutputSaves(std::function<void(FPendingSave&)> InFinish)
    : Finish(std::move(InFinish)), Posted(SaveThreads, 0) {
  for (size_t I = 0; I < SaveThreads; ++I) Workers.push_back(std::make_unique<FWorkerThread>());
}

FOutputSaves::~FOutputSaves() {
  for (size_t I = 0; I < Workers.size(); ++I) Workers[I]->WaitFor(Posted[I]);
  if (RunLog) {
    GWarn = RunLog;
    for (const std::unique_ptr<FPendingSave>& Save : Pending) appReplayHeldLines(Save->After, *RunLog);
  }
}

void FOutputSaves::Submit(std::unique_ptr<FPendingSave> Save) {
  FPendingSave* Job = Save.get();
  Job->Worker = Submitted++ % Workers.size();
  Job->Turn = Posted[Job->Worker]++;
  PendingChars += Job->Result.Raw().size();
  Pending.push_back(std::move(Save));
  Hold();
  Workers[Job->Worker]->Post([Job] {
    try {
      // The run swept the output folder before its first save.
      Job->Outcome = appSaveTextFile(Job->Result, Job->Target, &Job->Form, true);
    } catch (...) {
      Job->Failure = std::current_exception();
    }
  });
  while (!Pending.empty() && IsDone(*Pending.front())) SettleFirst();
  while (Pending.size() > MaxPendingSaves || PendingChars > MaxPendingChars) SettleFirst();
}

bool FOutputSaves::IsDone(const FPendingSave& Save) const { return Workers[Save.Worker]->Finished() > Save.Turn; }

void FOutputSaves::SettleAll() {
  while (!Pending.empty()) SettleFirst();
}

void FOutputSaves::SettleBeforeReading(const FString& Path) {
  const FString Name = NameOf(Path);
  for (const std::unique_ptr<FPendingSave>& Save : Pending) {
    // FString compares ignoring letter case.
    if (Save->Name == Name) {
      SettleAll();
      return;
    }
  }
}

void FOutputSaves::Hold() {
  if (!RunLog) {
    RunLog = GWarn;
    GWarn = &Held;
  }
  Held.Into = &Pending.back()->After;
}

void FOutputSaves::ReleaseIfDone() {
  if (!Pending.empty() || !RunLog) return;
  GWarn = RunLog;
  RunLog = nullptr;
}

void FOutputSaves::SettleFirst() {
  std::unique_ptr<FPendingSave> Save = std::move(Pending.front());
  Pending.pop_front();
  // Each thread finishes its saves in the order they were submitted.
  Workers[Save->Worker]->WaitFor(Save->Turn + 1);
  PendingChars -= Save->Result.Raw().size();
  // Its own lines first, then those printed after it was submitted; later
  // lines stay held while later saves are under way.
  FOutputDevice* Current = GWarn;
  GWarn = RunLog;
  std::exception_ptr Failure;
  try {
    Finish(*Save);
  } catch (...) {
    Failure = std::current_exception();
  }
  appReplayHeldLines(Save->After, *RunLog);
  GWarn = Current;
  ReleaseIfDone();
  if (Failure) std::rethrow_exception(Failure);
}
