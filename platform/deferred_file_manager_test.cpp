// Saving on a thread of its own: order, settling before the operations that
// touch a pending save, the bound on the queued text, giving up queued saves,
// and what a failed or throwing save reports.
#include "platform/deferred_file_manager.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "fakes/file_manager_memory.h"
#include "platform/temp_folder_support.h"

namespace {

// A manager in front of another that holds the saver thread (every thread
// but the one that made it) at its first call until the gate opens, and can
// open the gate itself when the test's thread next calls it. A call of the
// test's thread is carried out before it opens the gate, so an operation
// that did not wait for the held save sees the disk as it was before it.
class FGatedFileManager : public FFileManager {
 public:
  // When the test's thread opens the gate: never, or after its next call
  // (bAfterResolve: a ResolvePath counts as such a call too).
  enum class EOpens { Never, AfterCall, AfterResolve };

  // The thread that constructs the gate counts as the test's thread, so build it in the test body.
  // Inner is kept by reference and must outlive the gate.
  explicit FGatedFileManager(FFileManager& InInner) : Inner(InInner), TestThread(std::this_thread::get_id()) {}

  // Close before the save is queued. With the gate open, Hold returns without setting bSaverHeld,
  // and a later WaitForSaver could wait forever.
  void Close() {
    std::lock_guard<std::mutex> Guard(Lock);
    bOpen = false;
  }
  void Open() {
    {
      std::lock_guard<std::mutex> Guard(Lock);
      bOpen = true;
    }
    // WaitForSaver and Hold wait on the same condition variable for different things, so all
    // waiters are woken and each checks its own predicate.
    Changed.notify_all();
  }
  // From now on the test's thread opens the gate as Opens says.
  void OpenOnTestCall(EOpens InOpens) {
    std::lock_guard<std::mutex> Guard(Lock);
    // This arms a single opening: Called sets Opens back to Never when it fires. Arm it after
    // SaveText, because that call may itself resolve a path on the test's thread and would open
    // the gate too early.
    Opens = InOpens;
  }
  // Waits until the saver is held at the gate.
  void WaitForSaver() {
    std::unique_lock<std::mutex> Guard(Lock);
    // The predicate is checked before sleeping, so it does not matter whether the saver reached
    // the gate before or after this call.
    Changed.wait(Guard, [&] { return bSaverHeld; });
  }
  // How many renames the saver has done.
  int SaverRenames() {
    std::lock_guard<std::mutex> Guard(Lock);
    return Renamed;
  }

  TArray<FString> FindFiles(const FString& Pattern) override {
    // Same order as in Pass: hold, do the work, then report the call. The names are gathered
    // before Called can open the gate, so a listing that did not wait misses the held save.
    Hold();
    TArray<FString> Names = Inner.FindFiles(Pattern);
    Called(false);
    return Names;
  }
  FStatus ReadFile(const FString& Path, std::string& Bytes) override { return Pass([&] { return Inner.ReadFile(Path, Bytes); }); }
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override {
    return Pass([&] { return Inner.WriteFile(Path, Bytes); });
  }
  // CreateWholeFile is not forwarded, so the base class answers it with "Operation not supported"
  // even when Inner could do it. New files therefore come through here and then through Rename,
  // where the gate can hold and count them.
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override {
    return Pass([&] { return Inner.WriteNewFile(Path, Bytes); });
  }
  FStatus Rename(const FString& From, const FString& To) override {
    const FStatus Status = Pass([&] { return Inner.Rename(From, To); });
    // Only the saver's renames are counted, whatever their status; a rename the test asks for
    // itself, as in the case "a rename onto it", leaves the count alone.
    if (std::this_thread::get_id() != TestThread) {
      std::lock_guard<std::mutex> Guard(Lock);
      ++Renamed;
    }
    return Status;
  }
  FStatus Delete(const FString& Path) override { return Pass([&] { return Inner.Delete(Path); }); }
  FStatus MakeDirectory(const FString& Path) override { return Pass([&] { return Inner.MakeDirectory(Path); }); }
  bool IsDirectory(const FString& Path) override { return Pass([&] { return Inner.IsDirectory(Path); }); }
  bool CanList(const FString& Folder) override { return Pass([&] { return Inner.CanList(Folder); }); }
  bool FileExists(const FString& Path) override { return Pass([&] { return Inner.FileExists(Path); }); }
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override {
    return Pass([&] { return Inner.FileStamp(Path, Stamp); });
  }
  bool IsReadOnly(const FString& Path) override { return Pass([&] { return Inner.IsReadOnly(Path); }); }
  bool SameDirectory(const FString& A, const FString& B) override {
    return Pass([&] { return Inner.SameDirectory(A, B); });
  }
  // There is no Hold here, so the saver may resolve paths while the gate is closed. The base
  // class's ResolveName ends up here as well, so resolving a single name also counts as a resolve
  // call.
  FString ResolvePath(const FString& Path) override {
    FString Resolved = Inner.ResolvePath(Path);
    Called(true);
    return Resolved;
  }

