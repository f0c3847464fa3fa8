// Runs interrupted by a signal, on a project large enough that the signal
// comes while files are being processed and saved: the run finishes the save
// under way, prints every line of every file it saved, saves the line map of
// those files, prints "Interrupted." and ends with status 130, leaving no
// temporary file, and every output is its old or its new complete text. Against the Windows build under
// Wine, SIGINT arrives as the console's Ctrl-C event.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_text.h"
#include "symbols/line_map_text.h"
#include "tests/e2e_support.h"

namespace {

using e2e::FRun;
using e2e::FTempTree;

const std::string Ucc = VELLICOR_UCC;
constexpr int Files = 2000;
constexpr int Fields = 400;


std::string LastLine(const std::string& Output) {
  std::string Text = Output;
  if (!Text.empty() && Text.back() == '\n') Text.pop_back();
  const size_t Break = Text.rfind('\n');
  return Break == std::string::npos ? Text : Text.substr(Break + 1);
}

TEST(Interrupt, ARunStoppedBySignalLeavesWholeOutputsAndNoTemporaryFile) {
  FTempTree Tree;
  for (int I = 0; I < Files; ++I) {
    Tree.Write("P/classes/preprocessor/" + e2e::GeneratedName(I), e2e::GeneratedSource(I, Fields));
    if (I % 2 == 0) Tree.Write("P/classes/" + e2e::GeneratedName(I), e2e::EarlierOutput(I));
  }
  const std::string Out = Tree.Root() + "/P/classes/";
  struct FCase {
    const char* name;
    int Signal;
    int LinesBefore;  // "Parsing file:" lines seen before the signal
  };
  // Files go from the last of the listing to the first, so each case stops
  // the run among other files.
  const FCase Cases[] = {
      {"Ctrl-C at the start", SIGINT, 1},
      {"Ctrl-C in the middle", SIGINT, 700},
      {"termination later on", SIGTERM, 1400},
  };
  for (const FCase& c : Cases) {
    // Wine turns SIGINT into the console's Ctrl-C event; it has no console
    // event for SIGTERM.
    if (e2e::ProgramIsWindows() && c.Signal != SIGINT) continue;
    e2e::FRunningProgram Program(Ucc, {"vellicor.parse", "project=P"}, Tree.Root());
    ASSERT_TRUE(Program.Started()) << c.name;
    const bool bReached = Program.WaitForLines("Parsing file: ", c.LinesBefore, 60);
    Program.Signal(c.Signal);
    const FRun Run = Program.Finish(60);
    ASSERT_TRUE(bReached) << c.name << ": the run ended before the signal:\n" << Run.Output;
    EXPECT_EQ(Run.Status, 130) << c.name;
    EXPECT_EQ(LastLine(Run.Output), "Interrupted.") << c.name;
    EXPECT_EQ(Run.Output.find("uc files found."), std::string::npos) << c.name << ": no statistics";

    int New = 0;
    for (int I = 0; I < Files; ++I) {
      std::string Bytes;
      if (!Tree.Read("P/classes/" + e2e::GeneratedName(I), Bytes)) {
        EXPECT_TRUE(I % 2 == 1) << c.name << ": " << e2e::GeneratedName(I) << " is gone";
        continue;
      }
      const bool bOld = I % 2 == 0 && Bytes == e2e::EarlierOutput(I);
      const bool bNew = Bytes == e2e::GeneratedOutput(I, Fields);
      EXPECT_TRUE(bOld || bNew) << c.name << ": " << e2e::GeneratedName(I) << " holds " << Bytes.size() << " other bytes";
      New += bNew;
      // A file that was saved anew had its lines printed.
      if (bNew && !bOld) {
        EXPECT_NE(Run.Output.find("Parsing file: " + e2e::GeneratedName(I) + "\n"), std::string::npos)
            << c.name << ": " << e2e::GeneratedName(I) << " was saved without its lines";
      }
    }
    // The map holds the outputs the run saved, each as it holds its text now:
    // none of its entries can send a compile error to a wrong line.
    std::string MapBytes;
    if (New > 0) {
      ASSERT_TRUE(Tree.Read("P/vellicor.linemap", MapBytes)) << c.name << ": no line map";
      FTextForm Form;
      FProjectLineMap Map;
      ASSERT_TRUE(ReadLineMapText(DecodeText(MapBytes, Form).Raw(), Map)) << c.name;
      EXPECT_EQ(static_cast<int>(Map.Outputs.size()), New) << c.name;
      for (const auto& [Name, Lines] : Map.Outputs) {
        std::string Bytes;
        ASSERT_TRUE(Tree.Read("P/classes/" + FString(Name).ToUtf8(), Bytes)) << c.name;
        FTextForm OutputForm;
        EXPECT_TRUE(Lines.MatchesText(DecodeText(Bytes, OutputForm).Raw())) << c.name << ": " << FString(Name);
      }
    }
    if (c.LinesBefore > 1) {
      EXPECT_GT(New, 0) << c.name << ": nothing was saved before the signal";
    }
    const std::vector<std::string> Left = e2e::TemporaryFiles(Out);
    EXPECT_TRUE(Left.empty()) << c.name << ": " << Left.front() << " left behind";
    std::error_code Ignored;
    // The next case starts from the same old outputs.
    for (int I = 0; I < Files; ++I) {
      std::filesystem::remove(Out + e2e::GeneratedName(I), Ignored);
      if (I % 2 == 0) Tree.Write("P/classes/" + e2e::GeneratedName(I), e2e::EarlierOutput(I));
    }
    std::filesystem::remove(Tree.Root() + "/P/vellicor.linemap", Ignored);
  }
}

}  // namespace
