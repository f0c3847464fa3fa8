// File names, folders and line ends as users' projects bring them: names
// beyond ASCII, backslashes, drive letters, folders that differ only in
// letter case. Run against the program under test; the rows marked for
// Windows run only against the Windows build (under Wine, where the drive Z:
// is the root of the Linux file system).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

const std::string Ucc = VELLICOR_UCC;
// The first line, "`process", marks a file for processing. A file without it is copied byte for
// byte, whatever directives it holds.
const std::string Marked = "`process\r\nclass A extends Actor;\r\n";
// Processing keeps the directive line and puts "//" before it, so the line count stays the same.
const std::string MarkedOut = "//`process\r\nclass A extends Actor;\r\n";
// Embedded text appears in the output without a prefix, right after the commented line of the
// directive that brought it in.
const std::string Included = "// included\r\n";

// The line break put in front lets the first line of the log match as well. With a break required
// on both sides, "1 uc files parsed." is not found inside "11 uc files parsed.". A last line
// without a line end does not match.
bool HasLine(const std::string& Log, const std::string& Line) {
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
}

// The tree's folder as Windows names it under Wine: "Z:\tmp\...".
std::string WindowsRoot(const FTempTree& Tree) {
  // The root begins with a slash, so "Z:" in front gives a full path: "/tmp/x" becomes "Z:/tmp/x"
  // and then "Z:\tmp\x".
  std::string Root = "Z:" + Tree.Root();
  for (char& C : Root)
    if (C == '/') C = '\\';
  return Root;
}

// Every "<root>" in Text replaced by Root.
std::string WithRoot(std::string Text, const std::string& Root) {
  // The search goes on behind the text just put in, so a Root that held "<root>" itself could not
  // keep the loop running. The 6 below is the length of "<root>".
  for (size_t At = Text.find("<root>"); At != std::string::npos; At = Text.find("<root>", At + Root.size()))
    Text.replace(At, 6, Root);
  return Text;
}

// One row is one run of the program in a fresh tree, so rows share no files and their order does
// not matter.
struct FCase {
  const char* name;
  // Set for rows that need drive letters, a file system that ignores letter case, or another
  // behaviour expected of the Windows build alone.
  bool bWindowsOnly;
  std::map<std::string, std::string> Files;    // relative path -> bytes ("<root>" allowed in the bytes)
  std::vector<std::string> Args;                // words after the program name ("<root>" allowed)
  int Status;
  // Neither the paths nor the bytes have "<root>" replaced here; they are compared as they stand.
  std::map<std::string, std::string> Expected;  // relative path -> exact bytes after the run
  std::vector<std::string> Absent;              // paths that must not exist after the run
  // "<root>" is replaced in these too, since the program prints the project path as it was given.
  std::vector<std::string> LogLines;            // whole lines the output must hold
};

// Text as a UTF-16 LE file with its mark.
std::string Utf16LE(const std::u16string& Text) {
  // The mark FF FE says that the low byte of each unit comes first.
  std::string Bytes = "\xFF\xFE";
  for (char16_t C : Text) {
    // For example ü, 00FC, is written as FC 00. A character beyond 16 bits would arrive as two
    // units and be written one after the other in the same way.
    Bytes += static_cast<char>(C & 0xFF);
    Bytes += static_cast<char>(C >> 8);
  }
  return Bytes;
}

// A folder path of 24 levels, 264 characters: with the tree's folder in
// front, deeper than the 260 characters that Windows paths once were limited to.
std::string DeepFolder() {
  // Each level, such as "folder-100/", takes 11 characters, and the numbers 100 to 123 keep that
  // width: 24 times 11 is 264. Without the last slash 263 remain, more than 260 even before the
  // tree's folder is added.
  std::string Deep;
  for (int Level = 0; Level < 24; ++Level) Deep += "folder-" + std::to_string(100 + Level) + "/";
  return Deep.substr(0, Deep.size() - 1);
}