 private:
  // Runs one forwarded call between Hold and Called. The result is stored before Called may open
  // the gate, so what the test's thread gets back cannot be changed by the save it releases.
  template <class F>
  auto Pass(F Operation) -> decltype(Operation()) {
    Hold();
    auto Result = Operation();
    Called(false);
    return Result;
  }
  // Holds the saver while the gate is closed.
  void Hold() {
    // The test's thread must never block here: it is the one that opens the gate, so holding it
    // would leave both threads waiting. TestThread is const, so it can be read without the lock.
    if (std::this_thread::get_id() == TestThread) return;
    std::unique_lock<std::mutex> Guard(Lock);
    if (bOpen) return;
    // Set under the lock and before the notify, so WaitForSaver sees it on waking. The wait below
    // gives up the lock while it sleeps, which lets Open and Called take it.
    bSaverHeld = true;
    Changed.notify_all();
    Changed.wait(Guard, [&] { return bOpen; });
    bSaverHeld = false;
  }
  // After a call of the test's thread: opens the gate when it should.
  void Called(bool bResolve) {
    if (std::this_thread::get_id() != TestThread) return;
    {
      std::lock_guard<std::mutex> Guard(Lock);
      // With AfterResolve either kind of call opens the gate; with AfterCall a ResolvePath leaves
      // it closed and the next other call opens it; with Never nothing does.
      if (Opens == EOpens::Never || (bResolve && Opens != EOpens::AfterResolve)) return;
      // Disarmed in the same locked step that opens the gate, so a later Close is not undone by a
      // leftover order.
      Opens = EOpens::Never;
      bOpen = true;
    }
    // Notified after the guard's scope has ended, so the woken saver does not run straight into a
    // lock that is still held.
    Changed.notify_all();
  }

