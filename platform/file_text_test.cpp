// Text load and save: byte-order marks, encodings and the atomic save.
#include "platform/file_text.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <string>

#include "fakes/file_manager_memory.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"
#include "platform/process_id.h"
#include "platform/temp_folder_support.h"

namespace {

typedef FMemoryFileManager::EOp EOp;

// The size is passed because a string built from a bare char pointer ends at the first NUL:
// "a\0\xe9\xff" would become one byte instead of four. Size counts the bytes without the literal's
// own terminator.
std::string B(const char* Bytes, size_t Size) { return std::string(Bytes, Size); }

// Each row is checked in both directions: the bytes must decode to the text and form, and encoding
// that text in the reported form must give the same bytes back. A wrong form therefore shows up
// even where the text happens to be right.
TEST(FileTextTest, DecodesEachFormAndSetsTheMarkAside) {
  struct FCase {
    const char* name;
    std::string Bytes;
    ETextEncoding Encoding;
    std::u16string Text;
  };
  // Literals are split after an escape such as "\xbf" "caf" because a hex escape takes as many hex
  // digits as follow it, and c, a and f are hex digits. The UTF-16 rows hold U+20AC as AC 20 in LE
  // and 20 AC in BE. A mark counts only with an even total size: FF FE and "abc" make five bytes,
  // so the mark becomes two ordinary characters.
  const FCase Cases[] = {
      {"plain", "ab\r\n", ETextEncoding::Bytes, u"ab\r\n"},
      {"empty", "", ETextEncoding::Bytes, u""},
      {"8-bit with NUL and high bytes", B("a\0\xe9\xff", 4), ETextEncoding::Bytes, std::u16string(u"a\0\u00e9\u00ff", 4)},
      {"UTF-8 mark, bytes one by one", "\xef\xbb\xbf" "caf\xc3\xa9", ETextEncoding::Utf8Bom, u"caf\u00c3\u00a9"},
      {"UTF-8 mark alone", "\xef\xbb\xbf", ETextEncoding::Utf8Bom, u""},
      {"UTF-16 LE", B("\xff\xfe" "a\0\xac\x20", 6), ETextEncoding::Utf16LE, u"a\u20ac"},
      {"UTF-16 BE", B("\xfe\xff\0a\x20\xac", 6), ETextEncoding::Utf16BE, u"a\u20ac"},
      {"UTF-16 LE mark alone", "\xff\xfe", ETextEncoding::Utf16LE, u""},
      {"UTF-16 LE with NUL unit", B("\xff\xfe\0\0", 4), ETextEncoding::Utf16LE, std::u16string(1, u'\0')},
      {"odd size behind LE mark is 8-bit", "\xff\xfe" "abc", ETextEncoding::Bytes, u"\u00ff\u00fe" u"abc"},
      {"odd size behind BE mark is 8-bit", "\xfe\xff" "a", ETextEncoding::Bytes, u"\u00fe\u00ff" u"a"},
      {"half a mark", "\xff", ETextEncoding::Bytes, u"\u00ff"},
      {"partial UTF-8 mark", "\xef\xbb", ETextEncoding::Bytes, u"\u00ef\u00bb"},
  };
  for (const FCase& c : Cases) {
    FTextForm Form;
    Form.Encoding = ETextEncoding::Utf16BE;  // must be overwritten
    const FString Text = DecodeText(c.Bytes, Form);
    EXPECT_EQ(Text.Raw(), c.Text) << c.name;
    EXPECT_EQ(Form.Encoding, c.Encoding) << c.name;
    // Unchanged text goes back byte for byte.
    EXPECT_EQ(EncodeText(Text, Form), c.Bytes) << c.name;
  }
}

// Here Encoding is the form asked for, which the bytes need not end up in. An 8-bit form is given
// up when a character does not fit, or when the bare bytes would decode as something else.
TEST(FileTextTest, EightBitTextThatCannotStayEightBitGetsAMark) {
  struct FCase {
    const char* name;
    std::u16string Text;
    ETextEncoding Encoding;
    std::string Bytes;
  };
  // Four characters FF FE a b written bare would be four bytes, read back as the single UTF-16
  // unit 0x6261. They are written as a mark and four units instead, 2 + 4 * 2 = 10 bytes. With
  // three characters the size is odd, no mark is recognized and the bare bytes are right. Text
  // starting EF BB BF would lose those three characters on reading, so a second mark goes in front
  // to be set aside in their place.
  const FCase Cases[] = {
      {"wide character in 8-bit text", u"a\u20ac", ETextEncoding::Bytes, B("\xff\xfe" "a\0\xac\x20", 6)},
      {"wide character in UTF-8-marked text", u"\u20ac", ETextEncoding::Utf8Bom, B("\xff\xfe\xac\x20", 4)},
      {"8-bit text stays 8-bit", u"a\u00ff", ETextEncoding::Bytes, "a\xff"},
      {"UTF-8-marked text keeps its mark", u"a", ETextEncoding::Utf8Bom, "\xef\xbb\xbf" "a"},
      {"UTF-16 BE stays BE", u"\u20ac", ETextEncoding::Utf16BE, B("\xfe\xff\x20\xac", 4)},
      // A changed 8-bit text that starts like a mark would read back as
      // something else if written bare.
      {"even text starting like a LE mark", u"\u00ff\u00fe" u"ab", ETextEncoding::Bytes,
       B("\xff\xfe\xff\0\xfe\0a\0b\0", 10)},
      {"odd text starting like a LE mark stays bare", u"\u00ff\u00fe" u"a", ETextEncoding::Bytes, "\xff\xfe" "a"},
      {"text starting like a UTF-8 mark", u"\u00ef\u00bb\u00bf" u"x", ETextEncoding::Bytes,
       "\xef\xbb\xbf\xef\xbb\xbf" "x"},
  };
  for (const FCase& c : Cases) {
    FTextForm Form;
    Form.Encoding = c.Encoding;
    const std::string Bytes = EncodeText(FString(c.Text), Form);
    EXPECT_EQ(Bytes, c.Bytes) << c.name;
    // A form of its own, which is not compared with c.Encoding: the first row asks for Bytes and
    // reads back as Utf16LE. Only the text has to survive.
    FTextForm Again;
    EXPECT_EQ(DecodeText(Bytes, Again).Raw(), c.Text) << c.name << ": reads back as itself";
  }
}

// Gives each test an empty file system in memory that also serves as GFileManager, so the calls
// with and without a manager reach the same files. Platform is declared last because it takes the
// addresses of the other two; members are destroyed in reverse order, so it goes before the log
// and files it points to.
class FileTextMemoryTest : public ::testing::Test {
 protected:
  FMemoryLog Log;
  FMemoryFileManager Files;
  FScopedPlatform Platform{&Log, &Files};
};

// The failing rows start from a preset text and form and expect exactly those back, which shows
// that a failed load writes to neither output.
TEST_F(FileTextMemoryTest, LoadGivesTextAndFormOrLeavesBothUntouched) {
  Files.AddFile(TEXT("p/Wide.uc"), B("\xff\xfe" "x\0", 4));
  Files.AddDirectory(TEXT("p/Folder.uc"));
  struct FCase {
    const char* name;
    const TCHAR* Path;
    const TCHAR* Failure;  // the status's message; empty: loaded
    std::u16string Text;
    ETextEncoding Encoding;
  };
  // The doubled slash in "p//Wide.uc" has to reach the file added as "p/Wide.uc". The failure
  // texts are whole messages, path and reason, not just the reason.
  const FCase Cases[] = {
      {"UTF-16 file", u"p//Wide.uc", u"", u"x", ETextEncoding::Utf16LE},
      {"missing file", u"p/Missing.uc", u"p/Missing.uc: No such file or directory", u"<preset>", ETextEncoding::Utf8Bom},
      {"folder", u"p/Folder.uc", u"p/Folder.uc: Is a directory", u"<preset>", ETextEncoding::Utf8Bom},
  };
  for (const FCase& c : Cases) {
    // Set anew for each row, then passed through both loads below. In the successful row the
    // second load finds "x" there already, so a load that appended would give "xx".
    FString Text(TEXT("<preset>"));
    FTextForm Form;
    Form.Encoding = ETextEncoding::Utf8Bom;
    // Through the manager it is given; GFileManager is the same one here.
    const FStatus Status = appLoadFileToString(Files, Text, c.Path, &Form);
    EXPECT_TRUE(Status.Message().Exact(c.Failure)) << c.name << ": " << Status.Message();
    // An empty Failure has NUL as its first character, so !*c.Failure is true for exactly the row
    // that should load.
    EXPECT_EQ(appLoadFileToString(Text, c.Path, &Form).IsOk(), !*c.Failure) << c.name;
    EXPECT_EQ(Text.Raw(), c.Text) << c.name;
    EXPECT_EQ(Form.Encoding, c.Encoding) << c.name;
  }
}

// Covers a target that exists and one whose folders are missing. The manager's record of writes
// shows how the bytes got there: it holds the names written to, and those are temporary names, so
// the targets can only have been filled by a rename.
TEST_F(FileTextMemoryTest, SaveMakesFoldersAndReplacesThroughATemporaryFile) {
  Files.AddFile(TEXT("p/classes/A.uc"), "old");
  FTextForm Wide;
  Wide.Encoding = ETextEncoding::Utf16LE;
  EXPECT_TRUE(appSaveStringToFile(FString(TEXT("new")), TEXT("p/classes/A.uc"), &Wide)) << "replace";
  EXPECT_TRUE(appSaveStringToFile(FString(TEXT("x")), TEXT("p/deep/er/B.uc"))) << "into missing folders";
  std::string Bytes;
  // Two bytes of mark and three units of two bytes each make the 8 bytes expected. The old file
  // was 8-bit, so the form comes from the caller and not from what was on disk.
  EXPECT_TRUE(Files.GetFile(TEXT("p/classes/A.uc"), Bytes) && Bytes == B("\xff\xfen\0e\0w\0", 8)) << "saved in its form";
  EXPECT_TRUE(Files.GetFile(TEXT("p/deep/er/B.uc"), Bytes) && Bytes == "x") << "8-bit by default";
  EXPECT_EQ(Files.Writes.size(), 2u) << "one write each";
  for (const FString& Written : Files.Writes) EXPECT_TRUE(Written.Raw().find(u".vellicor-tmp") != std::u16string::npos) << Written;
  EXPECT_TRUE(Files.FindFiles(TEXT("p/classes/*.vellicor-tmp")).empty()) << "no temporary file left";
}

// Where the manager can make a file appear whole, a new file is made so, in
// one step without a temporary name; a file that is there is still replaced
// through a temporary file, and a folder in the file's place is refused as
// before.
TEST_F(FileTextMemoryTest, ANewFileAppearsWholeWhereTheManagerCanDoThat) {
  // With this flag on, the manager offers creation in one step. The saves below give no hint that
  // a file is likely new, and the missing one is still expected to be made directly.
  Files.bCreatesWholeFiles = true;
  Files.AddFile(TEXT("p/classes/A.uc"), "old");
  Files.AddDirectory(TEXT("p/classes/D.uc"));
  EXPECT_TRUE(appSaveStringToFile(FString(TEXT("new")), TEXT("p/classes/A.uc"))) << "replace";
  EXPECT_TRUE(appSaveStringToFile(FString(TEXT("x")), TEXT("p/deep/B.uc"))) << "a new file in a new folder";
  const FSaveResult Folder = appSaveTextFile(Files, FString(TEXT("y")), TEXT("p/classes/D.uc"), nullptr);
  EXPECT_EQ(Folder.Outcome, ESaveOutcome::NotSaved);
  EXPECT_TRUE(Folder.Status.Reason().Exact(u"Is a directory")) << Folder.Status.Message();
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("p/deep/B.uc"), Bytes) && Bytes == "x");
  // An ASSERT rather than an EXPECT, since the next lines index both entries and would read past
  // the end of a shorter list. The order follows the saves: the replaced file first, then the new
  // one; the refused folder adds no entry.
  ASSERT_EQ(Files.Writes.size(), 2u) << "one write each";
  EXPECT_TRUE(Files.Writes[0].Raw().find(u".vellicor-tmp") != std::u16string::npos) << Files.Writes[0];
  EXPECT_TRUE(Files.Writes[1].Exact(u"p/deep/B.uc")) << Files.Writes[1];
  EXPECT_TRUE(Files.FindFiles(TEXT("p/classes/*.vellicor-tmp")).empty()) << "no temporary file left";
}

