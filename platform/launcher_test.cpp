#include "platform/launcher.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>

#include <gtest/gtest.h>

#include "fakes/fake_launcher.h"
#include "platform/temp_folder_support.h"

namespace {

std::string Show(const TArray<FString>& List) {
  std::string Out;
  for (const FString& Word : List) Out += "[" + Word.ToUtf8() + "]";
  return Out;
}

TEST(LauncherTest, SplitsParametersIntoWords) {
  struct FCase {
    const char* name;
    const TCHAR* Params;
    const char* Words;
  };
  const FCase Cases[] = {
      {"compiler parameters with leading blank", u" make -silent", "[make][-silent]"},
      {"runs of blanks give no empty words", u"a   b  ", "[a][b]"},
      {"with ini", u" make -silent ini=../MyProject/make.ini", "[make][-silent][ini=../MyProject/make.ini]"},
      {"quoted word keeps its blanks", u"make \"ini=../My Project/make.ini\"", "[make][ini=../My Project/make.ini]"},
      {"empty", u"", ""},
      {"only blanks", u"   ", ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Show(appSplitLaunchWords(c.Params)), c.Words) << c.name;
}

TEST(LauncherTest, FakeRecordsCallsAndAnswersWithItsStatus) {
  FFakeLauncher Launcher;
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT(" make -silent"), Error), 0) << "default status";
  Launcher.Status = -1;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT(""), Error), -1) << "cannot start";
  EXPECT_FALSE(Error.IsEmpty()) << "error text for a failed start";
  ASSERT_EQ(Launcher.Calls.size(), 2u) << "calls recorded";
  EXPECT_TRUE(Launcher.Calls[0].Program.Exact(u"ucc.exe") && Launcher.Calls[0].Params.Exact(u" make -silent"))
      << "first call";
}

#ifndef _WIN32
// A stand-in compiler: writes its arguments, one a line, into the file named
// by its own name plus ".args", and exits as its first argument says.
void WriteProgram(const FTempFolder& Temp, const std::string& Relative, int Status) {
  Temp.Write(Relative,
             "#!/bin/sh\n"
             "printf '%s\\n' \"$@\" > \"$0.args\"\n"
             "case \"$1\" in fail) exit 3;; kill) kill -TERM $$;; esac\n"
             "exit " + std::to_string(Status) + "\n");
  ASSERT_EQ(::chmod((Temp.Path() + "/" + Relative).c_str(), 0755), 0);
}

class RealLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir((Temp.Path() + "/bin").c_str(), 0777), 0);
    const char* Path = std::getenv("PATH");
    OldPath = Path ? Path : "";
    ::setenv("PATH", (Temp.Path() + "/bin:" + OldPath).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", OldPath.c_str(), 1); }
  FTempFolder Temp;
  std::string OldPath;
  FRealLauncher Launcher;
};

TEST_F(RealLauncherTest, RunsTheProgramInTheWorkingFolderAndReturnsItsStatus) {
  WriteProgram(Temp, "ucc.exe", 0);
  WriteProgram(Temp, "bin/ucc.exe", 5);
  FScopedWorkingFolder Here(Temp.Path());
  struct FCase {
    const char* name;
    const TCHAR* Params;
    int Status;
    const char* Args;
  };
  const FCase Cases[] = {
      {"exit 0", u" make -silent", 0, "make\n-silent\n"},
      {"exit 3", u"fail  now", 3, "fail\nnow\n"},
      {"ended by a signal", u"kill", 128 + 15, "kill\n"},
      {"blank words are not passed", u" ", 0, "\n"},
  };
  for (const FCase& c : Cases) {
    FString Error;
    EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), c.Params, Error), c.Status) << c.name << ": " << Error;
    std::string Args;
    EXPECT_TRUE(Temp.Read("ucc.exe.args", Args)) << c.name;
    EXPECT_EQ(Args, c.Args) << c.name;
  }
}

TEST_F(RealLauncherTest, FallsBackToPathAndReportsAMissingProgram) {
  WriteProgram(Temp, "bin/ucc.exe", 5);
  // Not executable: skipped in favour of PATH.
  Temp.Write("ucc.exe", "#!/bin/sh\nexit 9\n");
  ASSERT_EQ(::chmod((Temp.Path() + "/ucc.exe").c_str(), 0644), 0);
  FScopedWorkingFolder Here(Temp.Path());
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT("make"), Error), 5) << "found on PATH: " << Error;

  struct FCase {
    const char* name;
    const TCHAR* Program;
  };
  const FCase Missing[] = {
      {"nowhere", u"no-such-program.exe"},
      {"folder given", u"./missing/ucc.exe"},
      {"empty name", u""},
  };
  for (const FCase& c : Missing) {
    FString Why;
    EXPECT_EQ(Launcher.Launch(c.Program, TEXT("make"), Why), -1) << c.name;
    EXPECT_FALSE(Why.IsEmpty()) << c.name;
  }
}
#endif

}  // namespace
