// The `vellicor` executable, the host that users install beside the engine's
// own ucc: the commandlet name may be left out. Runs the Linux `vellicor`
// built beside `ucc`, or the Windows build when that is the program under
// test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/parse.h"
#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

const std::string Marked = "`process\r\nclass A extends Actor;\r\n";
// The same bytes as Marked with "//" before the directive, so any change to the class line or the
// line ends shows.
const std::string MarkedOut = "//`process\r\nclass A extends Actor;\r\n";

// Outside Windows runs `vellicor` is expected in the same folder as the `ucc` that VELLICOR_UCC
// names.
std::string VellicorProgram() {
  if (e2e::ProgramIsWindows()) return e2e::ProgramUnderTest();
  return (std::filesystem::path(VELLICOR_UCC).parent_path() / "vellicor").string();
}

// Finds whole lines only; the break added in front lets the log's first line match.
bool HasLine(const std::string& Log, const std::string& Line) {
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
}

TEST(VellicorHost, CommandletNameIsOptional) {
  // Built from the version and date macros, so the expected line follows each build and needs no
  // change here.
  const std::string Version = "Vellicor " + FString(VELLICOR_VERSION).ToUtf8() + " (build date " +
                              FString(VELLICOR_BUILD_DATE).ToUtf8() + ")";
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
    int Status;
    bool bProcessed;                     // P/classes/A.uc written
    std::vector<std::string> LogLines;  // whole lines the output must hold
  };
  // No words at all is a question and ends with 0, while words that name no project are a mistake
  // and end with 2, though both print the usage text. A first word such as "-debug" or "project=P"
  // must not be taken for a commandlet name; "other.commandlet" must be, and is refused even with
  // a valid project behind it.
  const std::vector<FCase> Cases = {
      {"version line", {"--version"}, 0, false, {Version}},
      {"project without the commandlet name", {"project=P"}, 0, true, {" Using project directory: P", "1 uc files parsed."}},
      {"options before the project", {"-debug", "project=P"}, 0, true, {" Debug mode: on"}},
      {"with the commandlet name", {"vellicor.parse", "project=P"}, 0, true, {"1 uc files parsed."}},
      {"commandlet name in other letter case", {"VELLICOR.Parse", "project=P"}, 0, true, {"1 uc files parsed."}},
      {"no words prints the usage text", {}, 0, false, {"Usage:"}},
      {"words without a project are a usage error", {"-debug"}, 2, false, {"Usage:"}},
      {"unknown commandlet is refused", {"other.commandlet", "project=P"}, 2, false, {}},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    // Every row gets the same valid project, so a missing output comes from the words given and
    // not from a lack of input.
    Tree.Write("P/classes/preprocessor/A.uc", Marked);
    FRun Run = e2e::RunProgram(VellicorProgram(), c.Args, Tree.Root());
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    std::string Output;
    // Compared in both directions: a row that must not process fails if the output file is there.
    EXPECT_EQ(Tree.Read("P/classes/A.uc", Output), c.bProcessed) << c.name;
    if (c.bProcessed) {
      EXPECT_EQ(Output, MarkedOut) << c.name;
    }
    for (const std::string& Line : c.LogLines)
      EXPECT_TRUE(HasLine(Run.Output, Line)) << c.name << ": " << Line << "\n" << Run.Output;
  }
}

}  // namespace