  FFileManager& Inner;
  const std::thread::id TestThread;
  std::mutex Lock;
  std::condition_variable Changed;
  // Open from the start: until a test calls Close, the saver passes through unhindered.
  bool bOpen = true;
  bool bSaverHeld = false;
  EOpens Opens = EOpens::Never;
  int Renamed = 0;
};

typedef FGatedFileManager::EOpens EOpens;

std::string Bytes(FFileManager& Files, const FString& Path) {
  std::string Out = "<none>";
  Files.ReadFile(Path, Out);
  return Out;
}

TEST(DeferredFileManagerTest, SavesInTheOrderTheyWereQueuedAndGivesEachItsResult) {
  // On the saver, and in line: the same saves with the same results.
  for (FDeferredFileManager::ESaving Saving : {FDeferredFileManager::ESaving::OnSaver,
                                               FDeferredFileManager::ESaving::InLine}) {
  SCOPED_TRACE(Saving == FDeferredFileManager::ESaving::InLine ? "in line" : "on the saver");
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("out/Same.uc"), "same");
  // Tickets are kept by position: 0 to 49 are the numbered files, 50 and 51 the two saves of A.uc,
  // 52 is Same.uc and 53 is Wide.uc.
  TArray<FSaveTicket> Tickets;
  {
    FDeferredFileManager Files(Disk, FDeferredFileManager::DefaultMaxQueuedChars, Saving);
    for (int I = 0; I < 50; ++I)
      Tickets.push_back(Files.SaveText(FString::Printf(TEXT("out/%i.uc"), I), FString::Printf(TEXT("text %i"), I),
                                       FTextForm(), false));
    // Saves of one file follow each other: the last one's text stays.
    Tickets.push_back(Files.SaveText(TEXT("out/A.uc"), FString(TEXT("first")), FTextForm(), false));
    Tickets.push_back(Files.SaveText(TEXT("out/A.uc"), FString(TEXT("second")), FTextForm(), false));
    Tickets.push_back(Files.SaveText(TEXT("out/Same.uc"), FString(TEXT("same")), FTextForm(), false));
    FTextForm Wide;
    Wide.Encoding = ETextEncoding::Utf16LE;
    Tickets.push_back(Files.SaveText(TEXT("out/Wide.uc"), FString(TEXT("w")), Wide, false));
    // Covers the 50 numbered files and both saves of A.uc. The first save of A.uc also reports
    // Written although the second replaces its text: queued saves of one target are not merged.
    for (size_t I = 0; I < 52; ++I) {
      const FSaveResult Result = Files.Take(Tickets[I]);
      EXPECT_TRUE(Result.Outcome == ESaveOutcome::Written && Result.Status.IsOk()) << I << ": " << Result.Status.Message();
      // Taking the result does not make the ticket pending again; IsDone stays true afterwards.
      EXPECT_TRUE(Files.IsDone(Tickets[I])) << I;
    }
    EXPECT_EQ(Files.Take(Tickets[52]).Outcome, ESaveOutcome::Unchanged) << "a target that holds the text already";
    EXPECT_EQ(Files.Take(Tickets[53]).Outcome, ESaveOutcome::Written);
    EXPECT_EQ(Bytes(Files, TEXT("out/A.uc")), "second");
    // The length is given because the text ends in a NUL: two bytes of byte order mark, then "w"
    // as 77 00 in little-endian order. Without the 4 the string would stop before the last byte.
    EXPECT_EQ(Bytes(Files, TEXT("out/Wide.uc")), std::string("\xff\xfew\0", 4)) << "saved in its form";
  }
  // 54 saves were queued and Same.uc was unchanged, so it needed no rename: 50 + 2 + 1 = 53. The
  // manager is gone by now, so no saver touches Renames. The ASSERT also keeps the indexing below
  // within range.
  ASSERT_EQ(Disk.Renames.size(), 53u);
  // Only the part from " -> " on is compared, because the source of each rename is a temporary
  // name. Entry 7, for example, must end in " -> out/7.uc".
  for (int I = 0; I < 50; ++I)
    EXPECT_EQ(Disk.Renames[I].Raw().substr(Disk.Renames[I].Raw().find(u" -> ")), FString::Printf(TEXT(" -> out/%i.uc"), I).Raw())
        << "in the order queued: " << Disk.Renames[I];
  }
}

