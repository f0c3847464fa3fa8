// An unexpected failure inside the run passes through every guarded method
// on its way to the host, and each adds its name to the unwind trace.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/parse.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"
#include "platform/guard.h"

namespace {

// A commandlet whose source pass fails as a processor exception would.
class UFailingParse : public UParse {
 public:
  FString ParseSource(FString, INT&, INT&) override {
    guard(UParse::ParseSource);
    throw std::runtime_error("simulated failure");
    unguard;
  }
};

TEST(GuardTrace, FailureInThePassIsTracedThroughTheRunAndPassedOn) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FScopedPlatform Platform(&Log, &Files, &Clock);
  Files.AddFile(TEXT("P/classes/preprocessor/A.uc"), "`process\r\n");
  appResetUnwindTrace();
  UFailingParse Parse;
  EXPECT_THROW(Parse.Main(TEXT("project=P")), std::runtime_error);
  std::vector<std::string> Trace;
  for (const FString& Entry : appUnwindTrace()) Trace.push_back(Entry.ToUtf8());
  EXPECT_EQ(Trace, (std::vector<std::string>{"UParse::ParseSource", "UParse::ProcessFile", "UParse::Main"}));
  appResetUnwindTrace();
}

}  // namespace
