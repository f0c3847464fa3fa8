/*
 * Checks word splitting, line splitting, the fake launcher and, on POSIX systems, real child
 * processes. The real runs start small shell scripts written into a temporary folder, whose bin
 * folder is put first on PATH for each test. Scripts report back through their exit status, their
 * output or a file of their arguments. FRecorder turns the listener's calls into strings, so that
 * one comparison covers content, order and line ends.
 */
#include "platform/launcher.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_launcher.h"
#include "platform/temp_folder_support.h"

namespace {

// The brackets show where words begin and end: an empty word would appear as [], while an empty
// list gives an empty string.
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
  // The failed start counts as a call too. Stops the test here on a wrong count, before Calls[0]
  // is read.
  ASSERT_EQ(Launcher.Calls.size(), 2u) << "calls recorded";
  EXPECT_TRUE(Launcher.Calls[0].Program.Exact(u"ucc.exe") && Launcher.Calls[0].Params.Exact(u" make -silent"))
      << "first call";
}

// Records what a launched program did.
struct FRecorder : public FLaunchListener {
  void Started(const FString& Program) override { Events.push_back("started " + Program.ToUtf8()); }
  // Copies the line: the view may point into the splitter's buffer, which is cleared as soon as
  // this returns.
  void Output(std::string_view Line) override { Events.push_back("[" + std::string(Line) + "]"); }
  std::vector<std::string> Events;
};

TEST(LauncherTest, SplitterHandsOnWholeLinesAsTheyComplete) {
  struct FCase {
    const char* name;
    std::vector<std::string> Pieces;
    std::vector<std::string> Lines;
  };
  // In the three-piece case "ab" and "c" only wait, "d\r\ne" completes abcd, and Finish hands on
  // the e. The last case gives its lengths, 3 and 5, because a plain literal would end at the zero
  // byte.
  const std::vector<FCase> Cases = {
      {"lines in one piece", {"a\r\nb\n"}, {"[a\r\n]", "[b\n]"}},
      {"a line over three pieces", {"ab", "c", "d\r\ne"}, {"[abcd\r\n]", "[e]"}},
      {"CR and LF in two pieces", {"x\r", "\n"}, {"[x\r\n]"}},
      {"a lone CR stays inside the line", {"50%\r60%\n"}, {"[50%\r60%\n]"}},
      {"empty lines", {"\n\n"}, {"[\n]", "[\n]"}},
      {"nothing", {}, {}},
      {"bytes kept", {std::string("\0\xff\n", 3)}, {std::string("[\0\xff\n]", 5)}},
  };
  for (const FCase& c : Cases) {
    FRecorder Recorder;
    FLineSplitter Splitter;
    for (const std::string& Piece : c.Pieces) Splitter.Add(Piece, Recorder);
    Splitter.Finish(Recorder);
    EXPECT_EQ(Recorder.Events, c.Lines) << c.name;
  }
}

TEST(LauncherTest, FakeScriptsTheProgramsStartAndOutput) {
  FFakeLauncher Launcher;
  Launcher.StartedAs = TEXT("ucc-bin");
  Launcher.Output = {"one\n", "two"};
  Launcher.Status = 1;
  FRecorder Recorder;
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT(" make"), Error, &Recorder), 1);
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"started ucc-bin", "[one\n]", "[two]"}));
  Launcher.Status = -1;
  // A fresh recorder, as the first one still holds the events of the run that started.
  FRecorder NotStarted;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT(" make"), Error, &NotStarted), -1);
  EXPECT_TRUE(NotStarted.Events.empty()) << "a program that cannot start says nothing";
}

#ifndef _WIN32
// A stand-in compiler: writes its arguments, one a line, into the file named
// by its own name plus ".args", and exits as its first argument says.
void WriteProgram(const FTempFolder& Temp, const std::string& Relative, int Status) {
  // The first argument overrides Status: fail exits with 3, and kill ends the script by SIGTERM.
  // Without arguments printf still applies its format once, so the file then holds a single line
  // end.
  Temp.Write(Relative,
             "#!/bin/sh\n"
             "printf '%s\\n' \"$@\" > \"$0.args\"\n"
             "case \"$1\" in fail) exit 3;; kill) kill -TERM $$;; esac\n"
             "exit " + std::to_string(Status) + "\n");
  // Without the execute bit the launcher would pass the script over. A failed assertion leaves
  // only this helper, not the test that called it.
  ASSERT_EQ(::chmod((Temp.Path() + "/" + Relative).c_str(), 0755), 0);
}

class RealLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir((Temp.Path() + "/bin").c_str(), 0777), 0);
    const char* Path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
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
  // The same name with another status: a result of 5 would show that PATH was preferred to the
  // working folder.
  WriteProgram(Temp, "bin/ucc.exe", 5);
  FScopedWorkingFolder Here(Temp.Path());
  struct FCase {
    const char* name;
    const TCHAR* Params;
    int Status;
    const char* Args;
  };
  // SIGTERM is 15, so the killed script reports 143. Each run overwrites the arguments file, so a
  // case sees only its own words.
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
  // Mode 0644 has no execute bit, so the search goes on to bin/ucc.exe and its 5; a 9 would mean
  // that this file had run.
  ASSERT_EQ(::chmod((Temp.Path() + "/ucc.exe").c_str(), 0644), 0);
  FScopedWorkingFolder Here(Temp.Path());
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT("make"), Error), 5) << "found on PATH: " << Error;

  struct FCase {
    const char* name;
    const TCHAR* Program;
  };
  // A name with a slash is not searched on PATH, so the second case fails although bin/ucc.exe
  // exists. An empty name is refused without a search.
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

TEST_F(RealLauncherTest, OutputAndErrorsComeThroughThePipeInTheirOrder) {
  // The error line is written between two standard output lines, so it keeps its place only if
  // both streams share one pipe. The last line has no line end and reaches the recorder through
  // the splitter's Finish.
  Temp.Write("bin/talker",
             "#!/bin/sh\n"
             "printf 'A.uc(1) : Error, x\\r\\n'\n"
             "printf 'to stderr\\n' >&2\n"
             "printf 'no line end'\n"
             "exit 2\n");
  ASSERT_EQ(::chmod((Temp.Path() + "/bin/talker").c_str(), 0755), 0);
  FRecorder Recorder;
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("talker"), TEXT(""), Error, &Recorder), 2) << Error;
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"started talker", "[A.uc(1) : Error, x\r\n]",
                                                       "[to stderr\n]", "[no line end]"}));
}

TEST_F(RealLauncherTest, UccBinIsNamedWhereItStandsIn) {
  // Only ucc-bin is written here: the launcher turns to it once the search for ucc.exe has found
  // nothing, and then gives the listener the name it really started.
  WriteProgram(Temp, "bin/ucc-bin", 0);
  FRecorder Recorder;
  FString Error;
  EXPECT_EQ(Launcher.Launch(TEXT("ucc.exe"), TEXT("make"), Error, &Recorder), 0) << Error;
  ASSERT_FALSE(Recorder.Events.empty());
  EXPECT_EQ(Recorder.Events[0], "started ucc-bin");
}
#endif

}  // namespace