// Each row breaks the save at another stage and expects the same result: NotSaved, the old content
// in place, no temporary file, and a message made of the target's path and the reason.
TEST_F(FileTextMemoryTest, FailedSaveLeavesTheTargetAndNoTemporaryFileAndSaysWhy) {
  enum ETarget { OldFile, ReadOnlyFile, Folder, InReadOnlyFolder, BelowAFile };
  struct FCase {
    const char* name;
    ETarget Target;
    EOp FailingOp;  // Query: no fault injected
    const TCHAR* Path;
    const TCHAR* Reason;
  };
  // The MakeDirectory row fails although "out" is there: the save is not told that the folder
  // exists, so it asks for it to be made. In the Read row the target cannot be compared with the
  // new bytes, and it is refused rather than overwritten blindly.
  const FCase Cases[] = {
      {"rename fails", OldFile, EOp::Rename, u"out/A.uc", u"Input/output error"},
      {"write fails", OldFile, EOp::Write, u"out/A.uc", u"Input/output error"},
      {"making the folder fails", OldFile, EOp::MakeDirectory, u"out/A.uc", u"Input/output error"},
      {"unreadable target refused", OldFile, EOp::Read, u"out/A.uc", u"Input/output error"},
      {"read-only target refused", ReadOnlyFile, EOp::Query, u"out/A.uc", u"Permission denied"},
      {"folder target refused", Folder, EOp::Query, u"out/A.uc", u"Is a directory"},
      {"read-only folder", InReadOnlyFolder, EOp::Query, u"out/A.uc", u"Permission denied"},
      {"a file where a folder should be", BelowAFile, EOp::Query, u"out/A.uc/sub/B.uc", u"Not a directory"},
  };
  for (const FCase& c : Cases) {
    // A disk of its own for each row, so that neither faults nor files carry over. It is
    // deliberately not the fixture's Files, whose empty records at the end of the loop prove that
    // the save used the manager it was handed.
    FMemoryFileManager Disk;
    switch (c.Target) {
      case Folder:
        Disk.AddDirectory(TEXT("out/A.uc"));
        break;
      case InReadOnlyFolder:
        Disk.AddDirectory(TEXT("out"), true);
        break;
      // Covers the three targets that start with a plain file at out/A.uc. For BelowAFile that
      // file is the obstacle: the path saved to is out/A.uc/sub/B.uc, which needs it to be a
      // folder.
      default:
        Disk.AddFile(TEXT("out/A.uc"), "old", c.Target == ReadOnlyFile);
        break;
    }
    // The hook returns true to make an operation fail, and it hits each operation of that kind,
    // not just the first. It captures the row by reference, which holds because Disk does not
    // outlive the loop body.
    if (c.FailingOp != EOp::Query) Disk.Fault = [&](EOp Op, const FString&) { return Op == c.FailingOp; };
    const FSaveResult Saved = appSaveTextFile(Disk, FString(TEXT("new text")), c.Path);
    EXPECT_EQ(Saved.Outcome, ESaveOutcome::NotSaved) << c.name;
    // Comparing the whole message also rules out the temporary name: a failed write or rename
    // concerns that file, yet the path reported has to be the target's.
    EXPECT_TRUE(Saved.Status.Message().Exact(FString(c.Path) + TEXT(": ") + c.Reason))
        << c.name << ": " << Saved.Status.Message();
    std::string Bytes;
    // In the two rows left out there is no file at out/A.uc to compare: one has a folder there,
    // the other only an empty read-only folder "out".
    if (c.Target != Folder && c.Target != InReadOnlyFolder) {
      EXPECT_TRUE(Disk.GetFile(TEXT("out/A.uc"), Bytes) && Bytes == "old") << c.name;
    }
    EXPECT_TRUE(Disk.IsDirectory(TEXT("out/A.uc")) == (c.Target == Folder)) << c.name;
    EXPECT_TRUE(Disk.FindFiles(TEXT("out/*.vellicor-tmp")).empty()) << c.name << ": temporary file left";
    EXPECT_TRUE(Disk.Renames.empty()) << c.name;
    // GFileManager is not the manager the save was given.
    EXPECT_TRUE(Files.Reads.empty() && Files.Writes.empty()) << c.name;
  }
}

