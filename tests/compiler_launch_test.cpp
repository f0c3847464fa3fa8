// The launch of the script compiler after a run: "ucc.exe" from the working
// folder with " make -silent", its exit status, and its output in the log.
// The stand-in compiler is a shell script on Linux and a small Windows program
// (named by VELLICOR_E2E_FAKE_UCC) for the Windows build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

const std::string Ucc = VELLICOR_UCC;

bool HasLine(const std::string& Log, const std::string& Line) {
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
}

// Puts the stand-in compiler into the tree's folder as "ucc.exe"; false when
// the Windows one was not provided.
bool InstallFakeCompiler(const FTempTree& Tree) {
  if (e2e::ProgramIsWindows()) {
    const char* Fake = std::getenv("VELLICOR_E2E_FAKE_UCC");
    std::ifstream In(Fake ? Fake : "", std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    if (!In || Bytes.str().empty()) return false;
    Tree.Write("ucc.exe", Bytes.str());
    return true;
  }
  Tree.Write("ucc.exe",
             "#!/bin/sh\n"
             "echo \"$*\" > launched.txt\n"
             "echo fake compiler ran\n"
             "exit $(cat status.txt 2>/dev/null || echo 0)\n");
  std::filesystem::permissions(Tree.Root() + "/ucc.exe", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  return true;
}

TEST(CompilerLaunch, StartsUccFromTheWorkingFolder) {
  struct FCase {
    const char* name;
    bool bFake;                 // the stand-in compiler is there
    std::string CompilerStatus;  // its exit status ("" for 0)
    std::vector<std::string> Args;
    int Status;
    std::string Launched;       // what the compiler received ("" when it did not run)
    std::vector<std::string> LogLines;
  };
  const std::vector<FCase> Cases = {
      {"compiler gets make -silent", true, "", {"vellicor.parse", "project=P", "-make"}, 0, "make -silent\n",
       {"Executing: ucc.exe"}},
      {"make ini is passed with the project path", true, "",
       {"vellicor.parse", "project=P", "-make", "makeini=make.ini"}, 0, "make -silent ini=P/make.ini\n", {}},
      {"failing compiler fails the run", true, "3", {"vellicor.parse", "project=P", "-make"}, 1, "make -silent\n", {}},
      {"missing compiler", false, "", {"vellicor.parse", "project=P", "-make"}, 1, "", {"Can not execute: ucc.exe"}},
      {"no launch without -make", true, "", {"vellicor.parse", "project=P"}, 0, "", {}},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    Tree.Write("P/classes/preprocessor/A.uc", "`process\r\nclass A extends Actor;\r\n");
    if (c.bFake && !InstallFakeCompiler(Tree)) GTEST_SKIP() << "VELLICOR_E2E_FAKE_UCC names no Windows stand-in";
    if (!c.CompilerStatus.empty()) Tree.Write("status.txt", c.CompilerStatus);
    FRun Run = e2e::RunProgram(Ucc, c.Args, Tree.Root());
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    std::string Launched;
    Tree.Read("launched.txt", Launched);
    EXPECT_EQ(Launched, c.Launched) << c.name;
    for (const std::string& Line : c.LogLines)
      EXPECT_TRUE(HasLine(Run.Output, Line)) << c.name << ": " << Line << "\n" << Run.Output;
    // The compiler's output (with its own line ends) follows the run's lines.
    if (!c.Launched.empty()) {
      const size_t Compiler = Run.Output.find("fake compiler ran");
      EXPECT_NE(Compiler, std::string::npos) << c.name << "\n" << Run.Output;
      EXPECT_LT(Run.Output.find("Executing: ucc.exe"), Compiler) << c.name;
    }
  }
}

TEST(CompilerLaunch, UccBinStandsInForAMissingUccExeOnLinux) {
  if (e2e::ProgramIsWindows()) GTEST_SKIP() << "ucc-bin is the engine's Linux host";
  FTempTree Tree;
  Tree.Write("P/classes/preprocessor/A.uc", "`process\r\nclass A extends Actor;\r\n");
  Tree.Write("ucc-bin", "#!/bin/sh\necho \"$*\" > launched.txt\n");
  std::filesystem::permissions(Tree.Root() + "/ucc-bin", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=P", "-make"}, Tree.Root());
  EXPECT_EQ(Run.Status, 0) << Run.Output;
  std::string Launched;
  EXPECT_TRUE(Tree.Read("launched.txt", Launched)) << Run.Output;
  EXPECT_EQ(Launched, "make -silent\n");
}

}  // namespace
