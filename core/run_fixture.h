// Test fixtures of the core room: the in-memory platform of one run and a
// commandlet whose source pass the test scripts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/parse.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace coretest {

// The separator line that frames the blocks of a run.
extern const char* const Sep;

// A commandlet whose pass marks its result, records the files it saw and
// stops the run or keeps a file unsaved when told to.
class UScriptedParse : public UParse {
 public:
  // Its records are kept on the run's thread: every file is made there.
  UScriptedParse() { PassHelpers = 0; }
  FPassResult RunPass(FPassInput Input, FFileManager& Files) override;

  std::vector<std::string> Seen;  // FileName of every pass, in order
  std::string StopOn;             // the file whose pass stops the run
  std::string ErrorOn;            // the file whose pass leaves it unsaved
  INT NativeStep = 0;             // numbers each pass uses up
};

// What every pass result starts with.
extern const char* const PassMark;

// One run's in-memory log, files, clock and launcher, and the commandlet.
// The clock stands 1.5 seconds after the commandlet's start time.
struct FRunEnv {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FFakeLauncher Launcher;
  FScopedPlatform Platform{&Log, &Files, &Clock, &Launcher};
  UScriptedParse Parse;

  FRunEnv();
  // Adds files (path -> bytes) to the tree.
  void AddFiles(const std::map<std::string, std::string>& Tree);
  // The log lines as UTF-8.
  std::vector<std::string> Lines() const;
  // The bytes of a file; "<absent>" when there is none.
  std::string File(const std::string& Path) const;
};

// Sets the process command line for the lifetime of the object.
class FScopedCmdLine {
 public:
  explicit FScopedCmdLine(const std::string& Line);
  ~FScopedCmdLine();

 private:
  FString Old;
};

// UTF-8 of a text, for comparisons in tests.
std::string Utf8(const FString& Text);

}  // namespace coretest
