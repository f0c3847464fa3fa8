// What the directives leave for the diagnostics: the notes of each line and
// the blocks still open at the end, read from the pass state line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pass_fixture.h"
#include "engine/pass_state.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"

using namespace passtest;

namespace {

// Drives a pass by hand and compares what it leaves in its state, so a case needs neither the
// written output nor the log. RunNotes prepares the state that FSourcePass::Run would otherwise
// set up, then alternates TakeLine and ProcessLine until the text is used up. Notes have to be
// copied after each ProcessLine, because the next one clears them, while the blocks are read once
// at the end. KindName and Utf8 turn both into plain strings, which the table of cases lists
// literally.
const char* KindName(ENoteKind Kind) {
  switch (Kind) {
    case ENoteKind::UnreadableCondition: return "unreadable";
    case ENoteKind::WithoutOpenBlock: return "without block";
    case ENoteKind::ClosesOtherKind: return "closes other";
    case ENoteKind::ElseAfterElse: return "else after else";
    case ENoteKind::LogCallNotDeleted: return "log kept";
  }
  return "?";
}

struct FNotesOutcome {
  std::vector<std::string> Notes;    // "<line>: <kind> <subject> <other>"
  std::vector<std::string> Openers;  // blocks open at the end, outermost first
};

// Runs Input through the pass one line at a time, as FSourcePass::Run does.
FNotesOutcome RunNotes(const std::string& Input, bool bDeleteLog) {
  FMemoryFileManager Files;
  FFixedClock Clock;
  FRunSettings Settings;
  Settings.bDeleteLog = bDeleteLog ? 1 : 0;
  // A is the only name defined here, so `ifdef(A) opens an active region, while `ifdef(NO) opens
  // an inactive one and B, C and Q count as undefined.
  Settings.GlobalVariables.Append(TEXT("A"), TEXT("1"));
  FSourcePass Parse(Settings, Files, Clock);
  const FString Source = Text(Input);
  Parse.ResetFileState(Source.Raw().size(), 0);
  FPassState& S = Parse.S;
  S.WorkChars.Reset(bDeleteLog);
  // One more than the store's version cannot match it, so the first TakeLine calls
  // RefreshWorkChars before it scans anything.
  S.GlobalNamespaceVersion = Settings.GlobalNamespaces.Version() + 1;
  S.Frames.push_back(FPassFrame{Source, 0});
  FNotesOutcome Out;
  for (int Line = 1; Parse.TakeLine(); ++Line) {
    Parse.ProcessLine();
    for (const FPassNote& Note : S.Notes)
      Out.Notes.push_back(std::to_string(Line) + ": " + KindName(Note.Kind) + " " + Utf8(Note.Subject) + " " +
                          Utf8(Note.Other));
  }
  for (const FBlock& Block : S.Blocks) Out.Openers.push_back(Utf8(Block.Opener));
  return Out;
}

}  // namespace

TEST(PassNotes, BlockStructureAndConditions) {
  struct {
    const char* name;
    std::string input;
    std::vector<std::string> notes;
    std::vector<std::string> openers;
    bool bDeleteLog = false;
  } Cases[] = {
      {"a well-formed file leaves none",
       "`ifdef(A)\r\n`if(A&&!B)\r\n`else if(B)\r\n`else\r\n`endif\r\n`endif\r\n`remove.start\r\n`remove.end\r\n", {}, {}},
      {"blocks left open, outermost first, as written",
       "`ifdef(A) // on\r\n`remove.start\r\n  `if((A||B) && C) x\r\n`ifndef(Q\r\n", {},
       {"`ifdef(A)", "`remove.start", "`if((A||B) && C)", "`ifndef(Q"}},
      {"stray closers and elses",
       "`endif\r\n`else\r\n`else if(A)\r\n`remove.end\r\n",
       {"1: without block `endif ", "2: without block `else ", "3: without block `else if ", "4: without block `remove.end "},
       {}},
      {"a closer of the other kind", "`remove.start\r\n`endif\r\n`ifdef(A)\r\n`remove.end\r\n`if(A)\r\n`remove.end\r\n",
       {"2: closes other `endif `remove.start", "4: closes other `remove.end `ifdef", "6: closes other `remove.end `if"}, {}},
      {"else after else, in an inactive region too",
       "`ifdef(NO)\r\n`ifdef(A)\r\n`else\r\n`else\r\n`endif\r\n`endif\r\n", {"4: else after else `else "}, {}},
      {"unreadable conditions where the region is active",
       "`if(A=B)\r\n`else if(A<)\r\n`endif\r\n`if(A\r\n`endif\r\n`ifdef(NO)\r\n`if(A=B)\r\n`endif\r\n`endif\r\n",
       {"1: unreadable A=B ", "2: unreadable A< ", "4: unreadable A "}, {}},
      {"after a taken branch a condition is only checked, so a mistake in it still shows",
       "`if(A)\r\n`else if(A=B)\r\n`else if(B)\r\n`endif\r\n", {"2: unreadable A=B "}, {}},
      {"a log call continued on the next line", "log(a,\r\n b);\r\n`ifdef(NO)\r\nlog(\r\n`endif\r\n",
       {"1: log kept  "}, {}, true},
  };
  for (const auto& c : Cases) {
    const FNotesOutcome Out = RunNotes(c.input, c.bDeleteLog);
    // The blanks count: a note without a second name ends in one blank, and a log note, which has
    // neither name, ends in two.
    EXPECT_EQ(Out.Notes, c.notes) << c.name;
    EXPECT_EQ(Out.Openers, c.openers) << c.name;
  }
}