TEST(DeferredFileManagerTest, AnOperationWaitsForThePendingSaveItTouches) {
  // Each operation comes while the save is held before its first step; the
  // gate opens once the operation has asked for the path's spelling, so an
  // operation that did not wait sees the disk as it was before the save.
  struct FCase {
    const char* name;
    const TCHAR* Target;
    std::function<std::string(FFileManager&)> Look;
    std::string Expected;
  };
  // The expected values tell waiting from not waiting. The listings find A.uc, Other.uc and
  // New.uc, so 3, but 2 before the save. For the delete, write and rename the save must land
  // first; if it landed afterwards it would bring the file back or overwrite the result with
  // "new".
  const FCase Cases[] = {
      {"a read of the path", u"out/A.uc", [](FFileManager& F) { return Bytes(F, TEXT("out/A.uc")); }, "new"},
      {"a read of another spelling", u"out/A.uc", [](FFileManager& F) { return Bytes(F, TEXT("out//x/.././A.uc")); },
       "new"},
      {"whether it exists", u"out/New.uc", [](FFileManager& F) { return F.FileExists(TEXT("out/New.uc")) ? "yes" : "no"; },
       "yes"},
      {"its stamp", u"out/New.uc",
       [](FFileManager& F) {
         // The saved text "new" is 3 bytes long. Before the save there is no such file, and the
         // answer would be "none".
         FFileStamp Stamp;
         return F.FileStamp(TEXT("out/New.uc"), Stamp) ? std::to_string(Stamp.Size) : std::string("none");
       },
       "3"},
      {"whether a folder it makes exists", u"out/deep/New.uc",
       [](FFileManager& F) { return F.IsDirectory(TEXT("out/deep")) ? "yes" : "no"; }, "yes"},
      {"a listing of its folder", u"out/New.uc",
       [](FFileManager& F) { return std::to_string(F.FindFiles(TEXT("out/*.uc")).size()); }, "3"},
      {"a listing through another spelling", u"out/New.uc",
       [](FFileManager& F) { return std::to_string(F.FindFiles(TEXT("./out//*.uc")).size()); }, "3"},
      {"whether its folder can be listed", u"fresh/New.uc",
       [](FFileManager& F) { return F.CanList(TEXT("fresh")) ? "yes" : "no"; }, "yes"},
      {"a delete of it", u"out/New.uc",
       [](FFileManager& F) {
         F.Delete(TEXT("out/New.uc"));
         return std::string(F.FileExists(TEXT("out/New.uc")) ? "kept" : "gone");
       },
       "gone"},
      {"a write of it", u"out/A.uc",
       [](FFileManager& F) {
         F.WriteFile(TEXT("out/A.uc"), "mine");
         return Bytes(F, TEXT("out/A.uc"));
       },
       "mine"},
      {"a rename onto it", u"out/A.uc",
       [](FFileManager& F) {
         F.Rename(TEXT("out/Other.uc"), TEXT("out/A.uc"));
         return Bytes(F, TEXT("out/A.uc"));
       },
       "other"},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Disk;
    Disk.AddFile(TEXT("out/A.uc"), "old");
    Disk.AddFile(TEXT("out/Other.uc"), "other");
    FGatedFileManager Gate(Disk);
    // Declared last and so destroyed first: the saver has ended before the gate and the disk it
    // uses go away.
    FDeferredFileManager Files(Gate);
    Gate.Close();
    const FSaveTicket Ticket = Files.SaveText(c.Target, FString(TEXT("new")), FTextForm(), false);
    // From here on the save is under way but has changed nothing on the disk, so each case starts
    // from the same point.
    Gate.WaitForSaver();
    Gate.OpenOnTestCall(EOpens::AfterResolve);
    EXPECT_EQ(c.Look(Files), c.Expected) << c.name;
    // Checked right after the look, this shows that the operation itself waited for the save to
    // finish.
    EXPECT_TRUE(Files.IsDone(Ticket)) << c.name;
    // Does nothing when the look has opened the gate already. If it has not, this frees the saver,
    // which the destructor of Files would otherwise wait for without end.
    Gate.Open();
  }
}

