// Diagnostics of real runs: each with its exact line, in the separators of the
// program under test ("\" for the Windows build under Wine), the summary and
// the exit statuses; and the VS Code problem matcher of examples/ applied to
// what the program prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::FRun;
using e2e::FTempTree;
using e2e::Native;

const std::string Ucc = VELLICOR_UCC;
// A class that gives no diagnostics of its own, so what the project-file cases report comes from
// the project file.
const std::string Marked = "`process\r\nclass A extends Actor;\r\n";

// Splits at LF and drops one CR before it, so the same expected lines serve both builds. Blank
// lines are kept, and a final line end adds no empty entry.
std::vector<std::string> OutputLines(const std::string& Output) {
  std::vector<std::string> Lines;
  std::istringstream In(Output);
  std::string Line;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(Line);
  }
  return Lines;
}

// The lines of the output that hold ": Warning, " or ": Error, ", and the
// summary line, in order.
std::vector<std::string> DiagnosticLines(const std::string& Output) {
  // The search is case-sensitive and wants the comma after the severity, so a run's own
  // "...WARNING: text" line is not collected.
  std::vector<std::string> Out;
  for (const std::string& Line : OutputLines(Output))
    if (Line.find(": Warning, ") != std::string::npos || Line.find(": Error, ") != std::string::npos ||
        Line.find(" error(s), ") != std::string::npos)
      Out.push_back(Line);
  return Out;
}

// One expected warning: the path in "/" form, the line and the text.
struct FWarning {
  std::string Path;
  int Line;
  std::string Text;
};

// Each case compares the full list of diagnostics, so an extra warning fails it just as a missing
// one does.
TEST(Diagnostics, ProjectFileMistakesEndToEnd) {
  struct FCase {
    const char* name;
    std::string Ini;                // P/game.upc
    std::vector<std::string> Args;  // after the commandlet name
    // Left empty, it also demands that no summary line is printed.
    std::vector<FWarning> Want;
    int Status;
  };
  const std::string Head = "[project]\r\npath=P\r\n";
  const std::vector<FCase> Cases = {
      {"misspelled keys and a section",
       Head + "clen=true\r\nouput=Classes\r\n[global]\r\nDEBUG\r\n",
       {"project=P/game.upc"},
       {{"P/game.upc", 3, "unknown key clen in [project]"},
        {"P/game.upc", 4, "unknown key ouput in [project]"},
        {"P/game.upc", 5, "unknown section [global]"}},
       0},
      {"strict key, LF lines", Head + "strict=true\nclen=true\n", {"project=P/game.upc"},
       {{"P/game.upc", 4, "unknown key clen in [project]"}}, 1},
      {"strict option", Head + "clen=true\r\n", {"project=P/game.upc", "-strict"},
       {{"P/game.upc", 3, "unknown key clen in [project]"}}, 1},
      {"comments and known keys are quiet, strict passes",
       Head + "; clen=true\r\n# [old]\r\nStrict=True\r\nnormalizeeol=false\r\n[Globals]\r\nDEBUG\r\n",
       {"project=P/game.upc"}, {}, 0},
      {"the path as typed", Head + "clen=true\r\n", {"project=./P//game.upc"},
       {{"./P//game.upc", 3, "unknown key clen in [project]"}}, 0},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    Tree.Write("P/game.upc", c.Ini);
    Tree.Write("P/classes/preprocessor/A.uc", Marked);
    std::vector<std::string> Args = {"vellicor.parse"};
    Args.insert(Args.end(), c.Args.begin(), c.Args.end());
    FRun Run = e2e::RunProgram(Ucc, Args, Tree.Root());
    std::vector<std::string> Want;
    for (const FWarning& W : c.Want)
      Want.push_back(Native(W.Path) + "(" + std::to_string(W.Line) + ") : Warning, " + W.Text);
    // The summary comes last and counts the same warnings: three wanted entries give "0 error(s),
    // 3 warning(s).". Strictness changes the exit status but not this count, so a strict run can
    // end with 1 and still report 0 errors.
    if (!c.Want.empty()) Want.push_back("0 error(s), " + std::to_string(c.Want.size()) + " warning(s).");
    EXPECT_EQ(DiagnosticLines(Run.Output), Want) << c.name << "\n" << Run.Output;
    EXPECT_EQ(Run.Status, c.Status) << c.name;
    std::string Written;
    EXPECT_TRUE(Tree.Read("P/classes/A.uc", Written)) << c.name << ": files are written in a strict run too";
  }
}

