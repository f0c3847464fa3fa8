// Code removal: "`remove.start" ... "`remove.end" blocks, whose lines are
// always inactive, and the deletion of UnrealScript log calls. A deleted
// call leaves an empty statement ";" in its place, so no statement changes
// the guard it stands under and no line of the output goes missing. Only
// calls in code go, after the line's function calls are expanded (their
// bodies may be log calls); the declaration of a function named Log stays.
#include "engine/source_pass.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/code_regions.h"
#include "text/string_ops.h"

namespace {

// The text from Start to End of a line is one log call with its ";".
struct FLogCall {
  size_t Start, End;
};

char16_t Lower(char16_t C) { return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + (u'a' - u'A')) : C; }

// Text[Begin, End) is Word (lower case) in any letter case.
bool IsWordAnyCase(std::u16string_view Text, size_t Begin, size_t End, std::u16string_view Word) {
  if (End - Begin != Word.size()) return false;
  for (size_t I = 0; I < Word.size(); ++I)
    if (Lower(Text[Begin + I]) != Word[I]) return false;
  return true;
}

// The word "log" in any letter case starts at I, and no name, member
// access or directive runs into it from the left.
bool LogWordAt(std::u16string_view Text, size_t I) {
  if (I + 3 > Text.size() || Lower(Text[I]) != u'l' || Lower(Text[I + 1]) != u'o' || Lower(Text[I + 2]) != u'g')
    return false;
  if (I == 0) return true;
  const char16_t Before = Text[I - 1];
  return !IsNameChar(Before) && Before != u'.' && Before != u'`';
}

// The word of code that ends where the blanks before At begin: its first
// position, and At itself when there is none.
size_t WordBefore(std::u16string_view Text, const TArray<SCodeRegion>& Regions, size_t At, size_t& End) {
  End = At;
  while (End > 0 && IsBlank(Text[End - 1])) --End;
  size_t Begin = End;
  while (Begin > 0 && IsNameChar(Text[Begin - 1])) --Begin;
  return Begin < End && IsCodeAt(Regions, Begin) ? Begin : At;
}

// The "log" at I names the function in its declaration: "function" or
// "event" stands before it, with at most a return type between
// ("native(231) final static function Log(", "event string Log(").
bool IsDeclaredAt(std::u16string_view Text, const TArray<SCodeRegion>& Regions, size_t I) {
  const auto IsDeclarator = [&](size_t Begin, size_t End) {
    return IsWordAnyCase(Text, Begin, End, u"function") || IsWordAnyCase(Text, Begin, End, u"event");
  };
  size_t End = 0;
  const size_t Begin = WordBefore(Text, Regions, I, End);
  if (Begin == I) return false;
  if (IsDeclarator(Begin, End)) return true;
  size_t TypeEnd = 0;
  const size_t TypeBegin = WordBefore(Text, Regions, Begin, TypeEnd);
  return TypeBegin != Begin && IsDeclarator(TypeBegin, TypeEnd);
}

// The ")" that closes the "(" at Open, counting the brackets of code only;
// npos when the line ends first.
size_t CodeClose(std::u16string_view Text, const TArray<SCodeRegion>& Regions, size_t Open) {
  size_t Depth = 0;
  for (size_t I = Open; I < Text.size(); ++I) {
    if (Text[I] != u'(' && Text[I] != u')') continue;
    if (!IsCodeAt(Regions, I)) continue;
    if (Text[I] == u'(') {
      ++Depth;
    } else if (--Depth == 0) {
      return I;
    }
  }
  return std::u16string_view::npos;
}

// The log calls in the code of a line (its regions are Regions), left to
// right; false when a call's ")" is not on the line (it continues on the
// next one).
bool FindLogCalls(std::u16string_view Text, const TArray<SCodeRegion>& Regions, TArray<FLogCall>& Calls) {
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Lower(Text[I]) != u'l' || !LogWordAt(Text, I) || !IsCodeAt(Regions, I)) continue;
    const size_t Open = SkipBlanks(Text, I + 3);
    if (Open >= Text.size() || Text[Open] != u'(' || IsDeclaredAt(Text, Regions, I)) continue;
    const size_t Close = CodeClose(Text, Regions, Open);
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
  ReadLineRegions();
  // A log call that a definition holds goes where the definition is used.
  if (S.bDefinitionLine) SetDefinitionTextApart();
  const std::u16string_view Text(S.Line.Raw());
  TArray<FLogCall> Calls;
  if (!FindLogCalls(Text, S.Regions, Calls)) {
    // Deleting only part of a call would break the statement: the line
    // stays as it is. A line is noted once, whatever expanded into it.
    if (!S.SkippingBlock() && !S.bLogCallNoted) S.Notes.push_back({ENoteKind::LogCallNotDeleted, FString(), FString()});
    S.bLogCallNoted = true;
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
  // One message per line, also when an expansion brought more calls.
  if (!S.bLogsDeleted) Report.Log(TEXT("...UScript log function found and deleted."));
  S.bLogsDeleted = true;
  unguard;
}