// Each row compares exact bytes, so a changed line end, a lost encoding or a path separator
// written differently fails as surely as a wrong text.
TEST(PathsAndNames, EndToEnd) {
  // Holds lf, cr and crlf ends, an empty line and a cr just before a crlf. It has no "`process"
  // line, so the copy must keep every one of them.
  const std::string Mixed = "class M;\nline\rline\r\n\n\r\r\n";
  const std::string Deep = DeepFolder();
  // Literals here are cut before "e.uci" because a \x escape takes in every hex digit that
  // follows, and e is one: "\x9Fe" would be read as a single, too large character. The
  // preprocessor joins the pieces again.
  const std::u16string WideInclude = u"`process\r\n`include(inc/Gr\u00FC\u00DF" u"e.uci)\r\n";
  // The folder name is written in UTF-16 in the source but lies on disk in UTF-8. The #exec line
  // made from it must come out in the source's encoding, file name included.
  const std::u16string WideImport = u"`process\r\n`import(Tex\u00E9,pcx,TEXTURE)\r\n";
  // Folders in a project file are taken from the working folder, not from the project file's own:
  // Build/Win.upc with "path=Build\..\Mod\" leads to Mod. Names the user wrote keep their
  // backslashes in the output, while the program joins an imported file's name with a slash, as in
  // "Tex\Wood/Oak.pcx". normalizeeol changes only processed files; unmarked ones keep their lf.
  const std::vector<FCase> Cases = {
      {"UTF-16 source embeds a file whose name goes beyond ASCII, stored in UTF-8",
       false,
       {{"P/classes/preprocessor/A.uc", Utf16LE(WideInclude)}, {"P/inc/Gr\xC3\xBC\xC3\x9F" "e.uci", Included}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc", Utf16LE(u"//`process\r\n//`include(inc/Gr\u00FC\u00DF" u"e.uci)\r\n// included\r\n")}},
       {},
       {}},
      {"UTF-16 source imports from a folder whose name goes beyond ASCII",
       false,
       {{"P/classes/preprocessor/A.uc", Utf16LE(WideImport)}, {"P/Tex\xC3\xA9/\xC3\x84rmel.pcx", "x"}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc",
         Utf16LE(u"//`process\r\n//`import(Tex\u00E9,pcx,TEXTURE)\r\n"
                 u"#exec TEXTURE IMPORT NAME=\u00C4rmel FILE=\"Tex\u00E9/\u00C4rmel.pcx\"\r\n")}},
       {},
       {}},
      {"project deeper than 260 characters, with an embedded file",
       false,
       {{Deep + "/classes/preprocessor/A.uc", "`process\r\n`require(inc/common.uci)\r\n"},
        {Deep + "/inc/common.uci", Included}},
       {"vellicor.parse", "project=" + Deep},
       0,
       {{Deep + "/classes/A.uc", "//`process\r\n//`require(inc/common.uci)\r\n" + Included}},
       {},
       {"1 written, 0 unchanged, 0 not saved."}},
      {"project file deeper than 260 characters, given with a drive letter",
       true,
       {{Deep + "/src/A.uc", Marked}, {Deep + "/game.upc", "[project]\r\npath=<root>\\" + Deep + "\r\ninput=src\r\n"}},
       {"vellicor.parse", "project=<root>\\" + Deep + "\\game.upc"},
       0,
       {{Deep + "/classes/A.uc", MarkedOut}},
       {},
       {"1 written, 0 unchanged, 0 not saved."}},
      {"names beyond ASCII are listed, processed, copied and logged",
       false,
       {{"P/classes/preprocessor/\xC3\x84pfel.uc", Marked}, {"P/classes/preprocessor/\xE6\x97\xA5\xE6\x9C\xAC.uc", Mixed}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/\xC3\x84pfel.uc", MarkedOut}, {"P/classes/\xE6\x97\xA5\xE6\x9C\xAC.uc", Mixed}},
       {},
       {"Parsing file: \xC3\x84pfel.uc", "2 uc files found.", "1 uc files parsed."}},
      {"project folder beyond ASCII on the command line",
       false,
       {{"M\xC3\xBCll/classes/preprocessor/A.uc", Marked}},
       {"vellicor.parse", "project=M\xC3\xBCll"},
       0,
       {{"M\xC3\xBCll/classes/A.uc", MarkedOut}},
       {},
       {" Using project directory: M\xC3\xBCll"}},
      {"UTF-8 source embeds a file whose name goes beyond ASCII",
       false,
       {{"P/classes/preprocessor/A.uc", "`process\r\n`include(inc/Gr\xC3\xBC\xC3\x9F" "e.uci)\r\n"},
        {"P/inc/Gr\xC3\xBC\xC3\x9F" "e.uci", Included}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc", "//`process\r\n//`include(inc/Gr\xC3\xBC\xC3\x9F" "e.uci)\r\n" + Included}},
       {},
       {}},
      {"lf and cr classes: directives run, the class name is read, line ends kept; unmarked files copied",
       false,
       {{"P/classes/preprocessor/L.uc",
         "`process\n// The Actor class of it\nclass L extends Actor;\n`ifdef(NO)\nvar int X;\n`endif\n// __CLASS__\n"},
        {"P/classes/preprocessor/R.uc", "`process\rclass R extends Actor;\r`define(A)\r`ifdef(A)\r// __CLASS__\r`endif\r"},
        {"P/classes/preprocessor/U.uc", "class U extends Actor;\n`ifdef(NO)\n"}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/L.uc", "//`process\n// The Actor class of it\nclass L extends Actor;\n//`ifdef(NO)\n//var int X;\n//`endif\n// L\n"},
        {"P/classes/R.uc", "//`process\rclass R extends Actor;\r//`define(A)\r//`ifdef(A)\r// R\r//`endif\r"},
        {"P/classes/U.uc", "class U extends Actor;\n`ifdef(NO)\n"}},
       {},
       {"2 uc files parsed."}},
      {"normalizeeol in the project file gives crlf to processed files only",
       false,
       {{"P/classes/preprocessor/A.uc", "`process\nclass A extends Actor;\n"},
        {"P/classes/preprocessor/U.uc", "class U extends Actor;\n"},
        {"crlf.upc", "[project]\r\npath=P\r\noutput=crlf\r\nnormalizeeol=true\r\n"}},
       {"vellicor.parse", "project=crlf.upc"},
       0,
       {{"P/crlf/A.uc", MarkedOut}, {"P/crlf/U.uc", "class U extends Actor;\n"}},
       {},
       {}},
      {"normalizeeol on the command line",
       false,
       {{"P/classes/preprocessor/A.uc", "`process\rclass A extends Actor;\r"}},
       {"vellicor.parse", "project=P", "-normalizeeol"},
       0,
       {{"P/classes/A.uc", MarkedOut}},
       {},
       {}},
      {"backslashes in the project path",
       false,
       {{"P/Sub/classes/preprocessor/A.uc", Marked}},
       {"vellicor.parse", "project=P\\Sub"},
       0,
       {{"P/Sub/classes/A.uc", MarkedOut}},
       {},
       {" Using project directory: P\\Sub"}},
      {"Latin-1 source embeds the file of that name",
       true,
       {{"P/classes/preprocessor/A.uc", "`process\r\n`include(inc/Gr\xFC\xDF" "e.uci)\r\n"},
        {"P/inc/Gr\xC3\xBC\xC3\x9F" "e.uci", Included}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc", "//`process\r\n//`include(inc/Gr\xFC\xDF" "e.uci)\r\n" + Included}},
       {},
       {}},
      {"embedded, required and imported files named with backslashes",
       false,
       {{"P/classes/preprocessor/A.uc",
         "`process\r\n`include(inc\\common.uci)\r\n`require(inc\\sub\\req.uci,true)\r\n`import(Tex\\Wood,pcx,TEXTURE)\r\n"},
        {"P/inc/common.uci", Included},
        {"P/inc/sub/req.uci", "`define(R)\r\n"},
        {"P/Tex/Wood/Oak.pcx", ""}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc", "//`process\r\n//`include(inc\\common.uci)\r\n" + Included +
                               "//`require(inc\\sub\\req.uci,true)\r\n//`define(R)\r\n"
                               "//`import(Tex\\Wood,pcx,TEXTURE)\r\n#exec TEXTURE IMPORT NAME=Oak FILE=\"Tex\\Wood/Oak.pcx\"\r\n"}},
       {},
       {}},
      {"project file named with backslashes, its folders too",
       false,
       {{"Mod/src/pre/A.uc", Marked}, {"Build/Win.upc", "[project]\r\npath=Build\\..\\Mod\\\r\ninput=src\\pre\r\noutput=out\\x\r\n"}},
       {"vellicor.parse", "project=Build\\Win.upc"},
       0,
       {{"Mod/out/x/A.uc", MarkedOut}},
       {},
       {" Using project definition: Build\\Win.upc", " Input: src\\pre", " Output: out\\x", "1 uc files parsed."}},
      {"project path with a drive letter, backslashes and a blank",
       true,
       {{"P/sub dir/classes/preprocessor/A.uc", Marked}},
       {"vellicor.parse", "project=<root>\\P\\sub dir"},
       0,
       {{"P/sub dir/classes/A.uc", MarkedOut}},
       {},
       {" Using project directory: <root>\\P\\sub dir", "1 uc files parsed."}},
      {"project file with a drive letter and backslash folders",
       true,
       {{"P/src/pre/A.uc", Marked},
        {"P/game.upc", "[project]\r\npath=<root>\\P\\\r\ninput=src\\pre\r\noutput=out\\x\r\n"}},
       {"vellicor.parse", "project=<root>\\P\\game.upc"},
       0,
       {{"P/out/x/A.uc", MarkedOut}},
       {},
       {" Input: src\\pre", " Output: out\\x", "1 uc files parsed."}},
      {"input and output folder differing only in letter case are one folder",
       true,
       {{"P/classes/A.uc", Marked}, {"P/game.upc", "[project]\r\npath=P\r\ninput=Classes\r\noutput=classes\\\r\n"}},
       {"vellicor.parse", "project=P/game.upc"},
       1,
       {{"P/classes/A.uc", Marked}},
       {},
       {}},
  };
  for (const FCase& c : Cases) {
    // A Linux run passes over these rows without reporting them as skipped.
    if (c.bWindowsOnly && !e2e::ProgramIsWindows()) continue;
    FTempTree Tree;
    // Worked out on Linux too, where it has no effect: the rows that use "<root>" are all marked
    // for Windows.
    const std::string Root = WindowsRoot(Tree);
    // Only the bytes get the Windows root. The paths stay relative with slashes, because the test
    // itself writes them through the Linux file system.
    for (const auto& [Path, Bytes] : c.Files) Tree.Write(Path, WithRoot(Bytes, Root));
    std::vector<std::string> Args;
    // The root is known only once the tree exists, so the words are filled in here, into a copy,
    // and the table stays as it is for the next row.
    for (const std::string& Arg : c.Args) Args.push_back(WithRoot(Arg, Root));
    // The tree's root is the working folder, which is what makes "project=P" lead to the P of this
    // row.
    FRun Run = e2e::RunProgram(Ucc, Args, Tree.Root());
    // A wrong status does not end the row: files and log are still compared, so one run shows all
    // that differs.
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    for (const auto& [Path, Bytes] : c.Expected) {
      std::string Actual;
      EXPECT_TRUE(Tree.Read(Path, Actual)) << c.name << ": missing " << Path << "\n" << Run.Output;
      EXPECT_EQ(Actual, Bytes) << c.name << ": " << Path;
    }
    for (const std::string& Path : c.Absent) EXPECT_FALSE(Tree.Exists(Path)) << c.name << ": " << Path;
    // Each line is looked for on its own; the order of the lines and further output do not matter.
    for (const std::string& Line : c.LogLines)
      EXPECT_TRUE(HasLine(Run.Output, WithRoot(Line, Root))) << c.name << ": " << Line << "\n" << Run.Output;
  }
}

TEST(PathsAndNames, ProjectFileBesideTheSystemFolderNamedWithBackslashes) {
  // Run from the game's System folder, as the guide says, with every path of
  // the project written the Windows way.
  FTempTree Tree;
  // The folder stays empty. It only has to exist so that the program can be started in it.
  Tree.MakeDir("System");
  // From System, and equally from the project file's own folder, "..\MyMod\" leads to MyMod. No
  // input or output is named, so classes/preprocessor and classes are used.
  Tree.Write("MyMod/Win.upc", "[project]\r\npath=..\\MyMod\\\r\n");
  Tree.Write("MyMod/classes/preprocessor/A.uc", "`process\r\n`include(inc\\Consts.uci,true)\r\n");
  // This file has no "`process" line, and embedding it does not need one.
  Tree.Write("MyMod/inc/Consts.uci", "const A = 1;\r\n");
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=..\\MyMod\\Win.upc"}, Tree.Root() + "/System");
  EXPECT_EQ(Run.Status, 0) << Run.Output;
  // The path is logged as typed, backslashes included, though on Linux it has to be turned into
  // slashes before the file can be opened.
  EXPECT_TRUE(HasLine(Run.Output, " Using project definition: ..\\MyMod\\Win.upc")) << Run.Output;
  std::string Out;
  EXPECT_TRUE(Tree.Read("MyMod/classes/A.uc", Out)) << Run.Output;
  // The directive keeps its backslash in the commented line, and the embedded text follows at once
  // with its own line end.
  EXPECT_EQ(Out, "//`process\r\n//`include(inc\\Consts.uci,true)\r\nconst A = 1;\r\n");
}

}  // namespace
