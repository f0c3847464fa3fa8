// The Windows side of the platform layer on a real disk: the file manager,
// whole-file save and the launcher, inside a fresh temporary folder that is
// also the working folder. Built with the MinGW toolchain against the Windows
// build's library and run under Wine by tests/wine/run.sh.
#include "platform/windows_api_win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_manager.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/launcher.h"
#include "platform/status.h"
#include "platform/wide_path_win.h"

namespace {

// Removes a folder with everything in it, read-only files included.
void RemoveTree(const std::wstring& Folder) {
  // The search pattern is the folder plus "\*", so every entry comes back, "." and ".." among
  // them. Folder may carry the extended prefix, and each path built from it below keeps that
  // prefix.
  WIN32_FIND_DATAW Entry;
  HANDLE Find = FindFirstFileW((Folder + L"\\*").c_str(), &Entry);
  if (Find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring Name = Entry.cFileName;
      // Following ".." would climb out of Folder and delete its neighbours. In a do-while loop,
      // continue still evaluates the condition, so FindNextFileW moves on to the next entry.
      if (Name == L"." || Name == L"..") continue;
      const std::wstring Path = Folder + L"\\" + Name;
      // DeleteFileW refuses a read-only file, so the attribute goes first. Entry still holds the
      // attributes from the search, so the folder test below is not affected.
      SetFileAttributesW(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (Entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(Path);
      } else {
        DeleteFileW(Path.c_str());
      }
    } while (FindNextFileW(Find, &Entry));
    // The search is closed before the folder is removed, since an open search handle can keep the
    // folder in place.
    FindClose(Find);
  }
  // RemoveDirectoryW takes only an empty folder, which is why the entries had to go first.
  RemoveDirectoryW(Folder.c_str());
}

// A fresh folder under the user's temporary folder, made the working folder
// while the test runs.
class WindowsPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t Temp[MAX_PATH + 1];
    // GetTempPathW returns 0 on failure. Its path ends with a backslash, so the folder name is
    // appended below without one.
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, Temp), 0u);
    // CreateDirectoryW fails on a name that exists, so a taken name leads to the next Try. Root is
    // set only by a successful creation, and that ends the loop.
    for (unsigned Try = 0; Root.empty() && Try < 100; ++Try) {
      std::wstring Candidate = std::wstring(Temp) + L"vellicor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(GetTickCount() + Try);
      if (CreateDirectoryW(Candidate.c_str(), nullptr)) Root = Candidate;
    }
    ASSERT_FALSE(Root.empty());
    wchar_t Previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, Previous);
    // Kept so that TearDown can leave Root again; the working folder belongs to the whole process,
    // not to one test.
    OldFolder = Previous;
    ASSERT_TRUE(SetCurrentDirectoryW(Root.c_str()));
  }
  void TearDown() override {
    // Windows does not remove a folder that is the working folder of a running process, so the
    // test steps out of Root first.
    SetCurrentDirectoryW(OldFolder.c_str());
    // The extended form reaches the folders deeper than 260 characters too.
    RemoveTree(L"\\\\?\\" + Root);
  }

  // Writes a file below the root, past the file manager.
  void Write(const std::wstring& Relative, const std::string& Bytes) {
    // CREATE_ALWAYS empties an existing file but fails on a read-only one, so a test writes a file
    // first and calls SetReadOnly afterwards.
    HANDLE File = CreateFileW((Root + L"\\" + Relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT returns from Write alone. The calling test is marked as failed but runs on.
    ASSERT_NE(File, INVALID_HANDLE_VALUE);
    DWORD Put = 0;
    WriteFile(File, Bytes.data(), static_cast<DWORD>(Bytes.size()), &Put, nullptr);
    CloseHandle(File);
  }
  void MakeFolder(const std::wstring& Relative) { CreateDirectoryW((Root + L"\\" + Relative).c_str(), nullptr); }
  void SetReadOnly(const std::wstring& Relative) {
    SetFileAttributesW((Root + L"\\" + Relative).c_str(), FILE_ATTRIBUTE_READONLY);
  }
  bool Exists(const std::wstring& Relative) {
    // True for a folder as well as a file, because only the presence of attributes is asked for.
    return GetFileAttributesW((Root + L"\\" + Relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::string Read(const std::wstring& Relative) {
    // The marker survives when ReadFile fails, so a missing file, or a folder of that name, reads
    // as "<missing>" while an empty file reads as "".
    std::string Bytes = "<missing>";
    Files.ReadFile(FromWidePath(Root + L"\\" + Relative), Bytes);
    return Bytes;
  }
  // The root as the system writes a joined path: every separator doubled.
  FString DoubledRoot() const {
    std::string Bytes;
    for (char C : FromWidePath(Root).ToBytes()) Bytes += C == '\\' ? std::string("//") : std::string(1, C);
    return FString::FromBytes(Bytes);
  }
  FString RootText() const { return FromWidePath(Root); }

  // Root has no trailing separator, so the helpers add one. It must start out empty, since the
  // loop in SetUp runs only while it is.
  std::wstring Root, OldFolder;
  FRealFileManager Files;
};

// The brackets keep neighbouring names apart, and the order of the list is kept, so a comparison
// checks the sorting too. An empty list gives "".
std::string Show(const TArray<FString>& Names) {
  std::string Out;
  for (const FString& Name : Names) Out += "[" + Name.ToBytes() + "]";
  return Out;
}

TEST_F(WindowsPlatformTest, ListsFilesIgnoringCaseInEverySpellingOfTheFolder) {
  MakeFolder(L"in");
  for (const wchar_t* Name : {L"Beta.uc", L"alpha.UC", L"Gamma.uc", L"notes.txt", L"\u00C4pfel.uc", L"LongFileName.ucx"})
    Write(std::wstring(L"in\\") + Name, "x");
  // A folder whose own name fits "*.uc": matching by name alone would list it among the files.
  MakeFolder(L"in\\Folder.uc");
  Write(L"top.txt", "x");
  // The expected order ignores letter case, with alpha before Beta, and puts the name that begins
  // beyond ASCII last.
  const std::string All = "[alpha.UC][Beta.uc][Gamma.uc][\xC3\x84pfel.uc]";
  struct FCase {
    const char* name;
    FString Pattern;
    std::string Expected;
  };
  const FCase Cases[] = {
      {"wildcard ignoring case, folders and longer extensions left out", TEXT("in/*.uc"), All},
      {"backslash before the name", TEXT("in\\*.uc"), All},
      {"doubled separators", TEXT("in//*.UC"), All},
      {"drive letter and backslashes", RootText() + TEXT("\\in\\*.txt"), "[notes.txt]"},
      {"drive letter, joined with doubled separators", DoubledRoot() + TEXT("//in//*.txt"), "[notes.txt]"},
      {"question mark", TEXT("in/?eta.UC"), "[Beta.uc]"},
      {"bare pattern lists the working folder", TEXT("*.txt"), "[top.txt]"},
      {"name beyond ASCII as its UTF-8 bytes", FString::FromBytes("in/\xC3\x84*"), "[\xC3\x84pfel.uc]"},
      {"missing folder", TEXT("nothing/*.uc"), ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(Files.FindFiles(c.Pattern)), c.Expected) << c.name;
}

TEST_F(WindowsPlatformTest, ReadsAndWritesWholeFilesOnDiskOnly) {
  // The length is given because the bytes contain a NUL; without it the string would end after the
  // first 7 of its 10 bytes. CR LF and 0x1A are bytes that a text-mode read on Windows would
  // change or stop at.
  const std::string Binary("a\r\nb\nc\r\0\xff\x1a", 10);
  Write(L"bin.dat", Binary);
  MakeFolder(L"folder.uc");
  Write(L"locked.uc", "old");
  SetReadOnly(L"locked.uc");
  struct FCase {
    const char* name;
    FString Path;
    bool bRead;
    std::string Bytes;
  };
  const FCase Reads[] = {
      {"bytes as they are: CR, LF, NUL, 0x1A", TEXT("bin.dat"), true, Binary},
      {"read-only file can be read", TEXT("locked.uc"), true, "old"},
      {"folder", TEXT("folder.uc"), false, "<preset>"},
      {"missing", TEXT("missing.uc"), false, "<preset>"},
      {"device name", TEXT("NUL"), false, "<preset>"},
  };
  for (const FCase& c : Reads) {
    // Set anew for each case, so a failed read is also shown to leave the caller's string
    // untouched.
    std::string Bytes = "<preset>";
    EXPECT_EQ(Files.ReadFile(c.Path, Bytes).IsOk(), c.bRead) << c.name;
    EXPECT_EQ(Bytes, c.Bytes) << c.name;
  }
  struct FWriteCase {
    const char* name;
    FString Path;
    std::string Bytes;
    bool bWritten;
    std::wstring Check;  // the file afterwards, below the root
    std::string After;
  };
  // Writing 5 bytes over the 10 of bin.dat shows that no old tail stays behind. Windows itself
  // opens "NUL" and swallows what is written, so that refusal has to come from the file manager.
  const FWriteCase Writes[] = {
      {"new file, bytes as they are", TEXT("new.uc"), Binary, true, L"new.uc", Binary},
      {"over an existing file", TEXT("bin.dat"), "short", true, L"bin.dat", "short"},
      {"missing folder", TEXT("nofolder/x.uc"), "new", false, L"nofolder\\x.uc", "<missing>"},
      {"device name", TEXT("NUL"), "new", false, L"", ""},
  };
  for (const FWriteCase& c : Writes) {
    EXPECT_EQ(Files.WriteFile(c.Path, c.Bytes).IsOk(), c.bWritten) << c.name;
    // The device case has no file below the root to compare, so its Check is empty.
    if (!c.Check.empty()) {
      EXPECT_EQ(Read(c.Check), c.After) << c.name;
    }
  }
}

TEST_F(WindowsPlatformTest, FailuresNameThePathAndTheSystemsReason) {
  MakeFolder(L"folder.uc");
  std::string Bytes;
  const FStatus Folder = Files.ReadFile(TEXT("folder.uc"), Bytes);
  // The message is the path as the caller gave it, then ": " and the reason.
  EXPECT_TRUE(Folder.Message().Exact(u"folder.uc: Is a directory")) << Folder.Message();
  const FStatus Missing = Files.ReadFile(TEXT("missing.uc"), Bytes);
  EXPECT_TRUE(!Missing && Missing.Path().Exact(u"missing.uc") && !Missing.Reason().IsEmpty()) << Missing.Message();
  // System message texts normally end with a line break, which would split a one-line report.
  EXPECT_EQ(Missing.Reason().InStr(u"\n"), -1) << "no line end: " << Missing.Message();
  EXPECT_TRUE(Files.WriteFile(TEXT("folder.uc"), "x").Reason().Exact(u"Is a directory"));
  EXPECT_TRUE(Files.Delete(TEXT("folder.uc")).Reason().Exact(u"Is a directory"));
  // The words differ between Windows and Wine; the form does not.
  const FString Reason = appWindowsReason(ERROR_FILE_NOT_FOUND);
  // The emptiness test stands first because the index Len() - 1 below needs at least one
  // character.
  EXPECT_TRUE(!Reason.IsEmpty() && Reason.InStr(u"\r") == -1 && Reason.InStr(u"\n") == -1 &&
              Reason[Reason.Len() - 1] != u'.')
      << Reason;
}

TEST_F(WindowsPlatformTest, ResolvesEverySpellingOfAPathToOne) {
  MakeFolder(L"Sub");
  Write(L"Sub\\File.uc", "x");
  const FString Resolved = Files.ResolvePath(TEXT("Sub/File.uc"));
  EXPECT_EQ(Resolved.InStr(u"\\"), -1) << "\"/\" between the names: " << Resolved;
  // The folder x in the second spelling does not exist, so "x/.." has to cancel out without a look
  // at the disk.
  const FString Spellings[] = {
      TEXT("sub\\FILE.UC"), TEXT("./Sub//x/../File.uc"), RootText() + TEXT("\\Sub\\File.uc"),
      DoubledRoot() + TEXT("//Sub//File.uc"),
  };
  for (const FString& Spelling : Spellings)
    EXPECT_TRUE(Files.ResolvePath(Spelling).Exact(Resolved.Raw())) << Spelling << " -> " << Files.ResolvePath(Spelling);
  // "File.uc" has 7 characters, so cutting 7 leaves the folder with its closing "/". The name that
  // is not on disk is expected in capitals, as "MISSING.UC", and the absent "new" is cancelled by
  // the "..".
  EXPECT_TRUE(Files.ResolvePath(TEXT("Sub/new/../Missing.uc")).Exact(Resolved.Left(Resolved.Len() - 7).Raw() + u"MISSING.UC"))
      << "the missing rest is appended: " << Files.ResolvePath(TEXT("Sub/new/../Missing.uc"));
}

TEST_F(WindowsPlatformTest, RenamesDeletesAndMakesFolders) {
  Write(L"from.uc", "new");
  Write(L"to.uc", "old");
  EXPECT_TRUE(Files.Rename(TEXT("from.uc"), TEXT("to.uc"))) << "rename over an existing file";
  EXPECT_EQ(Read(L"to.uc"), "new") << "rename over an existing file";
  EXPECT_FALSE(Exists(L"from.uc")) << "rename over an existing file";
  EXPECT_FALSE(Files.Rename(TEXT("gone.uc"), TEXT("to.uc"))) << "rename of a missing file";
  // A rename without a source must not have removed or emptied the target beforehand.
  EXPECT_EQ(Read(L"to.uc"), "new") << "rename of a missing file";

  Write(L"locked.uc", "x");
  SetReadOnly(L"locked.uc");
  MakeFolder(L"folder.uc");
  struct FDeleteCase {
    const char* name;
    FString Path;
    bool bResult;
    std::wstring Check;
    bool bExistsAfter;
  };
  // Delete counts an absent file as success, since the wanted state already holds. A folder is
  // refused and must still be there afterwards.
  const FDeleteCase Deletes[] = {
      {"read-only file", TEXT("locked.uc"), true, L"locked.uc", false},
      {"missing file", TEXT("missing.uc"), true, L"missing.uc", false},
      {"missing folder on the way", TEXT("nowhere/missing.uc"), true, L"nowhere", false},
      {"folder stays", TEXT("folder.uc"), false, L"folder.uc", true},
  };
  for (const FDeleteCase& c : Deletes) {
    EXPECT_EQ(Files.Delete(c.Path).IsOk(), c.bResult) << c.name;
    EXPECT_EQ(Exists(c.Check), c.bExistsAfter) << c.name;
  }

  Write(L"file.uc", "x");
  struct FFolderCase {
    const char* name;
    FString Path;
    bool bResult;
  };
  // The order matters: the first case creates "made", which the second then finds in place.
  const FFolderCase Folders[] = {
      {"nested, both separators, doubled ones", TEXT("made/a\\b//c/"), true},
      {"existing folder", TEXT("made"), true},
      {"absolute, joined with doubled separators", DoubledRoot() + TEXT("//abs//x"), true},
      {"a file in the way", TEXT("file.uc/sub"), false},
  };
  for (const FFolderCase& c : Folders) {
    EXPECT_EQ(Files.MakeDirectory(c.Path).IsOk(), c.bResult) << c.name;
    // IsDirectory gets the same spelling as MakeDirectory, so doubled and trailing separators are
    // tested in both.
    EXPECT_EQ(Files.IsDirectory(c.Path), c.bResult) << c.name;
  }
}

TEST_F(WindowsPlatformTest, AnswersQuestionsAboutFilesAndFolders) {
  MakeFolder(L"P");
  MakeFolder(L"P\\classes");
  MakeFolder(L"Q");
  Write(L"P\\A.uc", "x");
  Write(L"P\\Locked.uc", "x");
  SetReadOnly(L"P\\Locked.uc");
  struct FCase {
    const char* name;
    FString Path;
    bool bFolder, bFile, bReadOnly;
  };
  const FCase Cases[] = {
      {"file", TEXT("P/A.uc"), false, true, false},
      {"file in other letter case", TEXT("p\\a.UC"), false, true, false},
      {"read-only file", TEXT("P//Locked.uc"), false, true, true},
      {"folder with a trailing separator", TEXT("P/classes/"), true, false, false},
      {"missing", TEXT("P/none.uc"), false, false, false},
  };
  // All three questions are put to each path, so a folder must also deny being a file, and a
  // missing path answers false three times.
  for (const FCase& c : Cases) {
    EXPECT_EQ(Files.IsDirectory(c.Path), c.bFolder) << c.name;
    EXPECT_EQ(Files.FileExists(c.Path), c.bFile) << c.name;
    EXPECT_EQ(Files.IsReadOnly(c.Path), c.bReadOnly) << c.name;
  }

  struct FSameCase {
    const char* name;
    FString A, B;
    bool bSame;
  };
  // Equal text is not enough: the last two cases pass the same path twice and still expect false,
  // because no folder stands there.
  const FSameCase Same[] = {
      {"letter case", TEXT("P//classes//"), TEXT("p/Classes"), true},
      {"dot and dot-dot segments", TEXT("P/classes"), TEXT("Q\\..\\P\\.\\classes\\"), true},
      {"drive letter against a relative path", RootText() + TEXT("\\P"), TEXT("P"), true},
      {"two folders", TEXT("P"), TEXT("Q"), false},
      {"a file is no folder", TEXT("P/A.uc"), TEXT("P/A.uc"), false},
      {"missing folder", TEXT("P/none"), TEXT("P/none"), false},
  };
  for (const FSameCase& c : Same) EXPECT_EQ(Files.SameDirectory(c.A, c.B), c.bSame) << c.name;
}

TEST_F(WindowsPlatformTest, SavesTextOverTheTargetInOneStep) {
  FString Text;
  Write(L"A.uc", "old");
  // Neither "out" nor "out/sub" exists yet. The save creates them, whereas WriteFile alone fails
  // on a missing folder.
  ASSERT_TRUE(appSaveStringToFile(TEXT("new\r\ntext"), TEXT("out//sub//A.uc"))) << "into missing folders";
  EXPECT_EQ(Read(L"out\\sub\\A.uc"), "new\r\ntext") << "into missing folders";
  ASSERT_TRUE(appSaveStringToFile(TEXT("replaced"), TEXT("A.uc"))) << "over an existing file";
  EXPECT_EQ(Read(L"A.uc"), "replaced") << "over an existing file";
  EXPECT_EQ(Show(Files.FindFiles(TEXT("*.vellicor-tmp"))), "") << "no temporary file left";
  EXPECT_EQ(Show(Files.FindFiles(TEXT("out/sub/*.vellicor-tmp"))), "") << "no temporary file left";
  SetReadOnly(L"A.uc");
  EXPECT_FALSE(appSaveStringToFile(TEXT("refused"), TEXT("A.uc"))) << "read-only target";
  EXPECT_EQ(Read(L"A.uc"), "replaced") << "read-only target";
  // The target that has just refused new text reports Unchanged for the text it already holds, so
  // equal content is no failure even when the file is read-only.
  EXPECT_EQ(appSaveTextFile(TEXT("replaced"), TEXT("A.uc")), ESaveOutcome::Unchanged) << "read-only, same text";
  ASSERT_TRUE(appLoadFileToString(Text, TEXT("out/sub/A.uc"))) << "load back";
  EXPECT_TRUE(Text.Exact(u"new\r\ntext")) << "load back";
}

TEST_F(WindowsPlatformTest, WritesNewFilesExclusively) {
  Write(L"taken.uc", "old");
  Write(L"locked.uc", "old");
  SetReadOnly(L"locked.uc");
  MakeFolder(L"folder.uc");
  struct FCase {
    const char* name;
    FString Path;
    bool bCreated;
    std::wstring Check;
    std::string After;
  };
  // "old" shows that a refused call did not empty the file first. For the folder, "<missing>"
  // means only that Read cannot read a folder, not that it is gone.
  const FCase Cases[] = {
      {"a free name", TEXT("fresh.uc"), true, L"fresh.uc", "new"},
      {"a file of that name", TEXT("taken.uc"), false, L"taken.uc", "old"},
      {"a read-only file of that name", TEXT("locked.uc"), false, L"locked.uc", "old"},
      {"a folder", TEXT("folder.uc"), false, L"folder.uc", "<missing>"},
      {"a missing folder", TEXT("nowhere/x.uc"), false, L"nowhere\\x.uc", "<missing>"},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(Files.WriteNewFile(c.Path, "new").IsOk(), c.bCreated) << c.name;
    EXPECT_EQ(Read(c.Check), c.After) << c.name;
  }
}

// Closes the handle it is given a little later, while a rename retries.
DWORD WINAPI CloseSoon(LPVOID Handle) {
  // The delay must be long enough for the rename to meet the open handle and shorter than the time
  // it goes on retrying.
  Sleep(300);
  // A handle belongs to the process, so this thread may close one that the test's thread opened.
  CloseHandle(static_cast<HANDLE>(Handle));
  return 0;
}

TEST_F(WindowsPlatformTest, RenameWaitsForATargetHeldOpenThenGivesUp) {
  Write(L"held.uc", "old");
  Write(L"new1.uc", "new");
  Write(L"new2.uc", "new");
  // Open without FILE_SHARE_DELETE, as an editor may: the target cannot be
  // replaced while the handle is open.
  HANDLE Held = CreateFileW((Root + L"\\held.uc").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(Held, INVALID_HANDLE_VALUE);
  // Nothing releases Held during this call, so the rename has to use up its retries. The second
  // attempt has its own source, new2.uc.
  EXPECT_FALSE(Files.Rename(TEXT("new1.uc"), TEXT("held.uc"))) << "held for longer than the retries";
  EXPECT_EQ(Read(L"new1.uc"), "new") << "the source stays";
  // Released while the rename is retrying: it then goes through.
  HANDLE Release = CreateThread(nullptr, 0, CloseSoon, Held, 0, nullptr);
  // From here on the thread owns Held and closes it; the test must not close it again.
  ASSERT_NE(Release, nullptr);
  EXPECT_TRUE(Files.Rename(TEXT("new2.uc"), TEXT("held.uc"))) << "released during the retries";
  // Waits until CloseSoon has finished. The CloseHandle that follows frees the thread's handle,
  // not Held.
  WaitForSingleObject(Release, INFINITE);
  CloseHandle(Release);
  EXPECT_EQ(Read(L"held.uc"), "new");
}

TEST_F(WindowsPlatformTest, PathsLongerThan260CharactersWork) {
  // A project folder deeper than the classic limit, given relative to the
  // working folder and absolute.
  std::string Deep;
  // Each level, such as "folder-100/", adds 11 characters, so 24 levels make 264 and pass the
  // limit even without the root.
  for (int Level = 0; Level < 24; ++Level) Deep += "folder-" + std::to_string(100 + Level) + "/";
  const FString Relative = FString::FromBytes(Deep);
  const FString Absolute = DoubledRoot() + TEXT("//") + Relative;
  ASSERT_GT(Root.size() + Deep.size(), 260u);
  // Both spellings name the same folder. The first round deletes its file but leaves the folders,
  // so the second saves into existing ones.
  for (const FString& Folder : {Relative, Absolute}) {
    const FString Target = Folder + TEXT("classes/A.uc");
    ASSERT_TRUE(appSaveStringToFile(TEXT("deep"), Target)) << Folder;
    std::string Bytes;
    EXPECT_TRUE(Files.ReadFile(Target, Bytes) && Bytes == "deep") << Folder;
    EXPECT_EQ(appSaveTextFile(TEXT("deep"), Target), ESaveOutcome::Unchanged) << Folder;
    // A bare "*" must list neither "." and ".." nor a leftover temporary file.
    EXPECT_EQ(Show(Files.FindFiles(Folder + TEXT("classes/*"))), "[A.uc]") << Folder;
    EXPECT_TRUE(Files.IsDirectory(Folder + TEXT("classes"))) << Folder;
    EXPECT_TRUE(Files.FileExists(Target)) << Folder;
    EXPECT_TRUE(Files.Delete(Target)) << Folder;
    EXPECT_FALSE(Files.FileExists(Target)) << Folder;
  }
}

TEST_F(WindowsPlatformTest, LaunchesProgramsWithTheirWordsAndStatus) {
  const char* Fake = std::getenv("VELLICOR_E2E_FAKE_UCC");
  if (!Fake) GTEST_SKIP() << "VELLICOR_E2E_FAKE_UCC names no Windows stand-in for ucc.exe";
  const std::wstring FakePath = ToWideText(FString::FromBytes(Fake));
  MakeFolder(L"bin");
  MakeFolder(L"elsewhere");
  ASSERT_TRUE(CopyFileW(FakePath.c_str(), (Root + L"\\ucc.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(FakePath.c_str(), (Root + L"\\bin\\fake.exe").c_str(), FALSE));
  wchar_t OldPath[32768];
  // OldLength is 0 when PATH is not set. Building the strings from buffer and length then gives an
  // empty text instead of reading an unfilled buffer.
  const DWORD OldLength = GetEnvironmentVariableW(L"PATH", OldPath, 32768);
  SetEnvironmentVariableW(L"PATH", (Root + L"\\bin;" + std::wstring(OldPath, OldLength)).c_str());
  FRealLauncher Launcher;
  struct FCase {
    const char* name;
    std::wstring Folder;  // working folder, below the root
    FString Program, Params;
    std::string Status;   // for status.txt
    int Expected;
    std::string Launched;  // launched.txt in the working folder
  };
  const FCase Cases[] = {
      {"working folder", L"", TEXT("ucc.exe"), TEXT(" make -silent"), "", 0, "make -silent\n"},
      {"status passed back", L"", TEXT("ucc.exe"), TEXT("make"), "3", 3, "make\n"},
      {"quotes and backslashes reach the program as written", L"", TEXT("ucc.exe"),
       TEXT("a\"b c\\ d\\\\\" ini=..\\P\\make.ini"), "", 0, "a\"b c\\ d\\\\\" ini=..\\P\\make.ini\n"},
      {"on PATH, \".exe\" added", L"elsewhere", TEXT("fake"), TEXT("x"), "", 0, "x\n"},
  };
  for (const FCase& c : Cases) {
    const std::wstring Here = c.Folder.empty() ? Root : Root + L"\\" + c.Folder;
    SetCurrentDirectoryW(Here.c_str());
    const std::wstring Relative = c.Folder.empty() ? L"" : c.Folder + L"\\";
    // Three cases share Root, so the files of the case before must go. Otherwise the "3" in
    // status.txt would also decide the result of the third case.
    DeleteFileW((Here + L"\\launched.txt").c_str());
    DeleteFileW((Here + L"\\status.txt").c_str());
    // Write and Read take paths below Root, not below the current working folder, hence the
    // Relative prefix.
    if (!c.Status.empty()) Write(Relative + L"status.txt", c.Status);
    FString Error;
    EXPECT_EQ(Launcher.Launch(c.Program, c.Params, Error), c.Expected) << c.name << ": " << Error;
    // Finding launched.txt here shows both the words that arrived and the folder the program ran
    // in.
    EXPECT_EQ(Read(Relative + L"launched.txt"), c.Launched) << c.name;
  }
  SetCurrentDirectoryW(Root.c_str());
  FString Error;
  // A program that cannot be found gives -1 and a text in Error, apart from the statuses passed
  // back above.
  EXPECT_EQ(Launcher.Launch(TEXT("no-such-program.exe"), TEXT("make"), Error), -1) << "missing program";
  EXPECT_TRUE(Error.Exact(u"no-such-program.exe: program not found")) << "missing program: " << Error;
  // The environment is shared by the whole process, so later tests would otherwise search a folder
  // that TearDown has removed.
  SetEnvironmentVariableW(L"PATH", std::wstring(OldPath, OldLength).c_str());
}

}  // namespace
