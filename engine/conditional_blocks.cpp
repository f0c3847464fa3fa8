// Conditional blocks: "`ifndef(", "`ifdef(", "`if(", "`else" / "`else if(",
// "`endif", and the block stack that they share with the removal blocks.
// Each open block knows whether the region around it is active; a block in
// an inactive region stays inactive in every branch, and of the branches
// of one block at most one is active. Closers close the innermost open
// block of either kind, when the text of their line opened it: a block of an
// embedded text closes at that text's end, and one of the text around it is
// out of that text's reach.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

const TCHAR* BlockTrigger(EBlockKind Kind) {
  switch (Kind) {
    case EBlockKind::Ifdef: return TEXT("`ifdef");
    case EBlockKind::Ifndef: return TEXT("`ifndef");
    case EBlockKind::If: return TEXT("`if");
    case EBlockKind::Remove: return TEXT("`remove.start");
  }
  return TEXT("");
}

namespace {

// The opening directive Trigger (ending in "(") of Line as written: with
// its argument up to the matching ")", or with the rest of the line when
// that is missing.
FString OpenerText(const FString& Line, const TCHAR* Trigger) {
  const FString Text = LineWithoutBreak(Line);
  const std::u16string_view View(Text.Raw());
  const size_t Start = View.find(Trigger);
  if (Start == std::u16string_view::npos) return FString(Trigger);
  const std::u16string_view Rest = View.substr(Start);
  const size_t Close = MatchingParen(Rest, std::char_traits<TCHAR>::length(Trigger) - 1, false);
  return Revealed(FString(Close == std::u16string_view::npos ? Rest : Rest.substr(0, Close + 1)));
}

// Moves the block to its next branch, which is active when the region is,
// no branch was taken yet, and its own test holds.
void EnterBranch(FBlock& Block, bool bHolds) {
  Block.bActive = Block.bOuterActive && !Block.bBranchTaken && bHolds;
  if (Block.bActive) Block.bBranchTaken = true;
}

}  // namespace

FBlock& FSourcePass::OpenBlock(EBlockKind Kind, FString Opener) {
  FBlock Block;
  Block.Kind = Kind;
  Block.Opener = std::move(Opener);
  Block.bOuterActive = !S.SkippingBlock();
  Block.Text = S.LineText;
  S.Blocks.push_back(std::move(Block));
  return S.Blocks.back();
}

bool FSourcePass::HasOwnBlock() const { return !S.Blocks.empty() && S.Blocks.back().Text == S.LineText; }

void FSourcePass::KeepBlockLine() {
  guard(FSourcePass::KeepBlockLine);
  if (Settings.bClean)
    S.Line.Empty();
  else
    S.bKeepLine = 1;
  unguard;
}

bool FSourcePass::BranchCondition(const TCHAR* Trigger) {
  FString Cond;
  const ECondition Verdict = DecideCondition(S.Line, Trigger, Cond);
  if (Verdict == ECondition::Unreadable) S.Notes.push_back({ENoteKind::UnreadableCondition, Cond, FString()});
  return Verdict == ECondition::True;
}

void FSourcePass::OpenDefinedTest(const TCHAR* Directive, INT bSkipWhenDefined) {
  const FString Trigger = FString(Directive) + TEXT("(");
  if (Settings.bDebug) Report.Logf(TEXT("...directive %s found"), Directive);
  FBlock& Block =
      OpenBlock(bSkipWhenDefined ? EBlockKind::Ifndef : EBlockKind::Ifdef, OpenerText(S.Line, *Trigger));
  // Inside an inactive region nothing is looked up: no branch can be active.
  bool bHolds = false;
  if (Block.bOuterActive) {
    // Names are defined without the blanks around them.
    const FString Name = FStrTrimBlanks(DirectiveArgument(S.Line, *Trigger));
    SVars Scratch;
    const INT bDefined = GetVariable(Name, Scratch);
    bHolds = bDefined ? !bSkipWhenDefined : bSkipWhenDefined;
    // The message tells whether the name is defined, not whether the
    // block is active.
    if (Settings.bDebug)
      Report.Logf(bDefined ? TEXT("......statement (%s) evaluates to true") : TEXT("......statement (%s) evaluates to false"),
                  Name);
  }
  EnterBranch(Block, bHolds);
  KeepBlockLine();
}

void FSourcePass::HandleIfndef() {
  guard(FSourcePass::HandleIfndef);
  OpenDefinedTest(TEXT("`ifndef"), 1);
  unguard;
}

void FSourcePass::HandleIfdef() {
  guard(FSourcePass::HandleIfdef);
  OpenDefinedTest(TEXT("`ifdef"), 0);
  unguard;
}

void FSourcePass::HandleIf() {
  guard(FSourcePass::HandleIf);
  if (Settings.bDebug) Report.Log(TEXT("...directive `if found"));
  HideConditionMarks();
  FBlock& Block = OpenBlock(EBlockKind::If, OpenerText(S.Line, TEXT("`if(")));
  const bool bHolds = Block.bOuterActive && BranchCondition(TEXT("`if("));
  EnterBranch(Block, bHolds);
  KeepBlockLine();
  unguard;
}

void FSourcePass::HandleElse() {
  guard(FSourcePass::HandleElse);
  const bool bElseIf = S.Line.Contains(u"`else if");
  if (bElseIf) HideConditionMarks();
  if (!HasOwnBlock()) {
    S.Notes.push_back({ENoteKind::WithoutOpenBlock, FString(bElseIf ? TEXT("`else if") : TEXT("`else")), FString()});
  } else if (S.Blocks.back().Kind != EBlockKind::Remove) {
    // A removal block has no branches: an "`else" in it changes nothing.
    FBlock& Block = S.Blocks.back();
    if (bElseIf) {
      // The condition is read only where its branch could become active;
      // after a taken branch it is only checked.
      if (Block.bOuterActive && Block.bBranchTaken) NoteUnreadableCondition(TEXT("`else if("));
      const bool bHolds = Block.bOuterActive && !Block.bBranchTaken && BranchCondition(TEXT("`else if("));
      EnterBranch(Block, bHolds);
    } else if (Block.bElseSeen) {
      S.Notes.push_back({ENoteKind::ElseAfterElse, FString(TEXT("`else")), FString()});
      Block.bActive = false;
    } else {
      Block.bElseSeen = true;
      EnterBranch(Block, true);
    }
  }
  KeepBlockLine();
  unguard;
}

void FSourcePass::CloseBlock(const TCHAR* Closer, EBlockKind Closes) {
  if (!HasOwnBlock()) {
    S.Notes.push_back({ENoteKind::WithoutOpenBlock, FString(Closer), FString()});
  } else {
    const EBlockKind Kind = S.Blocks.back().Kind;
    if ((Kind == EBlockKind::Remove) != (Closes == EBlockKind::Remove))
      S.Notes.push_back({ENoteKind::ClosesOtherKind, FString(Closer), FString(BlockTrigger(Kind))});
    S.Blocks.pop_back();
  }
  KeepBlockLine();
}

void FSourcePass::HandleEndif() {
  guard(FSourcePass::HandleEndif);
  CloseBlock(TEXT("`endif"), EBlockKind::If);
  unguard;
}
