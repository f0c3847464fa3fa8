#include "symbols/call_expansion.h"

#include <algorithm>
#include <string>

#include "text/brackets.h"
#include "text/string_ops.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;

// Text[Begin, End) of a text being expanded.
struct SSpan {
  size_t Begin = 0;
  size_t End = 0;
};

// Where a text being expanded comes from: a piece of the line that starts at
// Offset, or a body, whose problems are reported at the line's call at
// Offset that led to it.
struct SOrigin {
  bool bInLine = true;
  size_t Offset = 0;
  size_t Column(size_t Pos) const { return bInLine ? Offset + Pos : Offset; }
};

// One call in a text: Text[Begin, Open) is the name, Text[Open] its "(" and
// Text[Close] the matching ")".
struct SCall {
  const SFunction* Function = nullptr;
  size_t Begin = 0;
  size_t Open = 0;
  size_t Close = 0;
};

bool IsLineBreak(TCHAR C) { return C == u'\r' || C == u'\n'; }

// The ")" that closes the "(" at Open, counting the brackets in code only;
// NoPos when the text ends first.
size_t CodeClose(std::u16string_view Text, const TArray<SCodeRegion>& Regions, size_t Open) {
  size_t Depth = 0;
  for (size_t R = RegionIndexAt(Regions, Open); R < Regions.size(); ++R) {
    if (Regions[R].Kind != ECodeRegion::Code) continue;
    for (size_t I = std::max(Regions[R].Begin, Open); I < Regions[R].End; ++I) {
      if (Text[I] == u'(') {
        ++Depth;
      } else if (Text[I] == u')' && --Depth == 0) {
        return I;
      }
    }
  }
  return NoPos;
}

// Text[Begin, End) without the blanks at either end.
SSpan Trimmed(std::u16string_view Text, size_t Begin, size_t End) {
  while (Begin < End && IsBlank(Text[Begin])) ++Begin;
  while (End > Begin && IsBlank(Text[End - 1])) --End;
  return {Begin, End};
}

// The arguments of the call, split at the commas in code outside nested
// brackets and trimmed; none for "()" or "( )".
void SplitArguments(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const SCall& Call,
                    TArray<SSpan>& Out) {
  Out.clear();
  size_t Begin = Call.Open + 1;
  const SSpan All = Trimmed(Text, Begin, Call.Close);
  if (All.Begin == All.End) return;
  size_t Depth = 0;
  for (size_t R = RegionIndexAt(Regions, Begin); R < Regions.size() && Regions[R].Begin < Call.Close; ++R) {
    if (Regions[R].Kind != ECodeRegion::Code) continue;
    for (size_t I = std::max(Regions[R].Begin, Begin); I < std::min(Regions[R].End, Call.Close); ++I) {
      const TCHAR C = Text[I];
      if (C == u'(') {
        ++Depth;
      } else if (C == u')') {
        --Depth;
      } else if (C == u',' && Depth == 0) {
        Out.push_back(Trimmed(Text, Begin, I));
        Begin = I + 1;
      }
    }
  }
  Out.push_back(Trimmed(Text, Begin, Call.Close));
}

// The regions of Text[Begin, End), as regions of that piece.
void SliceRegions(const TArray<SCodeRegion>& Regions, size_t Begin, size_t End, TArray<SCodeRegion>& Out) {
  Out.clear();
  for (size_t R = RegionIndexAt(Regions, Begin); R < Regions.size() && Regions[R].Begin < End; ++R) {
    const size_t B = std::max(Regions[R].Begin, Begin), E = std::min(Regions[R].End, End);
    if (B < E) Out.push_back({B - Begin, E - Begin, Regions[R].Kind});
  }
}

// The spans of Done that lie in Text[Begin, End), as spans of that piece.
void SliceSpans(const TArray<SSpan>& Done, size_t Begin, size_t End, TArray<SSpan>& Out) {
  Out.clear();
  for (const SSpan& D : Done) {
    const size_t B = std::max(D.Begin, Begin), E = std::min(D.End, End);
    if (B < E) Out.push_back({B - Begin, E - Begin});
  }
}

// The span of Done that holds Text[Begin, End) whole; null when none does.
const SSpan* HoldingSpan(const TArray<SSpan>& Done, size_t Begin, size_t End) {
  for (const SSpan& D : Done)
    if (D.Begin <= Begin && End <= D.End) return &D;
  return nullptr;
}

// The problem text for a call with the wrong number of arguments.
FString CountProblem(const SFunction& F, size_t Given) {
  return FString::Printf(TEXT("%s takes %i argument(s), %i given"), F.Key, F.NumParams, static_cast<INT>(Given));
}