// The two saves are the same call and depend on their order: the first finds no file and writes,
// the second finds its own bytes and leaves them.
TEST_F(FileTextMemoryTest, ASuccessfulSaveReportsNoFailure) {
  FSaveResult Saved = appSaveTextFile(Files, FString(TEXT("x")), TEXT("out/A.uc"));
  EXPECT_TRUE(Saved.Outcome == ESaveOutcome::Written && Saved.Status.IsOk()) << Saved.Status.Message();
  Saved = appSaveTextFile(Files, FString(TEXT("x")), TEXT("out/A.uc"));
  EXPECT_TRUE(Saved.Outcome == ESaveOutcome::Unchanged && Saved.Status.IsOk()) << Saved.Status.Message();
}

// The comparison is between the bytes on disk and the bytes the save would write, not between
// texts. A file that decodes to the same text in another form, such as "ab" in UTF-16 when 8-bit
// is asked for, is therefore written again.
TEST_F(FileTextMemoryTest, SaveLeavesATargetThatHoldsItsBytesAlready) {
  struct FCase {
    const char* name;
    std::string OnDisk;
    std::u16string Text;
    ETextEncoding Encoding;
    bool bWritten;
  };
  const std::string Long(10000, 'x');
  const std::u16string LongText(10000, u'x');
  // Some rows target shortcuts in comparing. U+20AC cut to its low byte is AC, so "a\xac" would
  // match if only low bytes were looked at; the 10000-character row differs at index 9999 alone,
  // so a check of the start or the length is not enough. Where 8-bit text has to become UTF-16 LE,
  // the file holding that UTF-16 form counts as unchanged.
  const FCase Cases[] = {
      {"same 8-bit bytes", "ab\r\n", u"ab\r\n", ETextEncoding::Bytes, false},
      {"empty text, empty file", "", u"", ETextEncoding::Bytes, false},
      {"high bytes", "\xe9\xff", u"\u00e9\u00ff", ETextEncoding::Bytes, false},
      {"one byte differs", "ab\r\n", u"ac\r\n", ETextEncoding::Bytes, true},
      {"file longer", "ab\r\nx", u"ab\r\n", ETextEncoding::Bytes, true},
      {"file shorter", "ab", u"ab\r\n", ETextEncoding::Bytes, true},
      {"long text, same", Long, LongText, ETextEncoding::Bytes, false},
      {"long text, last unit differs", Long, LongText.substr(0, 9999) + u"y", ETextEncoding::Bytes, true},
      {"low bytes of a wide character are not its form", "a\xac", u"a\u20ac", ETextEncoding::Bytes, true},
      {"wide character in 8-bit text, its UTF-16 file", B("\xff\xfe" "a\0\xac\x20", 6), u"a\u20ac",
       ETextEncoding::Bytes, false},
      {"UTF-16 file of text that fits in bytes", B("\xff\xfe" "a\0b\0", 6), u"ab", ETextEncoding::Bytes, true},
      {"UTF-16 LE", B("\xff\xfe" "a\0\xac\x20", 6), u"a\u20ac", ETextEncoding::Utf16LE, false},
      {"UTF-16 BE", B("\xfe\xff\0a\x20\xac", 6), u"a\u20ac", ETextEncoding::Utf16BE, false},
      {"other byte order", B("\xfe\xff\0a\x20\xac", 6), u"a\u20ac", ETextEncoding::Utf16LE, true},
      {"wide unit differs in its high byte", B("\xff\xfe" "a\0\xac\x21", 6), u"a\u20ac", ETextEncoding::Utf16LE,
       true},
      {"UTF-8 mark", "\xef\xbb\xbf" "a", u"a", ETextEncoding::Utf8Bom, false},
      {"UTF-8 mark missing", "a", u"a", ETextEncoding::Utf8Bom, true},
      {"text starting like a UTF-8 mark", "\xef\xbb\xbf\xef\xbb\xbf" "x", u"\u00ef\u00bb\u00bf" u"x",
       ETextEncoding::Bytes, false},
      {"bare bytes of text starting like a UTF-8 mark", "\xef\xbb\xbf" "x", u"\u00ef\u00bb\u00bf" u"x",
       ETextEncoding::Bytes, true},
      {"even text starting like a LE mark", B("\xff\xfe\xff\0\xfe\0a\0b\0", 10), u"\u00ff\u00fe" u"ab",
       ETextEncoding::Bytes, false},
      {"bare bytes of even text starting like a LE mark", "\xff\xfe" "ab", u"\u00ff\u00fe" u"ab",
       ETextEncoding::Bytes, true},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Disk;
    // appSaveStringToFile takes no manager and goes through GFileManager, so this row's disk has
    // to be installed over the fixture's. Declared after Disk, the scope ends before the disk is
    // destroyed.
    FScopedPlatform Scope(&Log, &Disk);
    Disk.AddFile(TEXT("out/A.uc"), c.OnDisk);
    // A leftover without a process number, and read-only. It has to be gone afterwards even in the
    // rows where nothing is written, so clearing leftovers cannot depend on the target needing a
    // write.
    Disk.AddFile(TEXT("out/A.uc.vellicor-tmp"), "stale", true);
    FTextForm Form;
    Form.Encoding = c.Encoding;
    const FString Text(c.Text);
    // True for Unchanged as well as Written, so it says nothing about which of the two happened;
    // the records of writes and renames below tell them apart.
    ASSERT_TRUE(appSaveStringToFile(Text, TEXT("out/A.uc"), &Form)) << c.name;
    std::string Bytes;
    EXPECT_TRUE(Disk.GetFile(TEXT("out/A.uc"), Bytes) && Bytes == EncodeText(Text, Form)) << c.name;
    EXPECT_EQ(!Disk.Writes.empty(), c.bWritten) << c.name << ": written";
    EXPECT_EQ(!Disk.Renames.empty(), c.bWritten) << c.name << ": renamed";
    EXPECT_FALSE(Disk.FileExists(TEXT("out/A.uc.vellicor-tmp"))) << c.name << ": temporary file left";
  }
}