TEST(DeferredFileManagerTest, AnOperationOnAnotherPathDoesNotWait) {
  // The save stays held until the read is over; the read must not wait.
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("out/A.uc"), "old");
  Disk.AddFile(TEXT("out/A.uc2"), "other");
  Disk.AddFile(TEXT("elsewhere/B.uc"), "b");
  // OpenOnTestCall is not used in this test, so no call opens the gate. An operation that waited
  // by mistake would hang here instead of giving a wrong answer.
  FGatedFileManager Gate(Disk);
  FDeferredFileManager Files(Gate);
  Gate.Close();
  const FSaveTicket Ticket = Files.SaveText(TEXT("out/A.uc"), FString(TEXT("new")), FTextForm(), false);
  Gate.WaitForSaver();
  EXPECT_EQ(Bytes(Files, TEXT("elsewhere/B.uc")), "b");
  EXPECT_EQ(Bytes(Files, TEXT("out/A.uc2")), "other") << "a name that only begins like the target";
  EXPECT_EQ(Files.FindFiles(TEXT("elsewhere/*")).size(), 1u);
  // Proves that the three operations above came back while the save was still held, not after it
  // had finished.
  EXPECT_FALSE(Files.IsDone(Ticket));
  // Must come before Take, which waits for the save and would never return with the gate closed.
  Gate.Open();
  EXPECT_EQ(Files.Take(Ticket).Outcome, ESaveOutcome::Written);
}

TEST(DeferredFileManagerTest, WaitsForTheOldestSavesWhenTooMuchTextIsQueued) {
  FMemoryFileManager Disk;
  FGatedFileManager Gate(Disk);
  // The bound is 10 characters. 6 and 4 fill it exactly; one more makes 11, so the oldest save has
  // to finish, which leaves 4 + 1 = 5.
  FDeferredFileManager Files(Gate, 10);
  Gate.Close();
  const FSaveTicket First = Files.SaveText(TEXT("out/A.uc"), FString(TEXT("123456")), FTextForm(), false);
  Gate.WaitForSaver();
  // The save under way still counts towards the bound. If its 6 characters were left out, the
  // third save would fit and would not wait.
  const FSaveTicket Fits = Files.SaveText(TEXT("out/B.uc"), FString(TEXT("1234")), FTextForm(), false);
  EXPECT_FALSE(Files.IsDone(First)) << "ten characters fit";
  // One more character passes the bound: the save waits for the oldest one,
  // which the gate lets go once the save has asked for its path.
  Gate.OpenOnTestCall(EOpens::AfterResolve);
  const FSaveTicket Third = Files.SaveText(TEXT("out/C.uc"), FString(TEXT("1")), FTextForm(), false);
  EXPECT_TRUE(Files.IsDone(First)) << "the oldest save was waited for";
  // At least one rather than exactly one: the gate stays open after the first save, so the saver
  // may have finished more by now.
  EXPECT_GE(Gate.SaverRenames(), 1);
  // A text larger than the bound goes alone.
  const FSaveTicket Large = Files.SaveText(TEXT("out/D.uc"), FString(std::u16string(25, u'x')), FTextForm(), false);
  // 25 characters exceed the bound even with an empty queue, so SaveText waits until nothing else
  // is pending and then accepts the text, rather than waiting for room that can never come.
  EXPECT_TRUE(Files.IsDone(Fits) && Files.IsDone(Third)) << "everything before it was waited for";
  for (const FSaveTicket& Ticket : {First, Fits, Third, Large}) EXPECT_EQ(Files.Take(Ticket).Outcome, ESaveOutcome::Written);
  EXPECT_EQ(Bytes(Files, TEXT("out/D.uc")), std::string(25, 'x'));
}