// A located line as the program under test prints it.
std::string Located(const std::string& Path, int Line, const char* Severity, const std::string& Text) {
  return Native(Path) + "(" + std::to_string(Line) + ") : " + Severity + ", " + Text;
}

// Checks the whole block of lines printed for one class, including the unlocated ones that
// DiagnosticLines would drop.
TEST(Diagnostics, SourceMistakesEndToEnd) {
  const std::string Class =
      "`process\r\nclass A extends Actor;\r\n`include(inc\\Shared.uci,true)\r\n`ifdeff(DEBUG)\r\n`define(X)\r\n"
      "`define(X)\r\n`include(inc/Gone.uci)\r\n`ifdef(Open)\r\n";
  // The embedded file has LF line ends.
  const std::string Shared = "var int S;\n`endif\n`warn(shared)\n";
  const std::vector<std::string> Warnings = {
      Located("P/inc/Shared.uci", 2, "Warning", "`endif without an open block"),
      "...WARNING: shared",
      Located("P/inc/Shared.uci", 3, "Warning", "shared"),
      Located("P/classes/preprocessor/A.uc", 4, "Warning", "unknown directive `ifdeff"),
      Located("P/classes/preprocessor/A.uc", 6, "Warning", "`define(X) has no effect: X is already defined"),
      Located("P/classes/preprocessor/A.uc", 7, "Warning", "include file not found: " + Native("P/inc/Gone.uci")),
      Located("P/classes/preprocessor/A.uc", 8, "Error", "`ifdef(Open) is not closed")};
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
    std::string Source;               // P/classes/preprocessor/A.uc
    std::vector<std::string> Section;  // the lines after "Parsing file: A.uc" up to the next separator
    std::string Summary;
    int Status;
  };
  const std::vector<FCase> Cases = {
      // A block left open is an error: the run fails, and the class is saved.
      {"a file and the file it embeds", {"project=P"}, Class, Warnings, "1 error(s), 5 warning(s).", 1},
      {"the same in a strict run", {"project=P", "-strict"}, Class, Warnings, "1 error(s), 5 warning(s).", 1},
      {"the project folder in its shortest form", {"project=./P//"}, "`process\r\n`inclde(x)\r\n",
       {Located("P/classes/preprocessor/A.uc", 2, "Warning", "unknown directive `inclde")}, "0 error(s), 1 warning(s).", 0},
      {"a pass-ending error follows the line of the run", {"project=P"}, "`process\r\nx\r\n`require(inc/Gone.uci)\r\n",
       {"...ERROR: required file not found: " + Native("P/inc/Gone.uci"),
        Located("P/classes/preprocessor/A.uc", 3, "Error", "required file not found: " + Native("P/inc/Gone.uci"))},
       "1 error(s), 0 warning(s).", 1},
  };
  for (const FCase& c : Cases) {
    // A new tree for each case keeps one run's output from reaching the next. Shared.uci is
    // written even where the source does not embed it.
    FTempTree Tree;
    Tree.Write("P/classes/preprocessor/A.uc", c.Source);
    Tree.Write("P/inc/Shared.uci", Shared);
    std::vector<std::string> Args = {"vellicor.parse"};
    Args.insert(Args.end(), c.Args.begin(), c.Args.end());
    const FRun Run = e2e::RunProgram(Ucc, Args, Tree.Root());
    const std::vector<std::string> Lines = OutputLines(Run.Output);
    auto Start = std::find(Lines.begin(), Lines.end(), "Parsing file: A.uc");
    // This has to stop the test, because Start + 1 below is valid only when the line was found.
    ASSERT_NE(Start, Lines.end()) << c.name << "\n" << Run.Output;
    // Without a separator End is the end of the output, so the section would take in all remaining
    // lines and the comparison would fail.
    auto End = std::find(Start, Lines.end(), "------------------------------------------");
    EXPECT_EQ(std::vector<std::string>(Start + 1, End), c.Section) << c.name << "\n" << Run.Output;
    // Searching from End on requires the summary to come after the section of the class.
    EXPECT_NE(std::find(End, Lines.end(), c.Summary), Lines.end()) << c.name << "\n" << Run.Output;
    EXPECT_EQ(Run.Status, c.Status) << c.name;
  }
}