// The case where there is no target yet. The read-only flag on the leftover must not stop its
// removal or make the save fail.
TEST_F(FileTextMemoryTest, SaveClearsALeftoverReadOnlyTemporaryFile) {
  Files.AddFile(TEXT("out/A.uc.vellicor-tmp"), "stale", true);
  EXPECT_TRUE(appSaveStringToFile(FString(TEXT("new")), TEXT("out/A.uc"))) << "save";
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/A.uc"), Bytes) && Bytes == "new") << "saved";
  EXPECT_FALSE(Files.FileExists(TEXT("out/A.uc.vellicor-tmp"))) << "temporary file gone";
}

// Writing and parsing the name have to agree, since the sweep decides by the parsed number whether
// a file's owner still runs.
TEST(FileTextTest, TemporaryNamesCarryTheirProcess) {
  EXPECT_EQ(appSaveTempName(TEXT("out/A.uc"), 4294967295ul, 7).ToUtf8(), "out/A.uc.4294967295-7.vellicor-tmp");
  struct FCase {
    const char* name;
    const char16_t* Name;
    bool bOwned;
    unsigned long Process;
  };
  // 4294967295 is the largest 32-bit value and is accepted; one more is refused, even where
  // unsigned long has 64 bits, instead of wrapping round to 0. The number needs a dot before it, a
  // dash and a count after it, and the suffix in lower case. In "A123-4" the digits belong to the
  // file's own name.
  const FCase Cases[] = {
      {"a name this version gives", u"A.uc.123-4.vellicor-tmp", true, 123},
      {"the largest process number", u"A.uc.4294967295-0.vellicor-tmp", true, 4294967295ul},
      {"suffix in other letter case", u"A.uc.12-3.VELLICOR-TMP", false, 0},
      {"the fixed name of an earlier version", u"A.uc.vellicor-tmp", false, 0},
      {"no count", u"A.uc.123-.vellicor-tmp", false, 0},
      {"no process", u"A.uc.-4.vellicor-tmp", false, 0},
      {"no dot before the process", u"A123-4.vellicor-tmp", false, 0},
      {"process number too large", u"A.uc.4294967296-1.vellicor-tmp", false, 0},
      {"no temporary file", u"A.uc", false, 0},
  };
  for (const FCase& c : Cases) {
    unsigned long Process = 0;
    EXPECT_EQ(appSaveTempOwner(FString(c.Name), Process), c.bOwned) << c.name;
    EXPECT_EQ(Process, c.Process) << c.name;
  }
}