TEST(DeferredFileManagerTest, DroppingGivesUpTheQueuedSavesAndFinishesTheOneUnderWay) {
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("out/B.uc"), "old");
  FGatedFileManager Gate(Disk);
  FDeferredFileManager Files(Gate);
  Gate.Close();
  const FSaveTicket UnderWay = Files.SaveText(TEXT("out/A.uc"), FString(TEXT("a")), FTextForm(), false);
  // Makes sure A.uc has been started before the others are queued, so that DropQueued finds
  // exactly B.uc and C.uc to give up.
  Gate.WaitForSaver();
  const FSaveTicket Queued = Files.SaveText(TEXT("out/B.uc"), FString(TEXT("b")), FTextForm(), false);
  const FSaveTicket Later = Files.SaveText(TEXT("out/C.uc"), FString(TEXT("c")), FTextForm(), false);
  Files.DropQueued();
  EXPECT_FALSE(Files.IsDone(UnderWay)) << "the save under way goes on";
  for (const FSaveTicket& Ticket : {Queued, Later}) {
    // The gate is still closed, so these tickets can only be done because dropping settled them at
    // once, without the saver running them.
    EXPECT_TRUE(Files.IsDone(Ticket));
    const FSaveResult Result = Files.Take(Ticket);
    EXPECT_EQ(Result.Outcome, ESaveOutcome::NotSaved);
    EXPECT_NE(Result.Status.Message().InStr(u"given up"), -1) << Result.Status.Message();
  }
  // Also read with the gate closed: if the given-up save still counted as pending for its target,
  // this read would never return.
  EXPECT_EQ(Bytes(Files, TEXT("out/B.uc")), "old") << "a read of a given-up save does not wait";
  Gate.Open();
  EXPECT_EQ(Files.Take(UnderWay).Outcome, ESaveOutcome::Written);
  Files.SettleAll();
  EXPECT_EQ(Bytes(Files, TEXT("out/A.uc")), "a");
  // C.uc was never on the disk, so its absence after everything has settled shows that the dropped
  // save did not run later.
  EXPECT_FALSE(Files.FileExists(TEXT("out/C.uc")));
  // Saves queued after the drop run as usual.
  EXPECT_EQ(Files.Take(Files.SaveText(TEXT("out/C.uc"), FString(TEXT("c")), FTextForm(), false)).Outcome,
            ESaveOutcome::Written);
}

TEST(DeferredFileManagerTest, TheDestructorRunsEverySaveStillQueued) {
  FMemoryFileManager Disk;
  {
    FGatedFileManager Gate(Disk);
    FDeferredFileManager Files(Gate);
    Gate.Close();
    Files.SaveText(TEXT("out/A.uc"), FString(TEXT("a")), FTextForm(), false);
    Gate.WaitForSaver();
    Files.SaveText(TEXT("out/B.uc"), FString(TEXT("b")), FTextForm(), false);
    // Opened before the scope ends, because the destructor of Files runs first and waits for the
    // saver; with the gate closed it would never finish.
    Gate.Open();
  }
  // Read from Disk directly, since the manager that would settle a pending save is gone. Both
  // texts must have been written by its destructor, although nobody took their tickets.
  std::string Out;
  EXPECT_TRUE(Disk.GetFile(TEXT("out/A.uc"), Out) && Out == "a");
  EXPECT_TRUE(Disk.GetFile(TEXT("out/B.uc"), Out) && Out == "b");
}

// Small saves below the wake bound wait for more; whoever waits for one, by
// its ticket, a read of its target or the end of the manager, gets it done.
TEST(DeferredFileManagerTest, SavesBelowTheWakeBoundAreDoneWhenSomebodyWaits) {
  struct FCase {
    const char* name;
    std::function<void(FDeferredFileManager&, const FSaveTicket&)> Wait;
  };
  // The last case waits for nothing in its function; there the save is left to the destructor at
  // the end of the inner scope.
  const FCase Cases[] = {
      {"the ticket taken", [](FDeferredFileManager& F, const FSaveTicket& T) { EXPECT_EQ(F.Take(T).Outcome, ESaveOutcome::Written); }},
      {"a read of the target",
       [](FDeferredFileManager& F, const FSaveTicket&) {
         std::string Bytes;
         EXPECT_TRUE(F.ReadFile(TEXT("out/A.uc"), Bytes) && Bytes == "a");
       }},
      {"every save settled", [](FDeferredFileManager& F, const FSaveTicket&) { F.SettleAll(); }},
      {"the end of the manager", [](FDeferredFileManager&, const FSaveTicket&) {}},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Disk;
    {
      // The bound on queued text is 1000 and the wake bound 100. The one-character save stays far
      // below both, so its length gives the saver no reason to start.
      FDeferredFileManager Files(Disk, 1000, FDeferredFileManager::ESaving::OnSaver, 100);
      const FSaveTicket Ticket = Files.SaveText(TEXT("out/A.uc"), FString(TEXT("a")), FTextForm(), false);
      c.Wait(Files, Ticket);
    }
    std::string Out;
    EXPECT_TRUE(Disk.GetFile(TEXT("out/A.uc"), Out) && Out == "a") << c.name;
  }
}