// The call is the only code on its line: blanks before it, and after it at
// most a ";", blanks and the line end.
bool AloneOnLine(std::u16string_view Line, const SCall& Call) {
  if (!TrimBlanks(Line.substr(0, Call.Begin)).empty()) return false;
  std::u16string_view After = Line.substr(Call.Close + 1);
  while (!After.empty() && IsLineBreak(After.back())) After.remove_suffix(1);
  After = TrimBlanks(After);
  if (!After.empty() && After.front() == u';') After.remove_prefix(1);
  return TrimBlanks(After).empty();
}

// The expansion of one line: the functions, the functions being expanded
// (which are not expanded again inside), and whether expansion has stopped.
class FExpander {
 public:
  FExpander(const TArray<SFunctionTable>& InTables, SCallExpansion& InOut) : Tables(InTables), Out(InOut) {}

  // The first call at or after From that is to be expanded or reported;
  // Function null when there is none. Calls inside a span of Done stand in
  // text that was expanded already and are passed.
  SCall FindCall(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
                 size_t From) const;
  // Appends Text to Result with every call expanded.
  void Expand(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
              const SOrigin& Where, INT Depth, std::u16string& Result);
  // Appends the expansion of Call to Result, or the call as written when
  // it is not expanded (false then).
  bool ExpandCall(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
                  const SOrigin& Where, INT Depth, const SCall& Call, std::u16string& Result);

 private:
  // Body with the parameters replaced by Values; Inserted gets where the
  // values stand in it. False when it grows too long.
  bool Substitute(const SFunction& F, const TArray<std::u16string>& Values, std::u16string& Body,
                  TArray<SSpan>& Inserted) const;
  // Reports a problem that ends the expansion.
  void Stop(const FString& Text, size_t Column);
  bool IsActive(const SFunction* F) const { return std::find(Active.begin(), Active.end(), F) != Active.end(); }

  const TArray<SFunctionTable>& Tables;
  SCallExpansion& Out;
  TArray<const SFunction*> Active;
  bool bStopped = false;
};

SCall FExpander::FindCall(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
                          size_t From) const {
  size_t I = From;
  for (size_t R = RegionIndexAt(Regions, From); R < Regions.size();) {
    const SCodeRegion& Region = Regions[R];
    if (Region.Kind != ECodeRegion::Code || I >= Region.End) {
      ++R;
      continue;
    }
    I = std::max(I, Region.Begin);
    // A name begins at I: a name character without one before it.
    if (!IsNameChar(Text[I]) || (I > 0 && IsNameChar(Text[I - 1]))) {
      ++I;
      continue;
    }
    const size_t Begin = I;
    while (I < Region.End && IsNameChar(Text[I])) ++I;
    if (I >= Region.End || Text[I] != u'(' || (Begin > 0 && Text[Begin - 1] == u'.')) continue;
    const SFunction* F = FindFunction(Tables, Text.substr(Begin, I - Begin));
    if (!F || IsActive(F)) continue;
    const size_t Close = CodeClose(Text, Regions, I);
    // Without its ")" the name is text; the search goes on inside.
    if (Close == NoPos) continue;
    if (!HoldingSpan(Done, Begin, Close + 1)) return {F, Begin, I, Close};
    // Expanded already, and so is everything nested in it.
    I = Close + 1;
    R = RegionIndexAt(Regions, I);
  }
  return {};
}

void FExpander::Expand(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
                       const SOrigin& Where, INT Depth, std::u16string& Result) {
  size_t From = 0;
  while (!bStopped) {
    const SCall Call = FindCall(Text, Regions, Done, From);
    if (!Call.Function) break;
    Result.append(Text.substr(From, Call.Begin - From));
    ExpandCall(Text, Regions, Done, Where, Depth, Call, Result);
    From = Call.Close + 1;
  }
  Result.append(Text.substr(From));
}

