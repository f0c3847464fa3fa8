// A file manager that saves text files on a thread of its own while its
// owner goes on, so that the disk and the work of the run overlap, and that
// keeps the saving out of sight: every operation on a path first waits for
// the pending saves it touches, so a reader never finds a file older than
// the save it asked for before.
//
// Threads: the owner (the run's thread) calls SaveText, IsDone, Take,
// SettleAll and DropQueued, and destroys the manager; saves are ordered as it
// submits them. The FFileManager operations may be called from any thread,
// also at once; each settles against the saves submitted before it began.
// The manager's one saver thread calls the inner manager for the saves, while
// the other threads call it for their own operations, so the inner manager
// must allow that (the real one does: platform/file_manager.h). The saver
// takes no interrupts (platform/interrupt.h).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/forwarding_file_manager.h"
#include "platform/file_text.h"

// Names one save handed to an FDeferredFileManager, so that its owner can
// ask whether it is done and take its result.
class FSaveTicket {
 public:
  // A ticket of no save.
  FSaveTicket() = default;
  bool IsValid() const { return Number != 0; }

 private:
  friend class FDeferredFileManager;
  explicit FSaveTicket(uint64_t InNumber) : Number(InNumber) {}
  uint64_t Number = 0;
};

class FDeferredFileManager : public FForwardingFileManager {
 public:
  // How much text (in characters) may wait to be saved before SaveText waits
  // for the oldest saves: enough for the disk and the run to even out their
  // pace, a bound on the memory that the waiting texts take.
  static constexpr size_t DefaultMaxQueuedChars = size_t(64) << 20;

  // How the saves run.
  enum class ESaving {
    OnSaver,  // on the saver thread, while the owner goes on
    InLine    // at once, on the owner's thread: no saver is started (to measure what the saver gains)
  };
  // Saves through Inner, which must outlive this manager; starts the saver.
  // WakeChars: the text queued that wakes a sleeping saver (0: every save
  // wakes it); below it the saves wait until more come or somebody waits
  // for one, so that a saver that keeps up saves them in a row instead of
  // waking for each.
  explicit FDeferredFileManager(FFileManager& Inner, size_t MaxQueuedChars = DefaultMaxQueuedChars,
                                ESaving Saving = ESaving::OnSaver, size_t WakeChars = 0);
  // Runs every save still queued (none is given up), then ends the saver.
  // Results not taken are dropped, a save's exception with them.
  ~FDeferredFileManager() override;
  FDeferredFileManager(const FDeferredFileManager&) = delete;
  FDeferredFileManager& operator=(const FDeferredFileManager&) = delete;

  // Queues the save of Text to Path in Form and returns at once: on the saver
  // thread, exactly what appSaveTextFile(Inner, Text, Path, &Form, bSwept)
  // does (bLikelyNew: the caller saw no file at Path a moment ago). When the text queued already and this one together pass the bound,
  // it first waits for the oldest saves to finish (a text larger than the
  // bound waits until nothing else is queued). Saves run one at a time, in
  // the order they were queued.
  // Resolved: Path as Resolve gives it, when the caller has it already.
  FSaveTicket SaveText(const FString& Path, FString Text, FTextForm Form, bool bSwept, bool bLikelyNew = false,
                       std::u16string Resolved = {});
  // The same for bytes encoded already: what appSaveBytesFile does (their
  // size counts against the bound).
  FSaveTicket SaveBytes(const FString& Path, std::string Bytes, bool bSwept, bool bLikelyNew = false,
                        std::u16string Resolved = {});
  // True when the save is over, so Take would not wait (also for a ticket of
  // no save, or one whose result was taken). Never waits.
  bool IsDone(const FSaveTicket& Ticket) const;
  // The result of the save, waiting for it when needed; each ticket is taken
  // once. A save that threw rethrows its exception here. A ticket of no save,
  // or one taken already, gives NotSaved with a reason that says so.
  FSaveResult Take(const FSaveTicket& Ticket);
  // Waits until every save queued so far is over; their results wait to be
  // taken.
  void SettleAll();
  // For a run that was interrupted: the saves not yet begun are given up
  // (their result is NotSaved, with a reason saying so, and their files are
  // left as they are); the one under way, if any, finishes.
  void DropQueued();