// A disk whose first exclusive create throws, as an allocation that fails
// would.
class FThrowingFileManager : public FMemoryFileManager {
 public:
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override {
    if (!bThrown) {
      // Set before the throw, so only the first create fails. The throw comes before the base
      // class is called, so the failed create leaves no file behind.
      bThrown = true;
      throw std::runtime_error("out of memory");
    }
    return FMemoryFileManager::WriteNewFile(Path, Bytes);
  }

 private:
  bool bThrown = false;  // used by the saver thread only
};

TEST(DeferredFileManagerTest, AFailedSaveSaysWhyAndAThrowingOneRethrowsForItsOwner) {
  FMemoryFileManager Disk;
  Disk.AddDirectory(TEXT("fixed"), true);
  Disk.AddFile(TEXT("locked.uc"), "old", true);
  Disk.AddDirectory(TEXT("folder.uc"));
  FDeferredFileManager Files(Disk);
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Message;
  };
  // Each message names the target as the caller gave it, not a temporary file, followed by the
  // system's reason. In the last case the parent, locked.uc, is a file.
  const FCase Cases[] = {
      {"read-only folder", u"fixed/A.uc", u"fixed/A.uc: Permission denied"},
      {"read-only target", u"locked.uc", u"locked.uc: Permission denied"},
      {"a folder in its place", u"folder.uc", u"folder.uc: Is a directory"},
      {"a file in a folder's place", u"locked.uc/A.uc", u"locked.uc/A.uc: Not a directory"},
  };
  for (const FCase& c : Cases) {
    const FSaveResult Result = Files.Take(Files.SaveText(c.Path, FString(TEXT("new")), FTextForm(), false));
    EXPECT_EQ(Result.Outcome, ESaveOutcome::NotSaved) << c.name;
    EXPECT_TRUE(Result.Status.Message().Exact(c.Message)) << c.name << ": " << Result.Status.Message();
  }
  const FSaveTicket Ticket = Files.SaveText(TEXT("x"), FString(), FTextForm(), false);
  Files.Take(Ticket);
  const FSaveResult Again = Files.Take(Ticket);
  // The first Take hands the result over. A second one neither blocks nor repeats it, but answers
  // NotSaved with a failed status.
  EXPECT_TRUE(Again.Outcome == ESaveOutcome::NotSaved && !Again.Status) << "a ticket is taken once";
  EXPECT_FALSE(Files.Take(FSaveTicket()).Status) << "a ticket of no save";

  FThrowingFileManager Throwing;
  FDeferredFileManager Failing(Throwing);
  const FSaveTicket Thrown = Failing.SaveText(TEXT("A.uc"), FString(TEXT("x")), FTextForm(), false);
  // Settling waits for the save that threw but does not rethrow; the exception is kept for whoever
  // takes its ticket.
  Failing.SettleAll();
  EXPECT_TRUE(Failing.IsDone(Thrown));
  // The exception was raised on the saver's thread and comes out here on the caller's, with its
  // type preserved.
  EXPECT_THROW(Failing.Take(Thrown), std::runtime_error);
  EXPECT_EQ(Failing.Take(Failing.SaveText(TEXT("B.uc"), FString(TEXT("x")), FTextForm(), false)).Outcome,
            ESaveOutcome::Written)
      << "the saver goes on after a save that threw";
}