bool FExpander::ExpandCall(std::u16string_view Text, const TArray<SCodeRegion>& Regions, const TArray<SSpan>& Done,
                           const SOrigin& Where, INT Depth, const SCall& Call, std::u16string& Result) {
  const SFunction& F = *Call.Function;
  const std::u16string_view Written = Text.substr(Call.Begin, Call.Close + 1 - Call.Begin);
  const size_t Column = Where.Column(Call.Begin);
  const size_t Site = Out.Calls.size();
  if (Where.bInLine) Out.Calls.push_back({&F, Where.Offset + Call.Begin, Where.Offset + Call.Close + 1, false});

  TArray<SSpan> Args;
  SplitArguments(Text, Regions, Call, Args);
  if (Args.empty() && F.NumParams == 1) Args.push_back({Call.Open + 1, Call.Open + 1});
  if (Args.size() != static_cast<size_t>(F.NumParams)) {
    Out.Problems.push_back({CountProblem(F, Args.size()), Column, false});
    Result.append(Written);
    return false;
  }
  if (Depth >= MaxCallNesting) {
    Stop(FString::Printf(TEXT("function calls nested too deep: %s"), F.Key), Column);
    Result.append(Written);
    return false;
  }

  // The arguments, expanded where they are written: in the caller's text,
  // with the caller's functions being expanded.
  TArray<std::u16string> Values(Args.size());
  TArray<SCodeRegion> PieceRegions;
  TArray<SSpan> PieceDone;
  for (size_t A = 0; A < Args.size() && !bStopped; ++A) {
    SliceRegions(Regions, Args[A].Begin, Args[A].End, PieceRegions);
    SliceSpans(Done, Args[A].Begin, Args[A].End, PieceDone);
    const SOrigin ArgWhere = Where.bInLine ? SOrigin{true, Where.Offset + Args[A].Begin} : Where;
    Expand(Text.substr(Args[A].Begin, Args[A].End - Args[A].Begin), PieceRegions, PieceDone, ArgWhere, Depth + 1,
           Values[A]);
    Values[A].erase(std::remove_if(Values[A].begin(), Values[A].end(), IsLineBreak), Values[A].end());
  }

  // The body, read again for calls of the other functions.
  std::u16string Body, Expanded;
  TArray<SSpan> Inserted;
  const auto TooLong = [&] { Stop(FString::Printf(TEXT("function call expansion too long: %s"), F.Key), Column); };
  if (!bStopped && !Substitute(F, Values, Body, Inserted)) TooLong();
  if (!bStopped) {
    SCodeState Fresh;
    ReadCodeRegions(Body, Fresh, PieceRegions);
    Active.push_back(&F);
    Expand(Body, PieceRegions, Inserted, SOrigin{false, Column}, Depth + 1, Expanded);
    Active.pop_back();
    if (Expanded.size() > MaxCallExpansion) TooLong();
  }
  if (bStopped) {
    Result.append(Written);
    return false;
  }
  Result.append(Expanded);
  if (Where.bInLine) Out.Calls[Site].bExpanded = true;
  return true;
}

bool FExpander::Substitute(const SFunction& F, const TArray<std::u16string>& Values, std::u16string& Body,
                           TArray<SSpan>& Inserted) const {
  const std::u16string& Value = F.Value.Raw();
  for (size_t I = 0; I < Value.size();) {
    if (!IsNameChar(Value[I])) {
      if (!IsLineBreak(Value[I])) Body += Value[I];
      ++I;
      continue;
    }
    size_t End = I;
    while (End < Value.size() && IsNameChar(Value[End])) ++End;
    const std::u16string_view Word(Value.data() + I, End - I);
    const size_t Count = std::min(Values.size(), static_cast<size_t>(MaxFunctionParams));
    size_t Param = 0;
    while (Param < Count && !F.Params[Param].Exact(Word)) ++Param;
    if (Param < Count) {
      if (!Values[Param].empty()) Inserted.push_back({Body.size(), Body.size() + Values[Param].size()});
      Body += Values[Param];
    } else {
      Body += Word;
    }
    if (Body.size() > MaxCallExpansion) return false;
    I = End;
  }
  return true;
}

void FExpander::Stop(const FString& Text, size_t Column) {
  if (!bStopped) Out.Problems.push_back({Text, Column, true});
  bStopped = true;
}

}  // namespace

const SFunction* FindFunction(const TArray<SFunctionTable>& Tables, std::u16string_view Name) {
  for (const SFunctionTable& Table : Tables) {
    for (INT I = 0; I < Table.Count; ++I) {
      const std::u16string& Key = Table.Functions[I].Key.Raw();
      if (!Key.empty() && Key == Name) return &Table.Functions[I];
    }
  }
  return nullptr;
}

void ExpandCalls(std::u16string_view Line, const TArray<SCodeRegion>& Regions, const TArray<SFunctionTable>& Tables,
                 SCallExpansion& Out, bool bStatements) {
  Out.bChanged = false;
  Out.Text.Empty();
  Out.Problems.clear();
  Out.Calls.clear();
  TArray<SCodeRegion> AllCode;
  if (Regions.empty() && !Line.empty()) AllCode.push_back({0, Line.size(), ECodeRegion::Code});
  const TArray<SCodeRegion>& Read = Regions.empty() ? AllCode : Regions;

  FExpander Expander(Tables, Out);
  const TArray<SSpan> None;
  const SCall First = Expander.FindCall(Line, Read, None, 0);
  if (!First.Function) return;
  std::u16string& Result = Out.Text.Raw();
  if (bStatements && AloneOnLine(Line, First)) {
    // A statement of its own: the indentation, the body, ";", the line end.
    Result.append(Line.substr(0, First.Begin));
    Out.bChanged = Expander.ExpandCall(Line, Read, None, SOrigin{}, 0, First, Result);
    if (Out.bChanged) Result += u";\r\n";
  } else {
    Expander.Expand(Line, Read, None, SOrigin{}, 0, Result);
    Out.bChanged = Result != Line;
  }
  if (!Out.bChanged) Out.Text.Empty();
}
