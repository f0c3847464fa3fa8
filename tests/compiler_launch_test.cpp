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
using e2e::InstallFakeCompiler;
using e2e::Native;

const std::string Ucc = VELLICOR_UCC;

bool HasLine(const std::string& Log, const std::string& Line) {
  return ("\n" + Log).find("\n" + Line + "\n") != std::string::npos;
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
      {"missing compiler", false, "", {"vellicor.parse", "project=P", "-make"}, 1, "",
       {e2e::ProgramIsWindows() ? "Can not execute: ucc.exe"
                                : "Can not execute: ucc-bin (no ucc.exe or ucc-bin in the working folder or on PATH)"}},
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
  EXPECT_TRUE(HasLine(Run.Output, "Executing: ucc-bin")) << "the program that started is named\n" << Run.Output;
}

// A game install in miniature: the package MyMod beside the System folder
// the build runs in, with a processed class and a copied one.
void WritePackage(const FTempTree& Tree) {
  Tree.Write("MyMod/classes/preprocessor/Foo.uc", "`process\r\nclass Foo extends Actor;\r\nvar int X;\r\n");
  Tree.Write("MyMod/classes/preprocessor/Bar.uc", "class Bar extends Actor;\r\n");
  Tree.MakeDir("System");
}

// True when the lines appear in Output in this order, each whole.
bool HasLinesInOrder(const std::string& Output, const std::vector<std::string>& Lines) {
  size_t From = 0;
  for (const std::string& Line : Lines) {
    const size_t At = ("\n" + Output).find("\n" + Line, From);
    if (At == std::string::npos) return false;
    From = At + Line.size();
  }
  return true;
}

// What the compiler prints about the package, as it names the files.
std::string CompilerLines() {
  return Native("../MyMod/Classes/Foo.uc(3) : Error, Bad or missing expression in '='") + "\r\n" + "stderr:" +
         Native("../MyMod/Classes/Bar.uc(1) : Warning, Unused") + "\r\n" +
         Native("../OtherMod/Classes/Foo.uc(3) : Error, another package") + "\r\n" +
         "Compile aborted due to errors.\r\n";
}

// The same lines as we print them.
std::vector<std::string> RewrittenLines() {
  return {Native("../MyMod/classes/preprocessor/Foo.uc(3) : Error, Bad or missing expression in '='") + "\r\n",
          Native("../MyMod/classes/preprocessor/Bar.uc(1) : Warning, Unused") + "\r\n",
          Native("../OtherMod/Classes/Foo.uc(3) : Error, another package") + "\r\n",
          "Compile aborted due to errors.\r\n"};
}

TEST(CompilerLaunch, MakeShowsTheCompilersLinesAtTheSourceLines) {
  FTempTree Tree;
  WritePackage(Tree);
  if (!InstallFakeCompiler(Tree, "System/")) GTEST_SKIP() << "VELLICOR_E2E_FAKE_UCC names no Windows stand-in";
  Tree.Write("System/compiler-output.txt", CompilerLines());
  Tree.Write("System/status.txt", "1");
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=../MyMod", "-make"}, Tree.Root() + "/System");
  EXPECT_EQ(Run.Status, 1) << Run.Output;
  std::vector<std::string> Lines = {"Executing: ucc.exe\n"};
  for (const std::string& Line : RewrittenLines()) Lines.push_back(Line);
  Lines.push_back("Compiler exited with status 1.\n");
  EXPECT_TRUE(HasLinesInOrder(Run.Output, Lines)) << Run.Output;
}

TEST(CompilerLaunch, TheConfigurationWordIsOneArgumentWithBlanks) {
  FTempTree Tree;
  Tree.Write("My Mod/classes/preprocessor/A.uc", "`process\r\nclass A extends Actor;\r\n");
  Tree.MakeDir("System");
  if (!InstallFakeCompiler(Tree, "System/")) GTEST_SKIP() << "VELLICOR_E2E_FAKE_UCC names no Windows stand-in";
  FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=../My Mod", "-make", "makeini=make.ini"},
                             Tree.Root() + "/System");
  EXPECT_EQ(Run.Status, 0) << Run.Output;
  std::string Arguments;
  EXPECT_TRUE(Tree.Read("System/arguments.txt", Arguments)) << Run.Output;
  EXPECT_EQ(Arguments, "make\n-silent\nini=../My Mod/make.ini\n");
}

TEST(CompilerLaunch, VellicorMapRewritesALogFileOrStandardInput) {
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
    bool bStdin;                     // the compiler output comes on standard input
    std::string Output;              // what the compiler printed
    std::vector<std::string> Lines;  // what we print, in order
    int Status;
  };
  std::string Compiled = CompilerLines();
  // The stand-in's "stderr:" mark is no part of what a log holds.
  const std::string Mark = "stderr:";
  Compiled.erase(Compiled.find(Mark), Mark.size());
  const std::string Warning = Native("../MyMod/Classes/Bar.uc(1) : Warning, Unused") + "\r\n";
  const std::string Success = "Success - 0 error(s), 1 warning(s)\r\n";
  const std::vector<FCase> Cases = {
      {"from the engine's log file", {"vellicor.map", "project=../MyMod", "log=ucc.log"}, false, Compiled,
       RewrittenLines(), 1},
      {"from standard input", {"vellicor.map", "project=../MyMod"}, true, Compiled, RewrittenLines(), 1},
      {"warnings only", {"vellicor.map", "project=../MyMod"}, true, Warning + Success,
       {Native("../MyMod/classes/preprocessor/Bar.uc(1) : Warning, Unused") + "\r\n", Success}, 0},
      {"no line map", {"vellicor.map", "project=../OtherMod"}, true, Warning + Success,
       {" No line map for project ../OtherMod: run vellicor.parse first.\n", Warning, Success}, 1},
      {"without project", {"vellicor.map", "log=ucc.log"}, false, Success,
       {"Usage: ucc vellicor.map project=<project_dir|project_file.upc> [-bIsPackage] [log=<file>]\n"}, 2},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    WritePackage(Tree);
    FRun Parse = e2e::RunProgram(Ucc, {"vellicor.parse", "project=../MyMod"}, Tree.Root() + "/System");
    ASSERT_EQ(Parse.Status, 0) << c.name << "\n" << Parse.Output;
    Tree.Write("System/ucc.log", c.Output);
    FRun Run = e2e::RunProgram(Ucc, c.Args, Tree.Root() + "/System", 0,
                               c.bStdin ? Tree.Root() + "/System/ucc.log" : std::string());
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    EXPECT_TRUE(HasLinesInOrder(Run.Output, c.Lines)) << c.name << "\n" << Run.Output;
    // Nothing but the compiler's lines and our own message.
    size_t Count = 0;
    for (char C : Run.Output) Count += C == '\n';
    EXPECT_EQ(Count, c.Lines.size()) << c.name << "\n" << Run.Output;
  }
}

}  // namespace
