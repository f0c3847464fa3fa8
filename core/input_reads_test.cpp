// The input files read ahead of the pass: small ones come whole with their
// form, a large one is left to the run, a failed read is told as such.
#include "core/input_reads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace {

typedef FInputReads::ERead ERead;

TEST(InputReads, SmallFilesComeReadLargeOnesAreLeftFailuresAreTold) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FScopedPlatform Platform(&Log, &Files);
  Files.AddFile(TEXT("in/A.uc"), std::string("\xFF\xFE" "a\0", 4));
  Files.AddFile(TEXT("in/Large.uc"), std::string(70 * 1024, 'x'));
  Files.AddFile(TEXT("in/Locked.uc"), "x");
  Files.Fault = [](FMemoryFileManager::EOp Op, const FString& Path) {
    return Op == FMemoryFileManager::EOp::Read && Path.Contains(u"Locked");
  };
  struct FCase {
    const char* name;
    const TCHAR* Path;  // as the run asks for it
    ERead Expected;
  };
  const FCase Cases[] = {
      {"a small file", TEXT("in/A.uc"), ERead::Loaded},
      {"a large file", TEXT("in/Large.uc"), ERead::NotAhead},
      {"a file that cannot be read", TEXT("in/Locked.uc"), ERead::Failed},
      {"a missing file is left to the run", TEXT("in/Gone.uc"), ERead::NotAhead},
      {"a file the run asks for out of order", TEXT("in/Other.uc"), ERead::NotAhead},
      {"past the end", TEXT("in/Late.uc"), ERead::NotAhead},
  };
  FInputReads Reads({TEXT("in/A.uc"), TEXT("in/Large.uc"), TEXT("in/Locked.uc"), TEXT("in/Gone.uc"),
                     TEXT("in/Fifth.uc")});
  for (const FCase& c : Cases) {
    FString Text;
    FTextForm Form;
    EXPECT_EQ(Reads.TakeNext(c.Path, Text, Form), c.Expected) << c.name;
    if (c.Expected == ERead::Loaded) {
      EXPECT_EQ(Text.ToUtf8(), "a") << c.name;
      EXPECT_EQ(Form.Encoding, ETextEncoding::Utf16LE) << c.name;
    }
  }
}

}  // namespace
