/*
 * Splits a loaded text into lines once, in the constructor, and records for each line the
 * directives written on it. Lines are views into the text the object holds, and directive
 * positions are offsets into their line, so both depend on that text staying in place. The lookups
 * afterwards only read, and turn offsets into editor columns on request.
 */
#include "lsp/source_lines.h"

#include <utility>

#include "engine/directive_names.h"
#include "lsp/editor_text.h"
#include "text/brackets.h"
#include "text/code_regions.h"

namespace {

// The directive that starts at the backtick At of Line.
SWrittenDirective ReadDirective(std::u16string_view Line, size_t At) {
  SWrittenDirective D;
  D.Start = At;
  size_t End = At + 1;
  while (End < Line.size() && IsDirectiveNameChar(Line[End])) ++End;
  D.Name = FString(Line.substr(At + 1, End - At - 1));
  // "`else if(" is a directive of its own.
  if (D.Name.Exact(u"else") && Line.substr(End, 4) == u" if(") {
    D.Name = FString(u"else if");
    // End stands on the blank after "else"; three units on it is behind "if", at the "(". In
    // "`else if(A==1)" it goes from 5 to 8.
    End += 3;
  }
  D.NameEnd = D.End = End;
  if (End < Line.size() && Line[End] == u'(') {
    // In "`ifdef(DEBUG) x" the "(" is at 6 and Close is 12, so the argument is 7 to 12 and the
    // directive ends at 13. Without the ")" both ends are the line's end.
    const size_t Close = MatchingParen(Line, End, false);
    D.bArgument = true;
    D.bClosed = Close != std::u16string_view::npos;
    D.ArgumentStart = End + 1;
    D.ArgumentEnd = D.bClosed ? Close : Line.size();
    D.End = D.bClosed ? Close + 1 : Line.size();
  }
  return D;
}

}  // namespace

TArray<SWrittenDirective> FindWrittenDirectives(std::u16string_view Line) {
  TArray<SWrittenDirective> Found;
  size_t At = Line.find(u'`');
  if (At == std::u16string_view::npos) return Found;
  // A comment does not run on from an earlier line here: the pass reads
  // every line by itself.
  SCodeState State;
  TArray<SCodeRegion> Regions;
  // The regions cover the whole line, so that a backtick inside a string or a comment can be told
  // from one in code.
  ReadCodeRegions(Line, State, Regions);
  while (At != std::u16string_view::npos) {
    size_t Next = At + 1;
    if (IsDirectiveBacktick(Line, At, Regions) && At + 1 < Line.size() && IsDirectiveNameChar(Line[At + 1])) {
      Found.push_back(ReadDirective(Line, At));
      // The search goes on behind the name, not behind the argument, so a directive written inside
      // the parentheses is found too.
      Next = Found.back().NameEnd;
    }
    At = Line.find(u'`', Next);
  }
  return Found;
}

FSourceLines::FSourceLines(FString InText, ETextEncoding InEncoding) : Loaded(std::move(InText)), Form(InEncoding) {
  // Taken from Loaded, not from InText, which has been moved from; the views stored below point
  // into it.
  const std::u16string_view Text = Loaded.Raw();
  size_t Start = 0;
  for (;;) {
    size_t End = Start;
    while (End < Text.size() && Text[End] != u'\r' && Text[End] != u'\n') ++End;
    SSourceLine Line;
    Line.Text = Text.substr(Start, End - Start);
    Line.Directives = FindWrittenDirectives(Line.Text);
    Lines.push_back(std::move(Line));
    // Tested after the line is stored, so an empty text has one line and "a\n" has two, the second
    // empty.
    if (End == Text.size()) break;
    Start = End + (Text[End] == u'\r' && End + 1 < Text.size() && Text[End + 1] == u'\n' ? 2 : 1);
  }
}

const SSourceLine& FSourceLines::Line(INT Number) const {
  // Beyond is a member, so the reference returned stays valid as long as the object does.
  if (Number < 1 || Number > Count()) return Beyond;
  return Lines[static_cast<size_t>(Number - 1)];
}

INT FSourceLines::Column(INT Number, size_t Unit) const {
  const std::u16string_view Text = Line(Number).Text;
  // A Unit past the end of the line is cut to its length and gives the column of the line's end.
  return EditorColumn(Text, static_cast<int>(std::min(Unit, Text.size())), Form);
}
