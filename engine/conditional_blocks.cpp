// Conditional blocks: "`ifndef(", "`ifdef(", "`if(", "`else" / "`else if"
// and "`endif". There is one skip flag for all levels, so an inner block is
// decided by its own directive alone, and an inner "`endif" also ends the
// skipping and the chain state of the block around it.
#include "core/parse.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

void UParse::KeepBlockLine(FPassState& S) {
  guard(UParse::KeepBlockLine);
  if (bClean)
    S.Line.Empty();
  else
    S.bKeepLine = 1;
  unguard;
}

void UParse::OpenDefinedTest(FPassState& S, const TCHAR* Directive, INT bSkipWhenDefined) {
  const FString Trigger = FString(Directive) + TEXT("(");
  if (bDebug) GWarn->Logf(TEXT("...directive %s found"), Directive);
  S.BlockDepth += 1;
  // Names are defined without the blanks around them.
  const FString Name = FStrTrimBlanks(DirectiveArgument(S.Line, *Trigger));
  SVars Scratch;
  const INT bDefined = GetVariable(Name, Scratch);
  S.bSkip = bDefined ? bSkipWhenDefined : !bSkipWhenDefined;
  // The message tells whether the name is defined, not whether the block
  // is active.
  if (bDebug)
    GWarn->Logf(bDefined ? TEXT("......statement (%s) evaluates to true") : TEXT("......statement (%s) evaluates to false"),
                Name);
  KeepBlockLine(S);
}

void UParse::HandleIfndef(FPassState& S) {
  guard(UParse::HandleIfndef);
  OpenDefinedTest(S, TEXT("`ifndef"), 1);
  unguard;
}

void UParse::HandleIfdef(FPassState& S) {
  guard(UParse::HandleIfdef);
  OpenDefinedTest(S, TEXT("`ifdef"), 0);
  unguard;
}

void UParse::HandleIf(FPassState& S) {
  guard(UParse::HandleIf);
  if (bDebug) GWarn->Log(TEXT("...directive `if found"));
  ParseCondition(S.Line, S.BlockDepth, S.bSkip);
  if (!S.bSkip) S.bBranchTaken = 1;
  KeepBlockLine(S);
  unguard;
}

void UParse::HandleElse(FPassState& S) {
  guard(UParse::HandleElse);
  if (S.Line.Contains(u"`else if")) {
    if (S.bSkip) {
      // The condition is read as if it stood in "`if(": only the evaluation
      // sees the text without "else "; the line keeps its own. The depth
      // does not grow for a branch of an open block.
      FString Condition = FStrReplace(S.Line, u"else ", u"");
      INT Scratch = 0;
      ParseCondition(Condition, Scratch, S.bSkip);
      if (!S.bSkip) S.bBranchTaken = 1;
    } else {
      // The branch before was active: this one is not, whatever it says.
      S.bSkip = 1;
    }
    S.bElseIfChain = 1;
  } else if (S.bElseIfChain) {
    // The last branch of a chain runs only when no branch before it held.
    S.bSkip = S.bBranchTaken;
  } else {
    S.bSkip = S.bSkip ? 0 : 1;
  }
  KeepBlockLine(S);
  unguard;
}

void UParse::CloseBlock(FPassState& S) {
  if (S.BlockDepth > 0) S.BlockDepth -= 1;
  S.bSkip = 0;
  S.bElseIfChain = 0;
  S.bBranchTaken = 0;
  KeepBlockLine(S);
}

void UParse::HandleEndif(FPassState& S) {
  guard(UParse::HandleEndif);
  CloseBlock(S);
  unguard;
}
