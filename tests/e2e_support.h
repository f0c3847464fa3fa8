// Support for end-to-end tests: a temporary project tree on disk and a run of
// the real `ucc` executable inside it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class FTempTree {
 public:
  FTempTree();
  ~FTempTree();
  FTempTree(const FTempTree&) = delete;
  FTempTree& operator=(const FTempTree&) = delete;

  const std::string& Root() const { return RootPath; }
  // Writes Bytes to Root/Relative, creating folders.
  void Write(const std::string& Relative, const std::string& Bytes) const;
  void MakeDir(const std::string& Relative) const;
  // Contents of Root/Relative; false when it cannot be read.
  bool Read(const std::string& Relative, std::string& Bytes) const;
  bool Exists(const std::string& Relative) const;

 private:
  std::string RootPath;
};

// What one run of the executable did.
struct FRun {
  int Status = -1;         // exit status (128 + signal number when killed)
  std::string Output;      // standard output
  bool bTimedOut = false;  // killed after the time limit of RunProgram
};

// The program the end-to-end tests run: the built ucc, unless the environment
// variable VELLICOR_E2E_PROGRAM names another (the Windows build, say).
std::string ProgramUnderTest();
// True when the program under test is a Windows program (its name ends in
// ".exe"): cases about drive letters and the like run only then.
bool ProgramIsWindows();

// Runs Executable with Args in the folder WorkDir; standard input is empty,
// or the file StdinFile when one is named.
// The built ucc stands for the program under test, so every test runs against
// VELLICOR_E2E_PROGRAM when it is set. When VELLICOR_E2E_RUNNER is set (for
// example "wine"), its blank-separated words are put in front of the program
// and the first of them is looked up on PATH. With a TimeoutSeconds above 0
// the program is killed when it runs longer, so a hang fails the test instead
// of stopping the suite.
FRun RunProgram(const std::string& Executable, const std::vector<std::string>& Args, const std::string& WorkDir,
                int TimeoutSeconds = 0, const std::string& StdinFile = "");

// Path (written with "/") in the form the program under test prints paths:
// with "\" for a Windows program.
std::string Native(std::string Path);

// Puts the stand-in compiler into the tree's folder Folder ("" for the top,
// else ending in "/") as "ucc.exe": a shell script on Linux, the Windows
// program that VELLICOR_E2E_FAKE_UCC names for the Windows build. As
// tests/wine/fake_ucc.cpp, it writes its arguments to launched.txt (joined)
// and arguments.txt (one a line), prints the lines of compiler-output.txt
// ("stderr:" ones to standard error) or else one line of its own, and exits
// with the number in status.txt. False when the Windows one was not
// provided.
bool InstallFakeCompiler(const FTempTree& Tree, const std::string& Folder = "");

// A run of the program (started as RunProgram starts it) that goes on while
// the test does other things: watch its output, send it a signal, then
// collect it. A run not collected is killed when the object goes away.
class FRunningProgram {
 public:
  FRunningProgram(const std::string& Executable, const std::vector<std::string>& Args, const std::string& WorkDir,
                  const std::string& StdinFile = "");
  ~FRunningProgram();
  FRunningProgram(const FRunningProgram&) = delete;
  FRunningProgram& operator=(const FRunningProgram&) = delete;

  bool Started() const { return Child > 0; }
  // Reads the output until it holds Count lines that begin with Prefix, or
  // the program closes its output, or TimeoutSeconds pass; true in the first
  // case.
  bool WaitForLines(const std::string& Prefix, int Count, int TimeoutSeconds);
  // Sends signal Number to the program.
  void Signal(int Number);
  // Reads the rest of the output and waits for the end (killing the program
  // after TimeoutSeconds when above 0).
  FRun Finish(int TimeoutSeconds = 0);

 private:
  // Reads what the program writes for at most WaitMs (-1: until it writes);
  // false once the output is closed.
  bool ReadSome(int WaitMs);
  int Child = -1;
  int Output = -1;
  bool bClosed = false;
  FRun Result;
};

// A generated project for runs on many files: the name of class file I
// ("C<I>.uc"), its source (the marker, the class line and Fields lines of
// declarations, so that its output takes more than one write), the output
// the run makes of it, and a stand-in for an output of an earlier run.
std::string GeneratedName(int I);
std::string GeneratedSource(int I, int Fields);
std::string GeneratedOutput(int I, int Fields);
std::string EarlierOutput(int I);

// The names of the temporary files of saves ("*vellicor-tmp*") in Folder.
std::vector<std::string> TemporaryFiles(const std::string& Folder);

// The log with the banner's and the timing line's variable parts left out:
// every "Execution time: ..." line becomes "Execution time: <t>".
std::string StableLog(const std::string& Output);

}  // namespace e2e