// Each row saves twice. The second save of a row that wrote finds its own bytes and writes
// nothing, so ten saves leave just two writes: one for the missing file and one for the writable
// file with other bytes.
TEST_F(FileTextMemoryTest, EverySaveWritesATemporaryFileOfItsOwnAndTellsWhatItDid) {
  struct FCase {
    const char* name;
    const char* OnDisk;  // null for no file
    bool bReadOnly;
    ESaveOutcome Outcome;
    const char* After;
  };
  const FCase Cases[] = {
      {"no file yet", nullptr, false, ESaveOutcome::Written, "new"},
      {"file with other bytes", "old", false, ESaveOutcome::Written, "new"},
      {"file with these bytes", "new", false, ESaveOutcome::Unchanged, "new"},
      {"read-only file with these bytes", "new", true, ESaveOutcome::Unchanged, "new"},
      {"read-only file with other bytes", "old", true, ESaveOutcome::NotSaved, "old"},
  };
  for (const FCase& c : Cases) {
    // The row's name becomes the file name, which gives each row its own target in the shared
    // Files.
    const FString Target = FString(TEXT("out/")) + FString::FromUtf8(c.name) + TEXT(".uc");
    if (c.OnDisk) Files.AddFile(Target, c.OnDisk, c.bReadOnly);
    EXPECT_EQ(appSaveTextFile(FString(TEXT("new")), Target), c.Outcome) << c.name;
    EXPECT_EQ(appSaveStringToFile(FString(TEXT("new")), Target), c.Outcome != ESaveOutcome::NotSaved) << c.name;
    std::string Bytes;
    EXPECT_TRUE(Files.GetFile(Target, Bytes) && Bytes == c.After) << c.name << ": " << Bytes;
  }
  ASSERT_EQ(Files.Writes.size(), 2u) << "one write for each save that wrote";
  EXPECT_NE(Files.Writes[0].Raw(), Files.Writes[1].Raw()) << "two saves never share a temporary name";
  for (const FString& Written : Files.Writes) {
    unsigned long Process = 0;
    EXPECT_TRUE(appSaveTempOwner(Written, Process) && Process == appProcessId()) << Written;
  }
  EXPECT_TRUE(Files.FindFiles(TEXT("out/*.vellicor-tmp")).empty()) << "no temporary file left";
}

