// Bad input, end to end through the real `ucc` in a temporary project tree:
// binary and odd-sized files, huge lines and files, folders and links where
// files are expected, files that cannot be read or written, a garbage project
// file, a file that embeds itself, thousands of definitions. Each gets its
// message, its exit status and its files; none crashes or hangs, and no
// source file is ever changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::FRun;
using e2e::FTempTree;

// The program runs as a process of its own, so a crash or a hang in it becomes a failed check here
// and does not take the test down.
const std::string Ucc = VELLICOR_UCC;
// Long enough for the biggest rows under the sanitizer build; only a hang
// comes near it.
constexpr int RunLimitSeconds = 300;

const std::string In = "P/classes/preprocessor/";
const std::string Out = "P/classes/";
// The smallest file that gets processed: the first line is the marker, and the rest holds nothing
// to replace. Its output therefore differs only by the // put before the marker.
const std::string Marked = "`process\r\nclass A extends Actor;\r\n";
const std::string MarkedOut = "//`process\r\nclass A extends Actor;\r\n";

// One row of the table test. Files are written before Prepare runs, since links and permissions
// need them in place; a null Prepare is skipped, and an empty Expected or Absent checks nothing.
struct FCase {
  const char* name;
  std::map<std::string, std::string> Files;      // relative path -> bytes, written first
  std::function<void(const FTempTree&)> Prepare;  // links, folders, permissions
  std::vector<std::string> Args;                  // words after the program name
  int Status;
  std::vector<std::string> LogLines;              // whole lines the output must hold
  std::map<std::string, std::string> Expected;    // relative path -> exact bytes after the run
  std::vector<std::string> Absent;                // paths that must not exist after the run
  bool bNeedsPermissions = false;                 // meaningless for root, who reads anything
};

// A literal that may hold NUL bytes, all of it.
template <size_t N>
std::string Bytes(const char (&Literal)[N]) {
  // N counts the literal's closing NUL, hence N - 1. The length must be passed, because a string
  // built from the bare pointer would end at the first NUL. In a literal, a digit right after \0
  // would be read as part of the same escape.
  return std::string(Literal, N - 1);
}

bool HasLine(const std::string& Log, const std::string& Line) {
  // The line end put in front lets the first line match too, and the ones around Line keep it from
  // matching inside a longer line: "0 uc files parsed." is not found in "10 uc files parsed.".
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
}

// Every byte value, four times over, in order.
std::string AllBytes(bool bWithBackticks) {
  std::string Bytes;
  for (int Round = 0; Round < 4; ++Round)
    for (int B = 0; B < 256; ++B)
      if (bWithBackticks || B != '`') Bytes += static_cast<char>(B);
  return Bytes;
}

// Writes the byte order mark and then each character with a zero high byte, so "A" becomes FF FE
// 41 00. This holds for ASCII only. The size is always even, which is why one appended byte is
// enough to make an odd-sized file.
std::string Utf16LE(const std::string& Ascii) {
  std::string Units = "\xFF\xFE";
  for (char C : Ascii) {
    Units += C;
    Units += '\0';
  }
  return Units;
}

// Deterministic noise with many line ends, brackets and "=" so that the INI
// reader sees sections and entries; no "p" or "P", so no "path" key can form.
std::string Garbage(size_t Size) {
  std::string Bytes(Size, '\0');
  uint32_t State = 12345;
  static const char Shapes[] = "[]=\r\n\"";
  for (size_t I = 0; I < Size; ++I) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the fixed seed gives the same bytes
    // on every run and platform.
    State = State * 1103515245u + 12345u;
    unsigned char B = static_cast<unsigned char>(State >> 16);
    // Values divisible by 5, about one in five, become one of the six characters that shape an INI
    // file. The remainder by 6 leaves out the closing NUL of Shapes.
    if (B % 5 == 0) B = static_cast<unsigned char>(Shapes[(State >> 8) % 6]);
    if (B == 'p' || B == 'P') B = 'q';
    Bytes[I] = static_cast<char>(B);
  }
  return Bytes;
}

