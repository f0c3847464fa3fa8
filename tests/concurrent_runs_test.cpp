// Several runs of the executable on one project at once, as an editor's
// build-on-save and a terminal may start them: every output is at every
// moment its old or its new complete text, every run succeeds (on Windows a
// run may fail to replace a file that another one holds open, and then says
// so), and no temporary file is left.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

const std::string Ucc = VELLICOR_UCC;
constexpr int Files = 30;
constexpr int Runs = 3;
constexpr int Fields = 2000;  // lines of each class: its save takes more than one write


// True when every line of the log that tells of a fault is one that a
// Windows run may print when another run holds an output open.
bool OnlyHeldFiles(const std::string& Log) {
  size_t Start = 0;
  bool bAny = false;
  while (Start < Log.size()) {
    size_t End = Log.find('\n', Start);
    if (End == std::string::npos) End = Log.size();
    const std::string Line = Log.substr(Start, End - Start);
    if (Line.find("rror") != std::string::npos) return false;
    if (Line.rfind("...can not save file: ", 0) == 0) bAny = true;
    Start = End + 1;
  }
  return bAny;
}

TEST(ConcurrentRuns, OutputsAreAlwaysOldOrNewAndNoTemporaryFileStays) {
  FTempTree Tree;
  std::vector<std::string> New(Files);
  for (int I = 0; I < Files; ++I) {
    Tree.Write("P/classes/preprocessor/" + e2e::GeneratedName(I), e2e::GeneratedSource(I, Fields));
    New[I] = e2e::GeneratedOutput(I, Fields);
  }
  const std::string Out = Tree.Root() + "/P/classes/";
  // Under Wine every start takes far longer: fewer rounds there.
  const int Rounds = e2e::ProgramIsWindows() ? 4 : 25;
  for (int Round = 0; Round < Rounds; ++Round) {
    const std::string Case = "round " + std::to_string(Round);
    // Half the outputs start out old, the others missing; every third round
    // starts with all of them new, so that the runs find nothing to write.
    const bool bAllNew = Round % 3 == 2;
    std::vector<bool> bHadOld(Files, false);
    for (int I = 0; I < Files; ++I) {
      std::error_code Ignored;
      std::filesystem::remove(Out + e2e::GeneratedName(I), Ignored);
      if (bAllNew) {
        Tree.Write("P/classes/" + e2e::GeneratedName(I), New[I]);
      } else if (I % 2 == 0) {
        Tree.Write("P/classes/" + e2e::GeneratedName(I), e2e::EarlierOutput(I));
        bHadOld[I] = true;
      }
    }

    std::atomic<bool> bRunning{true};
    std::vector<std::string> Torn;
    std::thread Watcher([&] {
      // Reads every output again and again while the runs go on.
      while (bRunning) {
        for (int I = 0; I < Files; ++I) {
          std::string Bytes;
          if (!Tree.Read("P/classes/" + e2e::GeneratedName(I), Bytes)) continue;  // not written yet
          const bool bOld = bHadOld[I] && Bytes == e2e::EarlierOutput(I);
          if (!bOld && Bytes != New[I] && Torn.size() < 5)
            Torn.push_back(e2e::GeneratedName(I) + " held " + std::to_string(Bytes.size()) + " bytes");
        }
      }
    });
    std::vector<FRun> Results(Runs);
    std::vector<std::thread> Starters;
    for (int R = 0; R < Runs; ++R)
      Starters.emplace_back([&, R] { Results[R] = e2e::RunProgram(Ucc, {"vellicor.parse", "project=P"}, Tree.Root(), 120); });
    for (std::thread& Starter : Starters) Starter.join();
    bRunning = false;
    Watcher.join();

    for (const std::string& What : Torn) ADD_FAILURE() << Case << ": " << What;
    for (int R = 0; R < Runs; ++R) {
      const FRun& Run = Results[R];
      EXPECT_FALSE(Run.bTimedOut) << Case << ", run " << R;
      if (e2e::ProgramIsWindows() && Run.Status == 1) {
        EXPECT_TRUE(OnlyHeldFiles(Run.Output)) << Case << ", run " << R << ":\n" << Run.Output;
      } else {
        EXPECT_EQ(Run.Status, 0) << Case << ", run " << R << ":\n" << Run.Output;
      }
    }
    for (int I = 0; I < Files; ++I) {
      std::string Bytes;
      EXPECT_TRUE(Tree.Read("P/classes/" + e2e::GeneratedName(I), Bytes) && Bytes == New[I]) << Case << ": " << e2e::GeneratedName(I);
    }
    const std::vector<std::string> Left = e2e::TemporaryFiles(Out);
    EXPECT_TRUE(Left.empty()) << Case << ": " << Left.front() << " left behind";
  }
}

}  // namespace