// The names to block are worked out from a real save because the count runs on through the
// process: tests that ran earlier have already moved it, so a fixed number would not do.
TEST_F(FileTextMemoryTest, SavePassesOverTemporaryNamesInUse) {
  ASSERT_TRUE(appSaveStringToFile(FString(TEXT("first")), TEXT("out/A.uc")));
  ASSERT_EQ(Files.Writes.size(), 1u);
  // The next names this process would choose are taken, as an earlier
  // process of the same number could have left them: the save takes the
  // first free one and leaves those files alone.
  const std::string First = Files.Writes[0].ToUtf8();
  // The suffix ".vellicor-tmp" has a dash of its own. Starting the backward search where the
  // suffix begins skips it and finds the dash before the count. For a name ending
  // "-7.vellicor-tmp" the substring is "7.vellicor-tmp", and stoul stops at the dot and gives 7.
  const size_t Dash = First.rfind('-', First.size() - std::string(".vellicor-tmp").size());
  const unsigned Count = static_cast<unsigned>(std::stoul(First.substr(Dash + 1)));
  for (unsigned K = 1; K <= 3; ++K)
    Files.AddFile(appSaveTempName(TEXT("out/B.uc"), appProcessId(), Count + K), "taken", K == 2);
  // A folder takes up a name just as a file does. With Count + 1 to Count + 3 held by files and
  // Count + 4 by this folder, the first free name is Count + 5.
  Files.AddDirectory(appSaveTempName(TEXT("out/B.uc"), appProcessId(), Count + 4));
  ASSERT_TRUE(appSaveStringToFile(FString(TEXT("second")), TEXT("out/B.uc")));
  ASSERT_EQ(Files.Writes.size(), 2u);
  EXPECT_EQ(Files.Writes[1].Raw(), appSaveTempName(TEXT("out/B.uc"), appProcessId(), Count + 5).Raw());
  std::string Bytes;
  EXPECT_TRUE(Files.GetFile(TEXT("out/B.uc"), Bytes) && Bytes == "second") << Bytes;
  // Three, not four: the search lists files, and the fourth blocked name is a folder. The save's
  // own temporary file was renamed away and is not among them.
  EXPECT_EQ(Files.FindFiles(TEXT("out/B.uc.*.vellicor-tmp")).size(), 3u) << "files of other processes untouched";
}

