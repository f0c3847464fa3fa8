#include "platform/deferred_file_manager.h"

#include <utility>

#include "platform/interrupt.h"

namespace {

// The reasons of results that no save of the disk gave.
const TCHAR GivenUp[] = TEXT("given up before it began, as the run was interrupted");
const TCHAR NoSuchSave[] = TEXT("no save of this ticket waits to be taken");

bool StartsWith(const std::u16string& Text, const std::u16string& Prefix) {
  return Text.compare(0, Prefix.size(), Prefix) == 0;
}

// The folder part of a resolved listing pattern: its wildcard name is a
// missing name, appended after the last "/" as it was written.
FString FolderOfResolved(const FString& Resolved) {
  const size_t Slash = Resolved.Raw().rfind(u'/');
  if (Slash == std::u16string::npos) return Resolved;
  return FString(Resolved.Raw().substr(0, Slash == 0 ? 1 : Slash));
}

}  // namespace

FDeferredFileManager::FDeferredFileManager(FFileManager& InInner, size_t InMaxQueuedChars, ESaving InSaving,
                                           size_t InWakeChars)
    : FForwardingFileManager(InInner), MaxQueuedChars(InMaxQueuedChars), WakeChars(InWakeChars), Saving(InSaving) {
  if (Saving == ESaving::OnSaver) Saver = std::thread([this] { Serve(); });
}

template <class FReady>
void FDeferredFileManager::WaitForFinish(std::unique_lock<std::mutex>& Guard, FReady Ready) {
  if (Ready()) return;
  // A saver that sleeps on a small queue is woken now that somebody waits.
  if (bSaverIdle && !Queue.empty()) SaveQueued.notify_one();
  ++Waiters;
  SaveFinished.wait(Guard, Ready);
  --Waiters;
}

FDeferredFileManager::~FDeferredFileManager() {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    bEnding = true;
  }
  // The saver empties the queue before it looks at the end.
  SaveQueued.notify_one();
  if (Saver.joinable()) Saver.join();
}

FSaveTicket FDeferredFileManager::SaveText(const FString& Path, FString Text, FTextForm Form, bool bSwept,
                                           bool bLikelyNew, std::u16string Resolved) {
  SQueuedSave Save;
  Save.Path = Path;
  Save.Resolved = std::move(Resolved);
  Save.Chars = Text.Raw().size();
  Save.Text = std::move(Text);
  Save.Form = Form;
  Save.bSwept = bSwept;
  Save.bLikelyNew = bLikelyNew;
  return Submit(std::move(Save));
}

FSaveTicket FDeferredFileManager::SaveBytes(const FString& Path, std::string Bytes, bool bSwept, bool bLikelyNew,
                                            std::u16string Resolved) {
  SQueuedSave Save;
  Save.Path = Path;
  Save.Resolved = std::move(Resolved);
  Save.Chars = Bytes.size();
  Save.Bytes = std::move(Bytes);
  Save.bEncoded = true;
  Save.bSwept = bSwept;
  Save.bLikelyNew = bLikelyNew;
  return Submit(std::move(Save));
}

FSaveTicket FDeferredFileManager::Submit(SQueuedSave Save) {
  if (Save.Resolved.empty()) Save.Resolved = Resolve(Save.Path).Raw();
  if (Saving == ESaving::InLine) {
    SFinishedSave Finished = Run(Save);
    std::lock_guard<std::mutex> Guard(Lock);
    Save.Number = ++LastNumber;
    Results.emplace(Save.Number, std::move(Finished));
    return FSaveTicket(Save.Number);
  }
  std::unique_lock<std::mutex> Guard(Lock);
  const auto HasRoom = [&] { return QueuedChars == 0 || QueuedChars + Save.Chars <= MaxQueuedChars; };
  if (!HasRoom()) {
    // Woken once half the bound is free, not after every save: the owner
    // then queues a row of saves while the saver goes on.
    ++RoomWaiters;
    WaitForFinish(Guard, HasRoom);
    --RoomWaiters;
  }
  Save.Number = ++LastNumber;
  const FSaveTicket Ticket(Save.Number);
  QueuedChars += Save.Chars;
  PendingTargets.insert(Save.Resolved);
  Unfinished.insert(Save.Number);
  Queue.push_back(std::move(Save));
  // A busy saver finds the save when it looks at the queue again; a saver
  // that sleeps is woken once WakeChars wait (or when somebody waits for
  // one).
  const bool bWake = bSaverIdle && QueuedChars >= WakeChars;
  Guard.unlock();
  if (bWake) SaveQueued.notify_one();
  return Ticket;
}

bool FDeferredFileManager::IsDone(const FSaveTicket& Ticket) const {
  std::lock_guard<std::mutex> Guard(Lock);
  return Unfinished.count(Ticket.Number) == 0;
}

FSaveResult FDeferredFileManager::Take(const FSaveTicket& Ticket) {
  SFinishedSave Finished;
  {
    std::unique_lock<std::mutex> Guard(Lock);
    WaitForFinish(Guard, [&] { return Unfinished.count(Ticket.Number) == 0; });
    auto It = Results.find(Ticket.Number);
    if (It == Results.end()) return FSaveResult{ESaveOutcome::NotSaved, FStatus::Failed(FString(), NoSuchSave)};
    Finished = std::move(It->second);
    Results.erase(It);
  }
  if (Finished.Failure) std::rethrow_exception(Finished.Failure);
  return Finished.Result;
}

