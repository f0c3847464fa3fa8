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
  FPassResult RunPass(FPassInput, FFileManager&) override {
    guard(UParse::RunPass);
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
  EXPECT_EQ(Trace, (std::vector<std::string>{"UParse::RunPass", "FFileRun::ProcessFile", "UParse::Main"}));
  appResetUnwindTrace();
}

// A pass that fails only on A.uc, after B.uc has gone to be saved.
class UFailingOnAParse : public UParse {
 public:
  FPassResult RunPass(FPassInput Input, FFileManager& Files) override {
    guard(UParse::RunPass);
    if (Input.FileName == TEXT("A.uc")) throw std::runtime_error("simulated failure");
    return UParse::RunPass(std::move(Input), Files);
    unguard;
  }
};

TEST(GuardTrace, AFailureLeavesTheEarlierFilesSavedAndTheirLinesPrinted) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FScopedPlatform Platform(&Log, &Files, &Clock);
  Files.AddFile(TEXT("P/classes/preprocessor/A.uc"), "`process\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/B.uc"), "`process\r\n`warn(b)\r\n");
  appResetUnwindTrace();
  {
    UFailingOnAParse Parse;
    EXPECT_THROW(Parse.Main(TEXT("project=P")), std::runtime_error);
  }
  std::vector<std::string> Parsed;
  for (const FString& Line : Log.Lines)
    if (Line.Raw().rfind(u"Parsing file: ", 0) == 0 || Line.Raw().find(u"Warning, b") != std::u16string::npos)
      Parsed.push_back(Line.ToUtf8());
  EXPECT_EQ(Parsed, (std::vector<std::string>{"Parsing file: B.uc", "P/classes/preprocessor/B.uc(2) : Warning, b",
                                              "Parsing file: A.uc"}));
  std::string Saved;
  EXPECT_TRUE(Files.GetFile(TEXT("P/classes/B.uc"), Saved));
  EXPECT_EQ(Saved, "//`process\r\n//`warn(b)\r\n");
  appResetUnwindTrace();
}

}  // namespace