// Files under this process's own number go too, because the sweep is meant to run before the first
// save, when such a file can only come from an earlier process. A save in mid-run differs: it
// leaves files under its own number alone, as SavePassesOverTemporaryNamesInUse expects.
TEST_F(FileTextMemoryTest, LeftoversOfEndedRunsAreRemovedAndThoseOfBusyRunsKept) {
  const FString Mine = appSaveTempName(TEXT("out/A.uc"), appProcessId(), 99);
  // 2147483647 stands for a process that has ended; Linux hands out no process number above
  // 4194304, so none can be running under it there.
  const FString Ended = appSaveTempName(TEXT("out/A.uc"), 2147483647ul, 0);
  const FString Fixed = TEXT("out/B.uc.vellicor-tmp");
  Files.AddFile(Mine, "mine, from an earlier process of this number");
  Files.AddFile(Ended, "ended", true);
  Files.AddFile(Fixed, "earlier version");
  Files.AddFile(TEXT("out/A.uc"), "output");
  Files.AddFile(TEXT("out/notes.txt"), "other file");
  Files.AddFile(TEXT("out/sub/C.uc.vellicor-tmp"), "another folder");
#ifndef _WIN32
  // Process 1 always runs on a POSIX system: it stands for a busy run.
  const FString Busy = appSaveTempName(TEXT("out/A.uc"), 1, 5);
  Files.AddFile(Busy, "busy");
#endif
  // The doubled slash has to name the same folder as "out/". The sweep does not go into
  // subfolders, so the leftover in out/sub stays.
  appRemoveLeftoverTemporaries(TEXT("out//"));
  for (const FString& Gone : {Mine, Ended, Fixed}) EXPECT_FALSE(Files.FileExists(Gone)) << Gone;
  for (const FString& Kept : {FString(TEXT("out/A.uc")), FString(TEXT("out/notes.txt")), FString(TEXT("out/sub/C.uc.vellicor-tmp"))})
    EXPECT_TRUE(Files.FileExists(Kept)) << Kept;
#ifndef _WIN32
  EXPECT_TRUE(Files.FileExists(Busy)) << "a busy run's file";
#endif
}