// Asking for help, or giving no words at all, is a success; words that name no project end with
// status 2. Both print the usage text.
TEST(Diagnostics, UsageExitStatus) {
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
    int Status;
  };
  const std::vector<FCase> Cases = {
      {"no words", {"vellicor.parse"}, 0},
      {"help word", {"vellicor.parse", "HELP"}, 0},
      {"version word", {"vellicor.parse", "--version"}, 0},
      {"an option without project", {"vellicor.parse", "-debug"}, 2},
      {"a mistyped project word", {"vellicor.parse", "projct=P"}, 2},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    FRun Run = e2e::RunProgram(Ucc, c.Args, Tree.Root());
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    EXPECT_NE(Run.Output.find("\nUsage:\n"), std::string::npos) << c.name;
    // The count of class files belongs to a parse, so its absence shows that none was begun.
    EXPECT_EQ(Run.Output.find("uc files found."), std::string::npos) << c.name;
  }
}

// The problem matcher of the example's VS Code task: its pattern and the
// group of each field.
struct FMatcher {
  std::string Pattern;
  // A field that tasks.json does not give stays 0. Group 0 of a match is the whole line, so the
  // comparison of that field then fails with a readable text.
  int File = 0, Line = 0, Severity = 0, Message = 0;
};

// Scans the text for the few values needed instead of parsing the JSON, and takes the first
// occurrence of each name. A file that can't be opened reads as empty and is reported as having no
// regexp.
FMatcher ReadMatcher() {
  std::ifstream In(fs::path(VELLICOR_SOURCE_DIR) / "examples" / "vscode" / "tasks.json");
  const std::string Json((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  FMatcher M;
  // The value of "regexp", a JSON string: "\\" stands for "\", "\"" for a quote.
  const size_t Key = Json.find("\"regexp\"");
  // ASSERT_NE can't be used here, since it returns without a value and this function must return a
  // matcher. The empty pattern returned next stops the calling test at its first assertion.
  EXPECT_NE(Key, std::string::npos) << "no regexp in tasks.json";
  if (Key == std::string::npos) return M;
  // Steps over the colon to the quote that opens the value, then to the first character after it.
  size_t I = Json.find('"', Json.find(':', Key)) + 1;
  for (; I < Json.size() && Json[I] != '"'; ++I) {
    // Dropping the backslash and taking the next character as it stands turns \\d into \d, and
    // keeps an escaped quote from ending the value.
    if (Json[I] == '\\' && I + 1 < Json.size()) ++I;
    M.Pattern += Json[I];
  }
  auto Group = [&](const char* Name) {
    std::smatch Found;
    // The quotes around the name keep "line" from matching inside a longer key such as "endLine",
    // and the digits are required, so a key of that name with a string value is passed over.
    const std::regex Field(std::string("\"") + Name + "\"\\s*:\\s*(\\d+)");
    return std::regex_search(Json, Found, Field) ? std::stoi(Found[1]) : 0;
  };
  M.File = Group("file");
  M.Line = Group("line");
  M.Severity = Group("severity");
  M.Message = Group("message");
  return M;
}

// The pattern is tried on a line from a real run as well as on fixed compiler lines, so a change
// to either the printed format or tasks.json shows up here.
TEST(Diagnostics, ProblemMatcherFindsOursAndTheCompilers) {
  const FMatcher M = ReadMatcher();
  ASSERT_EQ(M.Pattern, "^(.*)\\((\\d+)\\) : (Error|Warning), (.*)$");
  // The default grammar of std::regex is ECMAScript, close to the JavaScript expressions VS Code
  // uses, so the pattern needs no translation.
  const std::regex Pattern(M.Pattern);

  // A located warning as the program prints it.
  FTempTree Tree;
  Tree.Write("Mod/Mod.upc", "[project]\r\npath=Mod\r\n\r\nouput=Classes\r\n");
  // The source folder holds no classes, so the project file is the only source of a diagnostic.
  Tree.MakeDir("Mod/classes/preprocessor");
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=Mod/Mod.upc"}, Tree.Root());
  std::vector<std::string> Matched;
  std::string Printed;
  for (const std::string& Line : OutputLines(Run.Output)) {
    if (!std::regex_match(Line, Pattern)) continue;
    Matched.push_back(Line);
    Printed = Line;
  }
  // With exactly one match, Printed is that line and not merely the last of several.
  ASSERT_EQ(Matched.size(), 1u) << "only the diagnostic, not the summary or other lines\n" << Run.Output;

  struct FCase {
    const char* name;
    std::string Line;
    std::string File, LineNumber, Severity, Message;
  };
  // The path with "(old)" shows that parentheses in a folder name do no harm: the line group takes
  // digits only and must be followed by ") : " and a severity, so the first group runs on to
  // "(3)".
  const std::vector<FCase> Cases = {
      {"our project-file warning", Printed, Native("Mod/Mod.upc"), "4", "Warning", "unknown key ouput in [project]"},
      {"compiler error, Windows path", "..\\MyMod\\Classes\\Foo.uc(12) : Error, Missing ';' before 'function'",
       "..\\MyMod\\Classes\\Foo.uc", "12", "Error", "Missing ';' before 'function'"},
      {"compiler warning, absolute path with parentheses",
       "C:\\Games (old)\\MyMod\\Classes\\Bar.uc(3) : Warning, Unused local 'x'", "C:\\Games (old)\\MyMod\\Classes\\Bar.uc",
       "3", "Warning", "Unused local 'x'"},
  };
  for (const FCase& c : Cases) {
    std::smatch Found;
    // Found keeps iterators into the matched string, so the string must outlive it; c.Line does,
    // whereas a temporary would not.
    ASSERT_TRUE(std::regex_match(c.Line, Found, Pattern)) << c.name << ": " << c.Line;
    // The group numbers come from tasks.json, so two swapped there fail here even though the
    // pattern is right.
    EXPECT_EQ(Found[M.File].str(), c.File) << c.name;
    EXPECT_EQ(Found[M.Line].str(), c.LineNumber) << c.name;
    EXPECT_EQ(Found[M.Severity].str(), c.Severity) << c.name;
    EXPECT_EQ(Found[M.Message].str(), c.Message) << c.name;
  }
  // The file is relative to the folder the build ran in.
  std::smatch Found;
  ASSERT_TRUE(std::regex_match(Printed, Found, Pattern));
  std::string File = Found[M.File].str();
  // The Windows build prints backslashes, which a Linux host would take as part of the file name.
  for (char& C : File)
    if (C == '\\') C = '/';
  // The run started in the root of the tree, so Mod/Mod.upc is found from there; a path relative
  // to the project's own folder would not be.
  EXPECT_TRUE(Tree.Exists(File)) << File;

  // None of these has a "(line) : " part. The first two forms also differ in the case of the
  // severity, so a message printed both ways, as `warn does, gives one entry in the problem list.
  const std::vector<std::string> NotOurs = {"...WARNING: sound packages are loaded by name", "...CRITICAL ERROR: Broken",
                                            "0 error(s), 1 warning(s).", "Success - 0 error(s), 2 warning(s)",
                                            "Parsing file: A.uc"};
  for (const std::string& Line : NotOurs) EXPECT_FALSE(std::regex_match(Line, Pattern)) << Line;
}

}  // namespace
