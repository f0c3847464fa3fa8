// End-to-end runs of the `ucc` executable on small project trees on disk.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

// The build passes the path of the program in through this macro.
const std::string Ucc = VELLICOR_UCC;

// One row is one run in a tree of its own. Expected may also name an input file, to show that the
// run left it untouched, as the row with equal input and output folders does.
struct FCase {
  const char* name;
  std::map<std::string, std::string> Files;     // relative path -> bytes, written before the run
  std::vector<std::string> Args;                 // words after the program name
  int Status;                                    // expected exit status
  std::map<std::string, std::string> Expected;   // relative path -> exact bytes after the run
  std::vector<std::string> Absent;               // files that must not exist after the run
  std::vector<std::string> LogLines;             // lines that the output must hold, each whole
};

// The match needs a line break on both sides, and the one put in front of the log serves its first
// line. Thus " Debug mode: off" matches only as a full line, its leading blank included.
bool HasLine(const std::string& Log, const std::string& Line) {
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
}

// A plain run turns the first line into "//`process"; with -clean that line is gone and only the
// class line is left.
const std::string Marked = "`process\r\nclass A extends Actor;\r\n";

TEST(Run, ProjectsEndToEnd) {
  // B.uc in the first row holds a zero byte, at which a string made from the bare literal would
  // end. Hence the length: 23 bytes of text with its line break, the zero and \xff make 25. Files
  // are taken from the last name to the first, so when `error stops the run in B.uc, C.uc is
  // already saved and A.uc is never reached. A missing required file costs only its includer: A.uc
  // is still saved, but the status is 1.
  const std::vector<FCase> Cases = {
      {"directory project: marked file processed, unmarked copied",
       {{"P/classes/preprocessor/A.uc", Marked},
        {"P/classes/preprocessor/B.uc", std::string("class B extends Actor;\n\0\xff", 25)}},
       {"vellicor.parse", "project=P"},
       0,
       {{"P/classes/A.uc", "//`process\r\nclass A extends Actor;\r\n"},
        {"P/classes/B.uc", std::string("class B extends Actor;\n\0\xff", 25)}},
       {},
       {" Using project directory: P", " Debug mode: off", " Input: classes/preprocessor", " Output: classes",
        "Parsing file: A.uc", "2 uc files found.", "1 uc files parsed."}},
      {"commandlet name ignores case",
       {{"P/classes/preprocessor/A.uc", Marked}},
       {"Vellicor.Parse", "project=P", "-clean"},
       0,
       {{"P/classes/A.uc", "class A extends Actor;\r\n"}},
       {},
       {" Clean code: on"}},
      {"unknown commandlet", {}, {"vellicor.other"}, 2, {}, {}, {}},
      {"project file not readable", {}, {"vellicor.parse", "project=none.upc"}, 1, {}, {}, {" Project file not readable!"}},
      {"empty project path", {}, {"vellicor.parse", "project="}, 1, {}, {}, {" Project directory not specified!"}},
      {"error directive stops the run",
       {{"P/classes/preprocessor/A.uc", Marked}, {"P/classes/preprocessor/B.uc", "`process\r\n`error(Broken)\r\n"},
        {"P/classes/preprocessor/C.uc", Marked}},
       {"vellicor.parse", "project=P"},
       1,
       {{"P/classes/C.uc", "//`process\r\nclass A extends Actor;\r\n"}},
       {"P/classes/A.uc", "P/classes/B.uc"},
       {"...CRITICAL ERROR: Broken"}},
      {"missing required file keeps its includer unsaved",
       {{"P/classes/preprocessor/A.uc", Marked}, {"P/classes/preprocessor/B.uc", "`process\r\n`require(nothere.uc)\r\n"}},
       {"vellicor.parse", "project=P"},
       1,
       {{"P/classes/A.uc", "//`process\r\nclass A extends Actor;\r\n"}},
       {"P/classes/B.uc"},
       {"2 uc files parsed."}},
      {"input and output folders are the same",
       {{"P/classes/A.uc", Marked}, {"P/game.upc", "[project]\r\npath=P\r\ninput=classes\r\noutput=classes\r\n"}},
       {"vellicor.parse", "project=P/game.upc"},
       1,
       {{"P/classes/A.uc", Marked}},
       {},
       {}},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    for (const auto& [Path, Bytes] : c.Files) Tree.Write(Path, Bytes);
    // Started in the tree's root, so the relative project paths of the rows are found there.
    FRun Run = e2e::RunProgram(Ucc, c.Args, Tree.Root());
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    for (const auto& [Path, Bytes] : c.Expected) {
      std::string Actual;
      // The log is not printed here, as the status check above shows it when the run itself
      // failed.
      EXPECT_TRUE(Tree.Read(Path, Actual)) << c.name << ": missing " << Path;
      EXPECT_EQ(Actual, Bytes) << c.name << ": " << Path;
    }
    // For runs that end with an error: an output that was not finished must not be there at all,
    // not even in part.
    for (const std::string& Path : c.Absent) EXPECT_FALSE(Tree.Exists(Path)) << c.name << ": " << Path;
    // Order and number of the lines are left open, so a row names only those that matter to it.
    for (const std::string& Line : c.LogLines) EXPECT_TRUE(HasLine(Run.Output, Line)) << c.name << ": " << Line << "\n" << Run.Output;
  }
}

// The bare commandlet name counts as a request for help, not as an error, hence status 0.
TEST(Run, UsageTextWithoutProject) {
  FTempTree Tree;
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse"}, Tree.Root());
  EXPECT_EQ(Run.Status, 0);
  EXPECT_TRUE(HasLine(Run.Output, "Usage:")) << Run.Output;
  EXPECT_TRUE(HasLine(Run.Output, "Directives:")) << Run.Output;
  // The statistics line would show that a run had been started without a project.
  EXPECT_EQ(Run.Output.find("uc files found."), std::string::npos);
}

// Each spelling gets a run of its own, given after the commandlet name.
TEST(Run, EveryHelpWordPrintsTheBannerAndTheUsageOnce) {
  for (const char* Word : {"help", "-help", "--help", "-h"}) {
    FTempTree Tree;
    FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", Word}, Tree.Root());
    EXPECT_EQ(Run.Status, 0) << Word;
    const size_t First = Run.Output.find("Usage:\n");
    // This has to stop the test: npos plus 1 wraps round to 0, and the next search would begin at
    // the start again.
    ASSERT_NE(First, std::string::npos) << Word << "\n" << Run.Output;
    // Searching from one character behind the first match finds any second copy of the text.
    EXPECT_EQ(Run.Output.find("Usage:\n", First + 1), std::string::npos) << Word << "\n" << Run.Output;
    // The blank in front and the line end behind pick out the banner's line, and pass over the
    // name where more text follows it on the line.
    const size_t Banner = Run.Output.find(" Vellicor\n");
    ASSERT_NE(Banner, std::string::npos) << Word;
    EXPECT_EQ(Run.Output.find(" Vellicor\n", Banner + 1), std::string::npos) << Word;
  }
}

}  // namespace