#ifndef _WIN32
// Runs the load and save over real files, where the reading, the making of folders and the rename
// are the system's own.
TEST(FileTextDiskTest, RoundTripsEveryFormOnDisk) {
  FTempFolder Temp;
  FMemoryLog Log;
  FRealFileManager Disk;
  FScopedPlatform Scope(&Log, &Disk);
  struct FCase {
    const char* name;
    std::string Bytes;
  };
  std::string Large(5 * 1024 * 1024, '\0');
  // The low byte of I * 7 takes each of the 256 values once in every 256 bytes, since 7 and 256
  // share no factor; index 37 gives 259, stored as 3. The data starts 00 07 0E, which is no mark,
  // so it is read as 8-bit.
  for (size_t I = 0; I < Large.size(); ++I) Large[I] = static_cast<char>(I * 7);
  const FCase Cases[] = {
      {"8-bit with NUL", B("a\0b\r\n\xff", 6)},
      {"UTF-8 mark", "\xef\xbb\xbf" "x\r\n"},
      {"UTF-16 LE", B("\xff\xfe" "a\0\xac\x20", 6)},
      {"UTF-16 BE", B("\xfe\xff\0a", 4)},
      {"odd UTF-16", "\xff\xfe" "abc"},
      {"large binary", Large},
  };
  for (const FCase& c : Cases) {
    Temp.Write("in.uc", c.Bytes);
    FString Text;
    FTextForm Form;
    ASSERT_TRUE(appLoadFileToString(Text, Temp.At("in.uc"), &Form)) << c.name;
    // The first row has to create out/sub; the later ones replace the file the row before left
    // there.
    ASSERT_TRUE(appSaveStringToFile(Text, Temp.At("out//sub/out.uc"), &Form)) << c.name;
    std::string Bytes;
    EXPECT_TRUE(Temp.Read("out/sub/out.uc", Bytes) && Bytes == c.Bytes) << c.name;
    EXPECT_FALSE(Disk.FileExists(Temp.At("out/sub/out.uc.vellicor-tmp"))) << c.name;
  }
  Temp.Write("locked.uc", "keep");
  // On POSIX a rename needs write permission on the folder, not on the file it replaces, so the
  // system would let a read-only target be replaced. The refusal has to come from a check made by
  // the save.
  ASSERT_EQ(::chmod((Temp.Path() + "/locked.uc").c_str(), 0444), 0);
  EXPECT_FALSE(appSaveStringToFile(FString(TEXT("x")), Temp.At("locked.uc"))) << "read-only target";
  std::string Bytes;
  EXPECT_TRUE(Temp.Read("locked.uc", Bytes) && Bytes == "keep") << "read-only target unchanged";
}

// The manager is passed in directly, so no platform scope is needed. The reasons expected are the
// system's own wording for real failures.
TEST(FileTextDiskTest, FailedSavesNameTheTargetAndTheSystemsReason) {
  FTempFolder Temp;
  FRealFileManager Disk;
  Temp.Write("locked.uc", "keep");
  ASSERT_EQ(::chmod((Temp.Path() + "/locked.uc").c_str(), 0444), 0);
  ASSERT_EQ(::mkdir((Temp.Path() + "/folder.uc").c_str(), 0777), 0);
  Temp.Write("file", "x");
  // Mode 0555 lets the folder be entered and listed but no file be created in it. The write
  // permission is given back at the end of the test.
  ASSERT_EQ(::mkdir((Temp.Path() + "/fixed").c_str(), 0555), 0);
  struct FCase {
    const char* name;
    std::string Target;
    const TCHAR* Reason;
    bool bRootToo;  // refused to root as well
  };
  const FCase Cases[] = {
      {"read-only target", "locked.uc", u"Permission denied", true},
      {"a folder in the file's place", "folder.uc", u"Is a directory", true},
      {"a file in a folder's place", "file/sub/A.uc", u"Not a directory", true},
      {"read-only folder", "fixed/A.uc", u"Permission denied", false},
  };
  for (const FCase& c : Cases) {
    // Root may create files in a folder whatever its permission bits say, so that row would
    // succeed there. The other three are refused to root as well, the read-only target included.
    if (!c.bRootToo && ::geteuid() == 0) continue;
    const FSaveResult Saved = appSaveTextFile(Disk, FString(TEXT("new")), Temp.At(c.Target));
    EXPECT_EQ(Saved.Outcome, ESaveOutcome::NotSaved) << c.name;
    EXPECT_TRUE(Saved.Status.Message() == Temp.At(c.Target) + TEXT(": ") + c.Reason)
        << c.name << ": " << Saved.Status.Message();
  }
  ::chmod((Temp.Path() + "/fixed").c_str(), 0777);
}
#endif

}  // namespace
