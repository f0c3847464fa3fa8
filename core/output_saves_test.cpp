// Outputs are saved while the next files are processed: a pass that reads an
// output, or lists the folder it is in, must still find what the saves of
// the files before it wrote.
#include <gtest/gtest.h>

#include <string>

#include "core/parse.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace {

typedef FMemoryFileManager::EOp EOp;

TEST(OutputSaves, APassFindsWhatTheSavesOfEarlierFilesWrote) {
  struct FCase {
    const char* name;
    const char* Directive;  // in A.uc, which is processed after B.uc
    EOp Op;                 // how the pass reaches B's output
    const char* Path;       // the path it reaches it by, as the disk sees it
  };
  const FCase Cases[] = {
      {"an include of the output", "`include(classes/b.UC)", EOp::Read, "P/classes/b.UC"},
      {"an import listing the output folder", "`import(classes,uc,TEXTURE)", EOp::Find, "P/classes"},
  };
  for (const FCase& c : Cases) {
    FMemoryLog Log;
    FMemoryFileManager Files;
    FFixedClock Clock;
    FScopedPlatform Platform(&Log, &Files, &Clock);
    Files.AddFile(TEXT("P/classes/preprocessor/B.uc"), "`process\r\nclass B extends Actor;\r\n");
    Files.AddFile(TEXT("P/classes/preprocessor/A.uc"), std::string("`process\r\n") + c.Directive + "\r\n");
    // What the output folder holds the last time it is reached that way
    // (the pass of A comes last; the run lists the folder at its start).
    bool bReached = false, bSaved = false;
    Files.Fault = [&](EOp Op, const FString& Path) {
      if (Op == c.Op && Path.Raw() == FString::FromUtf8(c.Path).Raw()) {
        bReached = true;
        bSaved = Files.Files.count(u"P/classes/B.uc") != 0;
      }
      return false;
    };
    UParse Parse;
    EXPECT_EQ(Parse.Main(TEXT("project=P")), 0) << c.name;
    EXPECT_TRUE(bReached) << c.name;
    EXPECT_TRUE(bSaved) << c.name << ": B.uc was not saved yet";
    EXPECT_EQ(Parse.ExitStatus(), 0) << c.name;
  }
}

// A header that every class includes is read once in a run; a file that
// changed since the run read it (here an output that a later class of the
// run saved again) is read anew.
TEST(OutputSaves, EmbeddedFilesAreReadOnceAndAgainWhenTheyChanged) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FScopedPlatform Platform(&Log, &Files, &Clock);
  // Processed in the order C, B, A.
  Files.AddFile(TEXT("P/inc/h.uci"), "var int H;\r\n");
  Files.AddFile(TEXT("P/classes/B.uc"), "old B\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/C.uc"), "`process\r\n`include(inc/h.uci)\r\n`include(classes/B.uc)\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/B.uc"), "`process\r\nnew B\r\n");
  Files.AddFile(TEXT("P/classes/preprocessor/A.uc"), "`process\r\n`include(inc/h.uci)\r\n`include(classes/B.uc)\r\n");
  UParse Parse;
  EXPECT_EQ(Parse.Main(TEXT("project=P")), 0);
  EXPECT_EQ(Parse.ExitStatus(), 0);
  int HeaderReads = 0;
  for (const FString& Read : Files.Reads) HeaderReads += Read.Raw() == u"P/inc/h.uci";
  EXPECT_EQ(HeaderReads, 1) << "the header is read once";
  std::string C, A;
  ASSERT_TRUE(Files.GetFile(TEXT("P/classes/C.uc"), C));
  ASSERT_TRUE(Files.GetFile(TEXT("P/classes/A.uc"), A));
  EXPECT_EQ(C, "//`process\r\n//`include(inc/h.uci)\r\nvar int H;\r\n//`include(classes/B.uc)\r\nold B\r\n");
  EXPECT_EQ(A, "//`process\r\n//`include(inc/h.uci)\r\nvar int H;\r\n//`include(classes/B.uc)\r\n//`process\r\n"
               "new B\r\n");
}

}  // namespace