std::string Repeat(const std::string& Text, size_t Count) {
  std::string Out;
  Out.reserve(Text.size() * Count);
  for (size_t I = 0; I < Count; ++I) Out += Text;
  return Out;
}

std::string Definitions(int Count) {
  std::string Text = "`process\r\n";
  for (int I = 0; I < Count; ++I) Text += "`define(V" + std::to_string(I) + "," + std::to_string(I) + ")\r\n";
  // The test is on the last name and the write on the middle one, so both ends of the list must
  // have been kept. For 10000 they are V9999 and V5000, and the written line is "yes 5000". Count
  // must be at least 1.
  Text += "`ifdef(V" + std::to_string(Count - 1) + ")\r\nyes `write(V" + std::to_string(Count / 2) + ")\r\n`endif\r\n";
  return Text;
}

// Namespace lines indented past the directive column: each line is
// namespace-replaced before its directive runs, so every value is twice the
// one before.
std::string DoublingNamespaces(int Count) {
  // N0 has 2 characters, N1 has 4, and N(i) has 2 to the power i + 1. With a count of 40 the last
  // line would expand to 2^40 characters, which no run can hold in memory.
  std::string Text = "`process\r\n  `namespace(N0,xx)\r\n";
  for (int I = 1; I < Count; ++I)
    Text += "  `namespace(N" + std::to_string(I) + ",N" + std::to_string(I - 1) + "N" + std::to_string(I - 1) + ")\r\n";
  return Text + "x = N" + std::to_string(Count - 1) + ";\r\n";
}

bool HasLineStarting(const std::string& Log, const std::string& Prefix) {
  return ("\n" + Log).find("\n" + Prefix) != std::string::npos;
}

std::string Path(const FTempTree& Tree, const std::string& Relative) { return Tree.Root() + "/" + Relative; }

// The regular files below Folder, with their bytes (unreadable ones left out).
std::map<std::string, std::string> Snapshot(const FTempTree& Tree, const std::string& Folder) {
  std::map<std::string, std::string> Files;
  std::error_code Ignored;
  fs::path Base = fs::path(Tree.Root()) / Folder;
  // The error-code forms do not throw: a missing folder gives an empty map, which the row without
  // an input folder relies on, and a failed step ends the walk. Links to folders are not entered
  // by default, so a link back to its own folder cannot make the walk endless.
  for (auto It = fs::recursive_directory_iterator(Base, fs::directory_options::none, Ignored);
       It != fs::recursive_directory_iterator(); It.increment(Ignored)) {
    // Links are tested first because is_regular_file follows them and would judge the target.
    if (It->is_symlink(Ignored) || !It->is_regular_file(Ignored)) continue;
    std::string Relative = fs::relative(It->path(), Tree.Root(), Ignored).string();
    std::string Content;
    if (Tree.Read(Relative, Content)) Files[Relative] = Content;
  }
  return Files;
}

