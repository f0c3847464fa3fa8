#include "text/code_regions.h"

#include <algorithm>

#include "text/brackets.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;

bool IsLineEnd(TCHAR C) { return C == u'\r' || C == u'\n'; }

// A character that may stand between the quotes of a name literal.
bool IsNameLiteralChar(TCHAR C) { return IsNameChar(C) || C == u'.' || C == u' ' || C == u'\t'; }

// The end of the string literal whose quote stands at Quote: after its
// closing quote, or at the line end (or the text's end) when it has none. A
// backslash escapes the next character but never a line end.
size_t StringEnd(std::u16string_view Line, size_t Quote) {
  for (size_t I = Quote + 1; I < Line.size(); ++I) {
    const TCHAR C = Line[I];
    if (C == u'"') return I + 1;
    if (IsLineEnd(C)) return I;
    if (C == u'\\' && I + 1 < Line.size() && !IsLineEnd(Line[I + 1])) ++I;
  }
  return Line.size();
}

// The end of the name literal whose quote stands at Quote, after its closing
// quote; NoPos when no name and closing quote follow on the line.
size_t NameEnd(std::u16string_view Line, size_t Quote) {
  size_t I = Quote + 1;
  while (I < Line.size() && IsNameLiteralChar(Line[I])) ++I;
  return I < Line.size() && Line[I] == u'\'' ? I + 1 : NoPos;
}

// The end of the line comment that begins at From: the line end.
size_t LineCommentEnd(std::u16string_view Line, size_t From) {
  while (From < Line.size() && !IsLineEnd(Line[From])) ++From;
  return From;
}

// Appends Line[Begin, End) as a region of Kind, joined to the last region
// when that is of the same kind. Empty runs are left out.
void Add(TArray<SCodeRegion>& Out, size_t Begin, size_t End, ECodeRegion Kind) {
  if (Begin >= End) return;
  if (!Out.empty() && Out.back().Kind == Kind && Out.back().End == Begin) {
    Out.back().End = End;
    return;
  }
  Out.push_back({Begin, End, Kind});
}

}  // namespace

void ReadCodeRegions(std::u16string_view Line, SCodeState& State, TArray<SCodeRegion>& Out) {
  Out.clear();
  const size_t N = Line.size();
  size_t I = 0;
  if (State.bInBlockComment) {
    const size_t Close = Line.find(u"*/");
    if (Close == NoPos) {
      Add(Out, 0, N, ECodeRegion::BlockComment);
      return;
    }
    I = Close + 2;
    Add(Out, 0, I, ECodeRegion::BlockComment);
    State.bInBlockComment = false;
  }
  size_t CodeBegin = I;
  while (I < N) {
    // The common run: code characters that open nothing.
    const TCHAR C = Line[I];
    if (C != u'"' && C != u'\'' && C != u'/') {
      ++I;
      continue;
    }
    size_t End = NoPos;
    ECodeRegion Kind = ECodeRegion::Code;
    if (C == u'"') {
      End = StringEnd(Line, I);
      Kind = ECodeRegion::String;
    } else if (C == u'\'') {
      End = NameEnd(Line, I);
      Kind = ECodeRegion::Name;
    } else if (I + 1 < N && Line[I + 1] == u'/') {
      End = LineCommentEnd(Line, I + 2);
      Kind = ECodeRegion::LineComment;
    } else if (I + 1 < N && Line[I + 1] == u'*') {
      const size_t Close = Line.find(u"*/", I + 2);
      End = Close == NoPos ? N : Close + 2;
      Kind = ECodeRegion::BlockComment;
      State.bInBlockComment = Close == NoPos;
    }
    if (End == NoPos) {
      // A quote that opens no name literal, or a "/" that opens no comment.
      ++I;
      continue;
    }
    Add(Out, CodeBegin, I, ECodeRegion::Code);
    Add(Out, I, End, Kind);
    I = CodeBegin = End;
  }
  Add(Out, CodeBegin, N, ECodeRegion::Code);
}

size_t RegionIndexAt(const TArray<SCodeRegion>& Regions, size_t Pos) {
  if (Regions.size() <= 1) return 0;
  // The last region that begins at or before Pos.
  const auto After = std::upper_bound(Regions.begin(), Regions.end(), Pos,
                                      [](size_t P, const SCodeRegion& R) { return P < R.Begin; });
  return After == Regions.begin() ? 0 : static_cast<size_t>(After - Regions.begin()) - 1;
}

ECodeRegion RegionKindAt(const TArray<SCodeRegion>& Regions, size_t Pos) {
  if (Regions.empty()) return ECodeRegion::Code;
  const SCodeRegion& R = Regions[RegionIndexAt(Regions, Pos)];
  return Pos >= R.Begin && Pos < R.End ? R.Kind : ECodeRegion::Code;
}

bool IsDirectiveBacktick(std::u16string_view Line, size_t Pos, const TArray<SCodeRegion>& Regions) {
  if (Pos >= Line.size() || Line[Pos] != u'`') return false;
  if (Regions.empty()) return true;
  const SCodeRegion& R = Regions[RegionIndexAt(Regions, Pos)];
  if (Pos < R.Begin || Pos >= R.End || R.Kind == ECodeRegion::Code) return true;
  // "//" and the backtick; a line comment region begins with its "//".
  return R.Kind == ECodeRegion::LineComment && Pos == R.Begin + 2;
}
