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
  int Status = -1;     // exit status
  std::string Output;  // standard output
};

// Runs Executable with Args in the folder WorkDir; standard input is empty.
FRun RunProgram(const std::string& Executable, const std::vector<std::string>& Args, const std::string& WorkDir);

// The log with the banner's and the timing line's variable parts left out:
// every "Execution time: ..." line becomes "Execution time: <t>".
std::string StableLog(const std::string& Output);

}  // namespace e2e