TEST(BadInput, EachBadInputGetsItsMessageStatusAndFiles) {
  const std::string Binary = AllBytes(true);
  const std::string MarkedBinary = "`process\r\n" + AllBytes(false);
  const std::string HugeLine = std::string(10 * 1024 * 1024, 'x');
  const std::string EmptyLines = Repeat("\r\n", 1000000);
  const std::vector<std::string> Dir = {"vellicor.parse", "project=P"};

  // A file that cannot be loaded or saved makes the status 1 but does not stop the others, so such
  // rows also check a second file. Parsing is counted apart from saving: with A.uc refused at
  // saving, the log still says that 2 files were parsed.
  const std::vector<FCase> Cases = {
      {"a binary file without the marker is copied byte for byte",
       {{In + "Bin.uc", Binary}}, nullptr, Dir, 0,
       {"1 uc files found.", "0 uc files parsed."},
       {{Out + "Bin.uc", Binary}}, {}},
      {"a binary file with the marker changes only in the marker line",
       {{In + "Bin.uc", MarkedBinary}}, nullptr, Dir, 0,
       {"Parsing file: Bin.uc", "1 uc files parsed."},
       {{Out + "Bin.uc", "//" + MarkedBinary}}, {}},
      {"NUL bytes stay where they are, macros around them are replaced",
       {{In + "A.uc", Bytes("`process\r\nclass A\0 extends Actor;\r\nvar\0int X; // __LINE__\0\r\n")}},
       nullptr, Dir, 0, {"1 uc files parsed."},
       {{Out + "A.uc", Bytes("//`process\r\nclass A\0 extends Actor;\r\nvar\0int X; // 3\0\r\n")}}, {}},
      {"a UTF-16 file is processed and saved as UTF-16",
       {{In + "Wide.uc", Utf16LE(Marked)}}, nullptr, Dir, 0, {"1 uc files parsed."},
       {{Out + "Wide.uc", Utf16LE(MarkedOut)}}, {}},
      {"a UTF-16 file of odd length is read byte for byte and copied as it was",
       {{In + "Odd.uc", Utf16LE(Marked) + "Z"}}, nullptr, Dir, 0, {"0 uc files parsed."},
       {{Out + "Odd.uc", Utf16LE(Marked) + "Z"}}, {}},
      {"an odd-sized file behind a UTF-16 mark that holds the marker as bytes is processed as bytes",
       {{In + "Odd.uc", "\xFF\xFE`process\r\nx\r\n"}}, nullptr, Dir, 0, {"1 uc files parsed."},
       {{Out + "Odd.uc", "\xFF\xFE//`process\r\nx\r\n"}}, {}},
      {"a line of 10 MB",
       {{In + "Long.uc", "`process\r\n" + HugeLine + " // __LINE__\r\n"}}, nullptr, Dir, 0, {"1 uc files parsed."},
       {{Out + "Long.uc", "//`process\r\n" + HugeLine + " // 2\r\n"}}, {}},
      {"a million empty lines",
       {{In + "Empty.uc", "`process\r\n" + EmptyLines + "__TOTAL_LINES__ __LINE__\r\n"}}, nullptr, Dir, 0,
       {"1 uc files parsed."},
       {{Out + "Empty.uc", "//`process\r\n" + EmptyLines + "1000002 1000002\r\n"}}, {}},
      {"a missing input folder is reported", {{"P/classes/A.uc", Marked}}, nullptr, Dir, 1,
       {" Input folder not found: " + e2e::Native("P/classes/preprocessor"), "0 uc files found."},
       {{"P/classes/A.uc", Marked}}, {}},
      {"a folder named X.uc is no source file",
       {{In + "A.uc", Marked}, {In + "X.uc/Inner.uc", Marked}}, nullptr, Dir, 0,
       {"1 uc files found.", "1 uc files parsed."},
       {{Out + "A.uc", MarkedOut}}, {Out + "X.uc", Out + "Inner.uc"}},
      {"an unreadable file is reported, the others are saved",
       {{In + "A.uc", Marked}, {In + "Locked.uc", Marked}},
       [](const FTempTree& Tree) { fs::permissions(Path(Tree, In + "Locked.uc"), fs::perms::none); }, Dir, 1,
       {"Error loading file " + e2e::Native("P/classes/preprocessor/Locked.uc"), "2 uc files found.", "1 uc files parsed."},
       {{Out + "A.uc", MarkedOut}}, {Out + "Locked.uc"}, true},
      {"a read-only output file is left as it was and reported",
       {{In + "A.uc", Marked}, {In + "B.uc", Marked}, {Out + "A.uc", "old output\r\n"}},
       [](const FTempTree& Tree) {
         // This row runs for root as well, whom permission bits do not keep from writing, so it
         // passes there only if the program looks at the bits itself. The temporary name in Absent
         // shows that nothing half-written is left beside the old output.
         fs::permissions(Path(Tree, Out + "A.uc"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       Dir, 1, {"...can not save file: A.uc", "2 uc files parsed."},
       {{Out + "A.uc", "old output\r\n"}, {Out + "B.uc", MarkedOut}}, {Out + "A.uc.vellicor-tmp"}},
      {"an output name taken by a folder is reported, the folder kept",
       {{In + "A.uc", Marked}, {In + "B.uc", Marked}, {Out + "A.uc/Keep.txt", "kept"}}, nullptr, Dir, 1,
       {"...can not save file: A.uc", "2 uc files parsed."},
       {{Out + "A.uc/Keep.txt", "kept"}, {Out + "B.uc", MarkedOut}}, {Out + "A.uc.vellicor-tmp"}},
      {"symbolic-link loops in the input folder are passed over",
       {{In + "A.uc", Marked}},
       [](const FTempTree& Tree) {
         // A link target is relative to the folder of the link, so Self.uc points to itself and
         // Ping.uc and Pong.uc to each other; none of them ever reaches a file.
         fs::create_symlink("Self.uc", Path(Tree, In + "Self.uc"));
         fs::create_symlink("Pong.uc", Path(Tree, In + "Ping.uc"));
         fs::create_symlink("Ping.uc", Path(Tree, In + "Pong.uc"));
         // Leads back to the input folder itself. The count of one file found holds only if A.uc
         // is not met a second time through this link.
         fs::create_directory_symlink(".", Path(Tree, In + "Again"));
       },
       Dir, 0, {"1 uc files found.", "1 uc files parsed."},
       {{Out + "A.uc", MarkedOut}}, {Out + "Self.uc", Out + "Ping.uc", Out + "Pong.uc"}},
      {"a project file of 1 MB of garbage has no project directory",
       {{"P/game.upc", Garbage(1024 * 1024)}, {In + "A.uc", Marked}}, nullptr,
       {"vellicor.parse", "project=P/game.upc"}, 1,
       {" Using project definition: P/game.upc", " Project directory not specified!"},
       {}, {Out + "A.uc"}},
      {"a project file that is a folder is not readable",
       {{"P/game.upc/Inner.uc", Marked}}, nullptr, {"vellicor.parse", "project=P/game.upc"}, 1,
       {" Project file not readable!"}, {}, {}},
      {"a file that includes itself stops at the splice limit and is not saved",
       {{In + "A.uc", Marked + "`include(classes/preprocessor/A.uc,true)\r\n"}, {In + "B.uc", Marked}}, nullptr, Dir,
       1, {"...ERROR: too many nested includes: P//classes//preprocessor//A.uc", "2 uc files parsed."},
       {{Out + "B.uc", MarkedOut}}, {Out + "A.uc"}},
      {"10 000 definitions in one file",
       {{In + "Defs.uc", Definitions(10000)}}, nullptr, {"vellicor.parse", "project=P", "-clean"}, 0,
       {"1 uc files parsed."},
       {{Out + "Defs.uc", "yes 5000\r\n"}}, {}},
  };

  for (const FCase& c : Cases) {
    if (c.bNeedsPermissions && geteuid() == 0) {
      // The notice is printed by hand because GTEST_SKIP would leave the whole test, and the rows
      // after this one with it.
      std::cout << "[ SKIPPED  ] " << c.name << ": running as root, permissions do not stop reads\n";
      continue;
    }
    FTempTree Tree;
    for (const auto& [Relative, Content] : c.Files) Tree.Write(Relative, Content);
    if (c.Prepare) c.Prepare(Tree);
    // Taken after Prepare, so that its links and permissions belong to the state the run must
    // preserve.
    const auto SourcesBefore = Snapshot(Tree, In);
    std::string ProjectBefore;
    const bool bHadProject = Tree.Read("P/game.upc", ProjectBefore);

    FRun Run = e2e::RunProgram(Ucc, c.Args, Tree.Root(), RunLimitSeconds);
    EXPECT_FALSE(Run.bTimedOut) << c.name << ": the run hung";
    if (Run.bTimedOut) continue;
    // By shell convention a program killed by a signal has status 128 plus the signal number, such
    // as 139 for signal 11.
    EXPECT_LT(Run.Status, 128) << c.name << ": the run crashed\n" << Run.Output.substr(0, 4000);
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output.substr(0, 4000);
    // Rows that expect status 1 would accept a critical error that ended with the same status, so
    // the output is searched as well.
    EXPECT_EQ(Run.Output.find("Critical error"), std::string::npos) << c.name << "\n" << Run.Output.substr(0, 4000);
    for (const std::string& Line : c.LogLines)
      EXPECT_TRUE(HasLine(Run.Output, Line)) << c.name << ": no line " << Line << "\n" << Run.Output.substr(0, 4000);
    for (const auto& [Relative, Content] : c.Expected) {
      std::string Actual;
      EXPECT_TRUE(Tree.Read(Relative, Actual)) << c.name << ": missing " << Relative;
      // EXPECT_EQ would print both texts in full on a mismatch, and some are 10 MB long; sizes and
      // the first 200 bytes are enough to tell what went wrong.
      EXPECT_TRUE(Actual == Content) << c.name << ": " << Relative << " holds " << Actual.size()
                                     << " bytes, expected " << Content.size() << "\n" << Actual.substr(0, 200);
    }
    for (const std::string& Relative : c.Absent) EXPECT_FALSE(Tree.Exists(Relative)) << c.name << ": " << Relative;
    // Comparing the maps also catches a source file that was removed or a new one left in the
    // input folder.
    EXPECT_TRUE(Snapshot(Tree, In) == SourcesBefore) << c.name << ": a source file changed";
    std::string ProjectAfter;
    if (bHadProject) {
      EXPECT_TRUE(Tree.Read("P/game.upc", ProjectAfter) && ProjectAfter == ProjectBefore) << c.name << ": project file";
    }
  }
}

// Text that grows with every line or every splice must be stopped with an
// error long before it fills the memory; the file is then not saved.
struct FRunawayCase {
  const char* name;
  std::map<std::string, std::string> Files;
};

TEST(BadInput, RunawayGrowthIsStoppedWithAnError) {
  // Far more than the stopped runs need; only a run that keeps growing
  // comes near it.
  constexpr int LimitSeconds = 60;
  // In the second row the indented line is replaced before it runs. Seed already stands for 1
  // there, so the line defines 1 as 1.1, a value that contains its own name and can grow at each
  // further replacement.
  const std::vector<FRunawayCase> Cases = {
      {"namespaces that double their value line by line", {{In + "A.uc", DoublingNamespaces(40)}}},
      {"a self-including file whose namespace grows with every splice",
       {{In + "A.uc", "`process\r\n`include(inc.uc,true)\r\n"},
        {"P/inc.uc", "`namespace(Seed,1)\r\n  `namespace(Seed,1.1)\r\n`include(inc.uc,true)\r\n"}}},
  };
  for (const FRunawayCase& c : Cases) {
    FTempTree Tree;
    for (const auto& [Relative, Content] : c.Files) Tree.Write(Relative, Content);
    // The whole project is compared here, because inc.uc lies outside the input folder. Any output
    // or temporary file left under P would also show up as a difference.
    const auto SourcesBefore = Snapshot(Tree, "P");
    FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=P"}, Tree.Root(), LimitSeconds);
    EXPECT_FALSE(Run.bTimedOut) << c.name << ": the run did not stop";
    if (Run.bTimedOut) continue;
    EXPECT_EQ(Run.Status, 1) << c.name << "\n" << Run.Output.substr(0, 4000);
    // Only the start of the line is fixed, since the two rows may be stopped by different limits
    // with different messages.
    EXPECT_TRUE(HasLineStarting(Run.Output, "...ERROR")) << c.name << "\n" << Run.Output.substr(0, 4000);
    EXPECT_FALSE(Tree.Exists(Out + "A.uc")) << c.name;
    EXPECT_TRUE(Snapshot(Tree, "P") == SourcesBefore) << c.name << ": a source file changed";
  }
}

}  // namespace
