// Process numbers: this process runs, numbers no process can have do not.
#include "platform/process_id.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessId, TellsRunningProcessesFromNumbersNoneHas) {
  struct FCase {
    const char* name;
    unsigned long Id;
    bool bRunning;
  };
  const FCase Cases[] = {
      {"this process", appProcessId(), true},
      {"zero", 0, false},
      // Above the largest process number either system hands out (POSIX
      // systems stay far below it; Windows numbers are multiples of four).
      {"2147483647", 2147483647ul, false},
#ifndef _WIN32
      // Would address every process, were it passed on as a signed number.
      {"4294967295", 4294967295ul, false},
      {"the first process", 1, true},
#endif
  };
  for (const FCase& c : Cases) EXPECT_EQ(appProcessRunning(c.Id), c.bRunning) << c.name;
}

}  // namespace