void FDeferredFileManager::SettleAll() {
  std::unique_lock<std::mutex> Guard(Lock);
  // Saves are numbered in order: those queued so far are over when none up
  // to the last number is left.
  const uint64_t Last = LastNumber;
  WaitForFinish(Guard, [&] { return Unfinished.empty() || *Unfinished.begin() > Last; });
}

void FDeferredFileManager::DropQueued() {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    for (const SQueuedSave& Save : Queue)
      Finish(Save, SFinishedSave{FSaveResult{ESaveOutcome::NotSaved, FStatus::Failed(Save.Path, GivenUp)}, nullptr});
    Queue.clear();
  }
  SaveFinished.notify_all();
}

void FDeferredFileManager::Serve() {
  appKeepInterruptsOffThisThread();
  std::unique_lock<std::mutex> Guard(Lock);
  for (;;) {
    bSaverIdle = true;
    SaveQueued.wait(Guard, [&] { return !Queue.empty() || bEnding; });
    bSaverIdle = false;
    if (Queue.empty()) return;
    // The save under way stays pending (its target in PendingTargets, its
    // number in Unfinished) until it is over; only the queue lets go of it.
    SQueuedSave Save = std::move(Queue.front());
    Queue.pop_front();
    Guard.unlock();
    SFinishedSave Finished = Run(Save);
    // Its text goes before the save counts as over, so that the memory of
    // the run stays within the bound the owner waits for.
    Save.Text = FString();
    Save.Bytes = std::string();
    Guard.lock();
    Finish(Save, std::move(Finished));
    // Only a caller that sleeps needs waking: most saves end unwatched, and
    // one that waits for room only once half the bound is free.
    if (Waiters > RoomWaiters || (RoomWaiters > 0 && QueuedChars <= MaxQueuedChars / 2)) SaveFinished.notify_all();
  }
}

FDeferredFileManager::SFinishedSave FDeferredFileManager::Run(const SQueuedSave& Save) {
  SFinishedSave Finished;
  try {
    // A folder that took a save before is there: it is not looked at again.
    const std::u16string& Raw = Save.Path.Raw();
    const std::u16string Folder = Raw.substr(0, Raw.rfind(u'/') == std::u16string::npos ? 0 : Raw.rfind(u'/'));
    const bool bKnown = !Folder.empty() && SavedInto.count(Folder) != 0;
    Finished.Result =
        Save.bEncoded ? appSaveBytesFile(Inner, Save.Bytes, Save.Path, Save.bSwept, bKnown, Save.bLikelyNew)
                      : appSaveTextFile(Inner, Save.Text, Save.Path, &Save.Form, Save.bSwept, bKnown, Save.bLikelyNew);
    if (Finished.Result.Outcome != ESaveOutcome::NotSaved && !Folder.empty()) SavedInto.insert(Folder);
  } catch (...) {
    Finished.Failure = std::current_exception();
  }
  return Finished;
}

void FDeferredFileManager::Finish(const SQueuedSave& Save, SFinishedSave Finished) {
  QueuedChars -= Save.Chars;
  PendingTargets.erase(PendingTargets.find(Save.Resolved));
  Unfinished.erase(Save.Number);
  Results[Save.Number] = std::move(Finished);
}

bool FDeferredFileManager::Touches(const std::u16string& Resolved) const {
  if (PendingTargets.count(Resolved)) return true;
  const std::u16string Below = !Resolved.empty() && Resolved.back() == u'/' ? Resolved : Resolved + u'/';
  auto It = PendingTargets.lower_bound(Below);
  return It != PendingTargets.end() && StartsWith(*It, Below);
}

bool FDeferredFileManager::AnyPending() const {
  std::lock_guard<std::mutex> Guard(Lock);
  return !PendingTargets.empty();
}

void FDeferredFileManager::SettleResolved(const std::u16string& Resolved) {
  std::unique_lock<std::mutex> Guard(Lock);
  WaitForFinish(Guard, [&] { return !Touches(Resolved); });
}

void FDeferredFileManager::Settle(const FString& Path) {
  // Nothing pending, the usual case while the run reads: no need to resolve
  // the path. A save queued meanwhile by another thread is not one this
  // operation was asked after.
  if (AnyPending()) SettleResolved(Resolve(Path).Raw());
}

FString FDeferredFileManager::Resolve(const FString& Path) {
  const std::u16string& Raw = Path.Raw();
  const size_t Slash = Raw.rfind(u'/');
  if (Slash == std::u16string::npos || Slash == 0) return Inner.ResolvePath(Path);
  const FString Name(std::u16string_view(Raw).substr(Slash + 1));
  if (Name.IsEmpty() || Name.Exact(u".") || Name.Exact(u"..")) return Inner.ResolvePath(Path);
  const std::u16string Folder = Raw.substr(0, Slash);
  FString ResolvedFolder;
  {
    std::lock_guard<std::mutex> Hold(FolderLock);
    auto Known = ResolvedFolders.find(Folder);
    if (Known != ResolvedFolders.end()) ResolvedFolder = Known->second;
  }
  if (ResolvedFolder.IsEmpty()) {
    ResolvedFolder = Inner.ResolvePath(FString(Folder));
    std::lock_guard<std::mutex> Hold(FolderLock);
    ResolvedFolders.emplace(Folder, ResolvedFolder);
  }
  return Inner.ResolveName(ResolvedFolder, Name);
}

TArray<FString> FDeferredFileManager::FindFiles(const FString& Pattern) {
  if (AnyPending()) SettleResolved(FolderOfResolved(Resolve(Pattern)).Raw());
  return Inner.FindFiles(Pattern);
}

FString FDeferredFileManager::Route(const FString& Path) {
  Settle(Path);
  return Path;
}
