// How the pass reads a line: as the script compiler reads it, left to right,
// code apart from string and name literals and comments (text/code_regions.h).
// Directives, calls and log calls count only in code; a block comment runs on
// from line to line within its text, skipped lines included, and ends with
// it. Reading costs nothing on a line without '"' and "/" that starts outside
// a block comment: it is all code.
#include "engine/source_pass.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/plain_backticks.h"

void FSourcePass::CarryCodeState(std::u16string_view Text) {
  guard(FSourcePass::CarryCodeState);
  SCodeState State = S.CodeAtStart;
  ReadCodeRegions(Text, State, S.Regions);
  if (S.LineFrame >= S.Frames.size()) return;
  FPassFrame& Frame = S.Frames[S.LineFrame];
  if (S.JoinTail != std::u16string_view::npos) {
    // The line began in a text that has ended: its last frame reads on from
    // its own state, over its own part of the line.
    State = Frame.Code;
    TArray<SCodeRegion> Tail;
    ReadCodeRegions(Text.substr(S.JoinTail), State, Tail);
  }
  Frame.Code = State;
  unguard;
}

void FSourcePass::ReadLineRegions() {
  if (!(S.Work & WORK_Literal) && !S.CodeAtStart.bInBlockComment) {
    S.Regions.clear();
    return;
  }
  SCodeState State = S.CodeAtStart;
  ReadCodeRegions(S.Line.Raw(), State, S.Regions);
}

void FSourcePass::HidePlainText() {
  if (IsAllCode(S.Regions)) return;
  const SHiddenBackticks Hidden = HidePlainBackticks(S.Line.Raw(), S.Regions);
  if (Hidden.bHidden) S.bHidden = true;
  if (!Hidden.bVisible) S.Work = static_cast<uint8_t>(S.Work & ~WORK_Backtick);
}

void FSourcePass::RereadLine() {
  S.Work = S.WorkChars.Scan(S.Line);
  if (S.Work & WORK_Backtick) {
    ReadLineRegions();
    HidePlainText();
  }
}

void FSourcePass::CloseEndedTexts() {
  guard(FSourcePass::CloseEndedTexts);
  for (uint32_t Text : S.EndedTexts) CloseBlocksOfText(Text);
  S.EndedTexts.clear();
  unguard;
}

void FSourcePass::HideConditionMarks() {
  guard(FSourcePass::HideConditionMarks);
  std::u16string& Line = S.Line.Raw();
  // A mark needs a backtick after the one of its "`if(": most lines have
  // one backtick at most.
  const size_t First = Line.find(u'`');
  if (First == std::u16string::npos || Line.find(u'`', First + 1) == std::u16string::npos) return;
  // A line that held the hiding character of its own is left as it is.
  if (!S.bHidden && Line.find(PlainBacktick) != std::u16string::npos) return;
  for (size_t P = Line.find(u'`', First + 1); P != std::u16string::npos; P = Line.find(u'`', P + 1)) {
    if (!InCondition(Line, P)) continue;
    Line[P] = PlainBacktick;
    S.bHidden = true;
  }
  unguard;
}
