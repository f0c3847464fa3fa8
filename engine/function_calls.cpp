// Expansion of project functions: a call such as "max(1,2);" is replaced by
// the function's body with the parameter names replaced by the arguments.
// The argument text is everything the line holds besides the call, so code
// written before a call on the same line ends up in its first argument.
#include "core/parse.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/lines.h"
#include "text/string_ops.h"

INT UParse::MatchFunctionCall(FPassState& S) {
  guard(UParse::MatchFunctionCall);
  S.FunctionIndex = -1;
  return HasMacros(S.Line, S.FunctionIndex) && S.FunctionIndex >= 0 && S.FunctionIndex < MaxFunctions ? 1 : 0;
  unguard;
}

void UParse::HandleFunctionCall(FPassState& S) {
  guard(UParse::HandleFunctionCall);
  const SFunction& F = Functions[S.FunctionIndex];

  FString Args = FStrReplace(S.Line, F.Key + TEXT("("), u"");
  Args = FStrTrim(FTabRemove(Args));
  Args = FStrReplace(Args, u");", u"");

  FString Body = F.Value;
  if (bDebug) {
    GWarn->Logf(TEXT("...function detected: %s."), F.Declaration);
    GWarn->Logf(TEXT("......key: %s"), F.Key);
    GWarn->Logf(TEXT("......value: %s"), F.Value);
    GWarn->Logf(TEXT("......parameters: %i"), F.NumParams);
  }

  // Arguments go into the parameter slots in order. The loop stops at an
  // empty argument, which then stays, with its ",", in the remaining text.
  // Text after the argument of the last slot is ignored.
  INT Slot = 0;
  FString Before, After;
  while (Args.Contains(u",")) {
    FStringDivide(Args, FString(TEXT(",")), Before, After);
    if (Slot >= MaxFunctionParams || Before.IsEmpty()) break;
    Body = FStrReplace(Body, F.Params[Slot], NormalizeEOL2(Before));
    Slot += 1;
    Args = After;
  }
  if (!Args.IsEmpty() && Slot < MaxFunctionParams) Body = FStrReplace(Body, F.Params[Slot], NormalizeEOL2(Args));

  // The line after its indentation is the call; it becomes the body as one
  // statement on its own line.
  const FString Replacement = NormalizeEOL2(Body) + TEXT(";\r\n");
  const FString Pattern = FTabRemove(FStrTrim(S.Line));
  S.Line = FStrReplace(S.Line, Pattern, Replacement);

  if (!ReplaceNamespacesInPass(S, S.Line)) return;
  FString Expanded = MacroReplace(S.Line);
  S.Line = std::move(Expanded);
  unguard;
}
