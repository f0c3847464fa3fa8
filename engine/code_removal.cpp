// Code removal: "`remove.start" ... "`remove.end" blocks, which share the
// skip flag of the conditional blocks (a removal block is an always-false
// block), and the deletion of UnrealScript "log(" calls.
#include "core/parse.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

void UParse::HandleRemoveStart(FPassState& S) {
  guard(UParse::HandleRemoveStart);
  if (bDebug) GWarn->Log(TEXT("...directive `remove.start found - deleting code started"));
  S.BlockDepth += 1;
  S.bSkip = 1;
  KeepBlockLine(S);
  unguard;
}

void UParse::HandleRemoveEnd(FPassState& S) {
  guard(UParse::HandleRemoveEnd);
  if (bDebug) GWarn->Log(TEXT("...directive `remove.end found - deleting code ended"));
  CloseBlock(S);
  unguard;
}

void UParse::HandleLogCall(FPassState& S) {
  guard(UParse::HandleLogCall);
  // The call runs from the first "log(" to the first ");" after it. A line
  // without that end (a call continued on the next line, or a "`log("
  // directive) is left as it is.
  const FString Text = LineWithoutBreak(S.Line);
  const INT Start = Text.InStr(u"log(");
  if (Start == -1) return;
  const INT End = Text.InStr(u");", Start + 4);
  if (End == -1) return;
  const FString Call = Text.Mid(Start, End + 2 - Start);
  GWarn->Log(TEXT("...UScript log function found and deleted."));
  S.Line = FStrReplace(S.Line, Call, u"");
  if (FStrTrim(LineWithoutBreak(S.Line)).IsEmpty()) {
    // Nothing but blanks is left: the line goes, its line break with it.
    S.Line.Empty();
    S.bLogEmptied = 1;
  }
  unguard;
}
