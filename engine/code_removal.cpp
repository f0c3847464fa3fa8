// Code removal: "`remove.start" ... "`remove.end" blocks, whose lines are
// always inactive, and the deletion of UnrealScript log calls. A deleted
// call leaves an empty statement ";" in its place, so no statement changes
// the guard it stands under and no line of the output goes missing.
#include "engine/source_pass.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/string_ops.h"

namespace {

// The text from Start to End of a line is one log call with its ";".
struct FLogCall {
  size_t Start, End;
};

char16_t Lower(char16_t C) { return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + (u'a' - u'A')) : C; }

// The word "log" in any letter case starts at I, and no name, member
// access or directive runs into it from the left.
bool LogWordAt(std::u16string_view Text, size_t I) {
  if (I + 3 > Text.size() || Lower(Text[I]) != u'l' || Lower(Text[I + 1]) != u'o' || Lower(Text[I + 2]) != u'g')
    return false;
  if (I == 0) return true;
  const char16_t Before = Text[I - 1];
  return !IsNameChar(Before) && Before != u'.' && Before != u'`';
}

// The log calls of a line, left to right, outside strings and before a
// "//" comment; false when a call's ")" is not on the line (it continues
// on the next one).
bool FindLogCalls(std::u16string_view Text, TArray<FLogCall>& Calls) {
  for (size_t I = 0; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'"') {
      I = SkipStringLiteral(Text, I);
      if (I == std::u16string_view::npos) return true;
      --I;
      continue;
    }
    if (C == u'/' && I + 1 < Text.size() && Text[I + 1] == u'/') return true;
    if (!LogWordAt(Text, I)) continue;
    const size_t Open = SkipBlanks(Text, I + 3);
    if (Open >= Text.size() || Text[Open] != u'(') continue;
    const size_t Close = MatchingParen(Text, Open, true);
    if (Close == std::u16string_view::npos) return false;
    const size_t Semicolon = SkipBlanks(Text, Close + 1);
    if (Semicolon >= Text.size() || Text[Semicolon] != u';') continue;
    Calls.push_back({I, Semicolon + 1});
    I = Semicolon;
  }
  return true;
}

}  // namespace

void FSourcePass::HandleRemoveStart() {
  guard(FSourcePass::HandleRemoveStart);
  if (Settings.bDebug) Report.Log(TEXT("...directive `remove.start found - deleting code started"));
  OpenBlock(EBlockKind::Remove, FString(TEXT("`remove.start"))).bActive = false;
  KeepBlockLine();
  unguard;
}

void FSourcePass::HandleRemoveEnd() {
  guard(FSourcePass::HandleRemoveEnd);
  if (Settings.bDebug) Report.Log(TEXT("...directive `remove.end found - deleting code ended"));
  CloseBlock(TEXT("`remove.end"), EBlockKind::Remove);
  unguard;
}

void FSourcePass::HandleLogCall() {
  guard(FSourcePass::HandleLogCall);
  const std::u16string_view Text(S.Line.Raw());
  TArray<FLogCall> Calls;
  if (!FindLogCalls(Text, Calls)) {
    // Deleting only part of a call would break the statement: the line
    // stays as it is.
    if (!S.SkippingBlock()) S.Notes.push_back({ENoteKind::LogCallNotDeleted, FString(), FString()});
    return;
  }
  if (Calls.empty()) return;
  std::u16string Kept;
  Kept.reserve(Text.size());
  size_t From = 0;
  for (const FLogCall& Call : Calls) {
    Kept.append(Text.substr(From, Call.Start - From));
    Kept += u';';
    From = Call.End;
  }
  Kept.append(Text.substr(From));
  S.Line = FString(std::move(Kept));
  Report.Log(TEXT("...UScript log function found and deleted."));
  unguard;
}