  // The operations of the inner manager (FForwardingFileManager), each after
  // the pending saves it touches are over: those of Path itself or of a file
  // below it (a save creates the folders it needs), matched by the inner
  // manager's ResolvePath, so another spelling, a link or a relative path is
  // matched too. FindFiles and CanList wait for the saves into the folder.
  // ResolvePath is the inner manager's answer: a pending save changes no
  // spelling.
  TArray<FString> FindFiles(const FString& Pattern) override;
  // The same answer with the folder part resolved once per spelling: a run
  // asks about thousands of files of a few folders, and the folders do not
  // turn into links while it runs. Any thread.
  FString Resolve(const FString& Path);
  // The manager it saves to, for work that settles no save of its own.
  FFileManager& InnerFiles() { return Inner; }

 protected:
  // Settles the pending saves that Path touches.
  FString Route(const FString& Path) override;

 private:
  // A save waiting for the saver, or under way.
  struct SQueuedSave {
    uint64_t Number = 0;
    FString Path;
    std::u16string Resolved;  // Inner.ResolvePath(Path)
    FString Text;
    FTextForm Form;
    std::string Bytes;      // the bytes, when they came encoded
    bool bEncoded = false;  // Bytes is what is saved (Text and Form are not used)
    bool bSwept = false;
    bool bLikelyNew = false;
    size_t Chars = 0;  // counted against the bound until the save is over
  };
  // What became of a save whose result was not taken yet.
  struct SFinishedSave {
    FSaveResult Result;
    std::exception_ptr Failure;  // the save threw
  };

  // Queues Save (its Path set), or runs it in line.
  FSaveTicket Submit(SQueuedSave Save);
  void Serve();
  // Sleeps on SaveFinished (under Lock, held by Guard) until Ready, counted
  // in Waiters so that the saver wakes only callers that sleep.
  template <class FReady>
  void WaitForFinish(std::unique_lock<std::mutex>& Guard, FReady Ready);
  // Runs one save on the saver thread; never throws.
  SFinishedSave Run(const SQueuedSave& Save);
  // Records the end of a save that was under way or given up (under Lock).
  void Finish(const SQueuedSave& Save, SFinishedSave Finished);
  // Waits for the pending saves that Path touches.
  void Settle(const FString& Path);
  void SettleResolved(const std::u16string& Resolved);
  bool AnyPending() const;
  // True when a pending save is of Resolved or below it (under Lock).
  bool Touches(const std::u16string& Resolved) const;

  const size_t MaxQueuedChars;
  const size_t WakeChars;  // the queued text that wakes a sleeping saver
  const ESaving Saving;

  std::set<std::u16string> SavedInto;  // folders a save went into (the saver's own)
  std::mutex FolderLock;                               // guards ResolvedFolders
  std::map<std::u16string, FString> ResolvedFolders;  // folder as spelled -> ResolvePath of it
  mutable std::mutex Lock;
  std::condition_variable SaveQueued;    // a save was queued, or the end came: the saver wakes
  std::condition_variable SaveFinished;  // a save is over or was given up: waiting callers look again
  std::deque<SQueuedSave> Queue;         // saves not yet begun, oldest first
  std::multiset<std::u16string> PendingTargets;  // the resolved paths of saves queued or under way
  std::set<uint64_t> Unfinished;                 // the numbers of saves queued or under way
  std::map<uint64_t, SFinishedSave> Results;     // finished saves whose results wait to be taken
  size_t QueuedChars = 0;                        // the text of saves queued or under way
  uint64_t LastNumber = 0;
  bool bEnding = false;
  bool bSaverIdle = false;  // the saver sleeps until a save is queued
  size_t Waiters = 0;       // callers asleep until a save is over
  size_t RoomWaiters = 0;   // those of them that wait for room in the queue
  std::thread Saver;  // last: started once everything above exists (none when saving in line)
};
