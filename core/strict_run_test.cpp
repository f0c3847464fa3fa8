// Runs that reported diagnostics: the summary line among the statistics, the
// strict exit status, and the usage status of a command line without project.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/run_fixture.h"

namespace {

using coretest::FRunEnv;
using coretest::PassMark;
using coretest::Sep;

// The scripted pass leaves the marker line in place, so the file written for this source is
// PassMark followed by these same bytes.
const std::string MarkedA = "`process\r\nclass A extends Actor;\r\n";
// The warning of every case whose settings begin with "clen=1".
const char* const Warned = "game.upc(4) : Warning, unknown key clen in [project]";

struct FCase {
  const char* name;
  std::string Settings;                 // lines of [project] after path=P and make=true
  const char* Parms;
  std::function<void(FRunEnv&)> Setup;  // may be empty
  std::vector<std::string> Tail;        // the log from the statistics on
  int ExitStatus;
};

TEST(StrictRuns, SummaryAndStatus) {
  const std::vector<std::string> Launch = {"Execution time: 1.500000 seconds", Sep, "Executing: ucc.exe"};
  // Middle lands between the file counts and the timing, which pins the place of the summary as
  // well as its text. With an empty Middle the counts must be followed directly by the time, so a
  // stray summary line fails the case.
  auto Stats = [&](std::vector<std::string> Middle) {
    std::vector<std::string> Out = {Sep, "1 uc files found.", "1 uc files parsed.", "1 written, 0 unchanged, 0 not saved."};
    Out.insert(Out.end(), Middle.begin(), Middle.end());
    Out.insert(Out.end(), Launch.begin(), Launch.end());
    return Out;
  };
  // A warning alone gives status 1 only in a strict run, while an error gives 1 without strict. In
  // the last case the misspelled "ouput" is a second unknown key beside "clen", hence 2 warnings,
  // and the error is reported before Main, so Main has to keep counts made earlier.
  const std::vector<FCase> Cases = {
      {"a warning is summed up; an ordinary run passes", "clen=1\r\n", "project=game.upc", nullptr,
       Stats({"0 error(s), 1 warning(s)."}), 0},
      {"project key strict fails a run with a warning", "clen=1\r\nstrict=true\r\n", "project=game.upc", nullptr,
       Stats({"0 error(s), 1 warning(s)."}), 1},
      {"option -strict counts with a project file too", "clen=1\r\n", "project=game.upc -strict", nullptr,
       Stats({"0 error(s), 1 warning(s)."}), 1},
      {"strict=false keeps an ordinary run", "clen=1\r\nSTRICT=false\r\n", "project=game.upc", nullptr,
       Stats({"0 error(s), 1 warning(s)."}), 0},
      {"a strict run without diagnostics has no summary line and passes", "strict=true\r\n", "project=game.upc",
       nullptr, Stats({}), 0},
      {"the summary comes before the native functions", "clen=1\r\n", "project=game.upc",
       [](FRunEnv& E) { E.Parse.NativeStep = 2; }, Stats({"0 error(s), 1 warning(s).", "2 native functions."}), 0},
      {"errors and warnings are counted apart", "clen=1\r\nouput=x\r\n", "project=game.upc",
       [](FRunEnv& E) { E.Parse.ReportError(TEXT("A.uc"), 2, TEXT("Broken")); },
       Stats({"1 error(s), 2 warning(s)."}), 1},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{"game.upc", "[project]\r\npath=P\r\nmake=true\r\n" + c.Settings},
                {"P/classes/preprocessor/A.uc", MarkedA}});
    if (c.Setup) c.Setup(E);
    EXPECT_EQ(E.Parse.Main(FString::FromUtf8(c.Parms)), 0) << c.name;
    const std::vector<std::string> Lines = E.Lines();
    // Stops the test when the log is too short, since Lines.end() - c.Tail.size() would otherwise
    // point before the first line.
    ASSERT_GE(Lines.size(), c.Tail.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(Lines.end() - c.Tail.size(), Lines.end()), c.Tail) << c.name;
    EXPECT_EQ(std::find(Lines.begin(), Lines.end(), Warned) != Lines.end(),
              c.Settings.find("clen=1") != std::string::npos)
        << c.name;
    // Strict or not, files are written and the compiler is launched.
    EXPECT_EQ(E.File("P/classes/A.uc"), PassMark + MarkedA) << c.name;
    EXPECT_EQ(E.Launcher.Calls.size(), 1u) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), c.ExitStatus) << c.name;
  }
}

// In a run on a directory the words behind the project can define globals: V=1 is stored, -strict
// is not. The warning reported before Main gives the strict run something to fail on, hence status
// 1.
TEST(StrictRuns, OptionOfADirectoryRunIsNoGlobal) {
  FRunEnv E;
  E.AddFiles({{"P/classes/preprocessor/A.uc", MarkedA}});
  E.Parse.ReportWarning(TEXT("P/classes/preprocessor/A.uc"), 1, TEXT("w"));
  E.Parse.Main(TEXT("project=P -strict V=1"));
  EXPECT_EQ(coretest::Utf8(E.Parse.Settings.GlobalVariables.Text()), "V=1||");
  EXPECT_EQ(E.File("P/classes/A.uc"), PassMark + MarkedA);
  EXPECT_EQ(E.Parse.ExitStatus(), 1);
}

TEST(StrictRuns, UsageStatus) {
  struct FUsage {
    const char* name;
    const char* Parms;
    int Status;
  };
  // Status 0 needs an empty command line or nothing but help and version words; one other word, as
  // in "help -clean", makes it 2.
  const std::vector<FUsage> Cases = {
      {"no words", "", 0},
      {"help", "help", 0},
      {"help words in any letter case", "HELP -Help --HELP", 0},
      {"version", "--version", 0},
      {"an option without project", "-debug", 2},
      {"a global without project", "VERSION=2", 2},
      {"help with another word", "help -clean", 2},
      {"a misspelled project word", "projet=P", 2},
      {"a quoted help word", "\"help\"", 0},
  };
  for (const FUsage& c : Cases) {
    FRunEnv E;
    EXPECT_EQ(E.Parse.Main(FString::FromUtf8(c.Parms)), 0) << c.name;
    // Built only after Main has run: it puts its own log behind GWarn, so PrintUsage writes the
    // expected text there while E keeps what Main printed.
    coretest::FRunEnv Reference;
    UParse::PrintUsage(*GWarn);
    EXPECT_EQ(E.Lines(), Reference.Lines()) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), c.Status) << c.name;
  }
}

}  // namespace
