// Expansion of project functions: every call such as "max(1,2)" on a line
// is replaced by the function's body with the parameter names replaced by
// the arguments. A call is the key as a whole word directly followed by
// "(", up to its matching ")"; calls in strings and comments are text. A
// call that is the only code on its line becomes a statement of its own:
// the indentation, the body, ";" and the line end.
#include <string_view>

#include "engine/source_pass.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/lines.h"
#include "text/string_ops.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;

// One call on a line: Text[Start, Close] is the key, its parentheses and
// the arguments between them.
struct FCall {
  size_t Start = NoPos, Open = 0, Close = 0;
  INT Index = -1;
};

// The first function in table order whose key stands at I directly
// followed by "("; -1 when none does.
INT FunctionAt(const FRunSettings& Parse, std::u16string_view Text, size_t I) {
  const INT Count = Parse.UsedFunctions();
  for (INT F = 0; F < Count; ++F) {
    const std::u16string& Key = Parse.Functions[F].Key.Raw();
    if (Key.empty() || Key[0] != Text[I]) continue;
    if (I + Key.size() < Text.size() && Text[I + Key.size()] == u'(' && Text.compare(I, Key.size(), Key) == 0)
      return F;
  }
  return -1;
}

// The first call at or after From, outside strings and before a "//"
// comment; Index -1 when there is none. From stands outside any string.
FCall NextCall(const FRunSettings& Parse, std::u16string_view Text, size_t From) {
  for (size_t I = From; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'"') {
      I = SkipStringLiteral(Text, I);
      if (I == NoPos) break;
      --I;
      continue;
    }
    if (C == u'/' && I + 1 < Text.size() && Text[I + 1] == u'/') break;
    // A key inside a longer name or after "." is no call of it.
    if (I > 0 && (IsNameChar(Text[I - 1]) || Text[I - 1] == u'.')) continue;
    const INT F = FunctionAt(Parse, Text, I);
    if (F < 0) continue;
    const size_t Open = I + Parse.Functions[F].Key.Raw().size();
    const size_t Close = MatchingParen(Text, Open, true);
    // Without its ")" on the line the text is no call; the name is passed.
    if (Close == NoPos) continue;
    return {I, Open, Close, F};
  }
  return {};
}

// The arguments between the parentheses, split at the commas outside
// nested parentheses and strings, blanks trimmed; none for "()" or "( )".
TArray<std::u16string_view> SplitArguments(std::u16string_view Args) {
  TArray<std::u16string_view> Out;
  if (TrimBlanks(Args).empty()) return Out;
  size_t Depth = 0, Begin = 0;
  for (size_t I = 0; I < Args.size(); ++I) {
    const char16_t C = Args[I];
    if (C == u'"') {
      const size_t End = SkipStringLiteral(Args, I);
      if (End == NoPos) break;
      I = End - 1;
    } else if (C == u'(') {
      ++Depth;
    } else if (C == u')') {
      if (Depth > 0) --Depth;
    } else if (C == u',' && Depth == 0) {
      Out.push_back(TrimBlanks(Args.substr(Begin, I - Begin)));
      Begin = I + 1;
    }
  }
  Out.push_back(TrimBlanks(Args.substr(Begin)));
  return Out;
}

// The call is the only code on its line: blanks before it, and after it
// at most a ";" and blanks before the line end.
bool AloneOnLine(std::u16string_view Text, const FCall& Call) {
  if (!TrimBlanks(Text.substr(0, Call.Start)).empty()) return false;
  std::u16string_view After = Text.substr(Call.Close + 1);
  if (After.size() >= 2 && After.substr(After.size() - 2) == u"\r\n") After.remove_suffix(2);
  After = TrimBlanks(After);
  if (!After.empty() && After.front() == u';') After.remove_prefix(1);
  return TrimBlanks(After).empty();
}

}  // namespace

INT FSourcePass::MatchFunctionCall() {
  guard(FSourcePass::MatchFunctionCall);
  S.FunctionIndex = NextCall(Settings, S.Line.Raw(), 0).Index;
  return S.FunctionIndex >= 0 ? 1 : 0;
  unguard;
}

FString FSourcePass::ExpandCall(const SFunction& F, std::u16string_view Args) {
  if (Settings.bDebug) {
    Report.Logf(TEXT("...function detected: %s."), F.Declaration);
    Report.Logf(TEXT("......key: %s"), F.Key);
    Report.Logf(TEXT("......value: %s"), F.Value);
    Report.Logf(TEXT("......parameters: %i"), F.NumParams);
  }
  // Arguments go into the parameter slots in order; arguments beyond the
  // eighth have no slot and are ignored.
  FString Body = F.Value;
  const TArray<std::u16string_view> Values = SplitArguments(Args);
  for (size_t Slot = 0; Slot < Values.size() && Slot < static_cast<size_t>(MaxFunctionParams); ++Slot)
    Body = FStrReplace(Body, F.Params[Slot], RemoveLineBreaks(FString(Values[Slot])));
  return RemoveLineBreaks(Body);
}

void FSourcePass::HandleFunctionCall() {
  guard(FSourcePass::HandleFunctionCall);
  const std::u16string_view Text(S.Line.Raw());
  FCall Call = NextCall(Settings, Text, 0);
  if (Call.Index < 0) return;
  FString Expanded;
  if (AloneOnLine(Text, Call)) {
    // A statement of its own: the indentation, the body, ";", the line end.
    Expanded = FString(Text.substr(0, Call.Start));
    Expanded += ExpandCall(Settings.Functions[Call.Index], Text.substr(Call.Open + 1, Call.Close - Call.Open - 1));
    Expanded += TEXT(";\r\n");
  } else {
    // Every call in place, left to right; the search goes on behind each
    // call, so a body is never expanded again.
    size_t From = 0;
    while (Call.Index >= 0) {
      Expanded += Text.substr(From, Call.Start - From);
      Expanded += ExpandCall(Settings.Functions[Call.Index], Text.substr(Call.Open + 1, Call.Close - Call.Open - 1));
      From = Call.Close + 1;
      Call = NextCall(Settings, Text, From);
    }
    Expanded += Text.substr(From);
  }
  S.Line = std::move(Expanded);

  if (!ReplaceNamespacesInPass(S.Line)) return;
  FString Replaced = MacroReplace(S.Line);
  S.Line = std::move(Replaced);
  unguard;
}