TEST(DeferredFileManagerTest, ReadsFromAnotherThreadAreSettledToo) {
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("out/A.uc"), "old");
  FDeferredFileManager Files(Disk);
  for (int Round = 0; Round < 100; ++Round) {
    // Every round saves a different text, so a read that did not wait would show the text of the
    // round before, or "old" in round 0.
    const std::string Text = "text " + std::to_string(Round);
    Files.SaveText(TEXT("out/A.uc"), FString::FromBytes(Text), FTextForm(), false);
    std::string Seen;
    // Seen is written by the reader and checked only after join, so the two threads never use it
    // at once. The save was queued before the reader started, so the reader has to see it.
    std::thread Reader([&] { Seen = Bytes(Files, TEXT("out/A.uc")); });
    Reader.join();
    ASSERT_EQ(Seen, Text) << "round " << Round;
  }
}

#ifndef _WIN32
TEST(DeferredFileManagerDiskTest, AReadThroughALinkOrAnotherSpellingWaitsForTheSave) {
  FTempFolder Temp;
  ASSERT_EQ(::mkdir((Temp.Path() + "/out").c_str(), 0777), 0);
  Temp.Write("out/A.uc", "old");
  // A relative link target is looked up from the folder holding the link, so alias leads to the
  // out folder beside it, and link.uc to the A.uc inside it.
  ASSERT_EQ(::symlink("out", (Temp.Path() + "/alias").c_str()), 0);
  ASSERT_EQ(::symlink("out/A.uc", (Temp.Path() + "/link.uc").c_str()), 0);
  struct FCase {
    const char* name;
    std::function<std::string(FFileManager&)> Look;
    std::string Expected;
  };
  // The last case expects 2 because A.uc and B.uc must both be listed; B.uc is removed before each
  // round, so a listing that did not wait would find 1.
  const FCase Cases[] = {
      {"the path itself", [&](FFileManager& F) { return Bytes(F, Temp.At("out/A.uc")); }, "new"},
      {"through a link to its folder", [&](FFileManager& F) { return Bytes(F, Temp.At("alias/A.uc")); }, "new"},
      {"through a link to the file", [&](FFileManager& F) { return Bytes(F, Temp.At("link.uc")); }, "new"},
      {"relative to the working folder",
       [&](FFileManager& F) {
         // The change of working folder has to last through the read: "./A.uc" is resolved from
         // there and leads through alias to out/A.uc.
         FScopedWorkingFolder Here(Temp.Path() + "/alias");
         return Bytes(F, TEXT("./A.uc"));
       },
       "new"},
      {"a listing through the link",
       [&](FFileManager& F) { return std::to_string(F.FindFiles(Temp.At("alias/*.uc")).size()); }, "2"},
  };
  FRealFileManager Disk;
  for (const FCase& c : Cases) {
    // All cases share one folder on the disk, so what the previous case saved is put back first:
    // A.uc to its old text, and B.uc removed below.
    Temp.Write("out/A.uc", "old");
    ::unlink((Temp.Path() + "/out/B.uc").c_str());
    FGatedFileManager Gate(Disk);
    FDeferredFileManager Files(Gate);
    Gate.Close();
    Files.SaveText(Temp.At("out/A.uc"), FString(TEXT("new")), FTextForm(), false);
    // Stays queued behind A.uc while that save is held. A listing of the folder must wait for both
    // saves, not just for the one under way.
    Files.SaveText(Temp.At("out/B.uc"), FString(TEXT("b")), FTextForm(), false);
    Gate.WaitForSaver();
    Gate.OpenOnTestCall(EOpens::AfterResolve);
    EXPECT_EQ(c.Look(Files), c.Expected) << c.name;
    Gate.Open();
  }
}
#endif

}  // namespace
