// Definition lines: a line whose code holds "`define(" or "`define NAME".
//
// What a definition defines is data: no macro use is inserted into it, no
// call in it is expanded and no directive inside it runs, so a value or a
// body may name macros that are defined later, and they are inserted where
// the definition is used. A definition line that ends with "\" (blanks
// after it allowed) continues on the next line of its text, and so on while
// the lines end with "\": the pieces are joined with one blank into the
// line the directives read. The lines it takes up belong to it: they are
// written after it as comments (skipped or left out with it, in clean mode
// too), each at its own line, so the lines after them keep their numbers.
#include <algorithm>

#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/editor_lines.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;
constexpr size_t DefineLength = 7;  // "`define"

// Text without its line end.
std::u16string_view WithoutLineEnd(std::u16string_view Text) {
  while (!Text.empty() && (Text.back() == u'\n' || Text.back() == u'\r')) Text.remove_suffix(1);
  return Text;
}

// Text (without its line end) before a "\" that ends it, blanks after the
// "\" allowed; false when it does not end so.
bool CutContinuation(std::u16string_view& Text) {
  std::u16string_view Rest = Text;
  while (!Rest.empty() && IsBlank(Rest.back())) Rest.remove_suffix(1);
  if (Rest.empty() || Rest.back() != u'\\') return false;
  Rest.remove_suffix(1);
  Text = Rest;
  return true;
}

// Where the text of the definition at At of Line ends: a variable's "(" form
// at its first ")", a function's "(" form at the ")" that closes the
// directive, the forms with blanks at the end of the line.
size_t DefinitionTextEnd(std::u16string_view Line, size_t At) {
  const size_t Open = At + DefineLength;
  if (Line[Open] != u'(') return Line.size();
  size_t I = SkipBlanks(Line, Open + 1);
  while (I < Line.size() && IsNameChar(Line[I])) ++I;
  I = SkipBlanks(Line, I);
  const size_t Close = I < Line.size() && Line[I] == u'(' ? MatchingParen(Line, Open, true) : Line.find(u')', Open);
  return Close == NoPos ? Line.size() : Close;
}

}  // namespace

void FSourcePass::ReadLineBackticks() {
  guard(FSourcePass::ReadLineBackticks);
  const std::u16string_view Line(S.Line.Raw());
  S.DefinitionAt = NoPos;
  S.bMayHoldUse = false;
  SMacroUse Use;
  for (size_t P = Line.find(u'`'); P != NoPos; P = Line.find(u'`', P + 1)) {
    if (IsDefinitionAt(Line, P) && IsDirectiveBacktick(Line, P, S.Regions)) {
      S.DefinitionAt = P;
      break;
    }
    S.bMayHoldUse = S.bMayHoldUse || ReadMacroUse(Line, P, Use);
  }
  if (S.DefinitionAt == NoPos) return;
  S.bDefinitionLine = true;
  const size_t At = S.DefinitionAt;
  std::u16string_view First = WithoutLineEnd(Line);
  // Only a line that ends in the text still being read continues: not the
  // last line of a text, nor one that ran on across the end of a text.
  if (S.Origin.bJoined || S.LineFrame + 1 != S.Frames.size() || First.size() == Line.size() || !CutContinuation(First))
    return;
  FPassFrame& Frame = S.Frames.back();
  if (Frame.Pos >= Frame.Text.Raw().size()) return;

  // The line as it is written: its plain text and everything after the
  // directive hidden, as on a definition line that does not continue.
  S.WrittenLine = S.Line;
  if (Line.find(PlainBacktick) == NoPos) {
    std::u16string& Written = S.WrittenLine.Raw();
    HidePlainBackticks(Written, S.Regions);
    for (size_t P = At + 1; P < Written.size(); ++P)
      if (Written[P] == u'`') Written[P] = PlainBacktick;
    S.bHidden = S.bHidden || Written.find(PlainBacktick) != NoPos;
  }

  std::u16string Joined(First);
  while (!Joined.empty() && IsBlank(Joined.back())) Joined.pop_back();
  bool bMore = true;
  TArray<SCodeRegion> Scratch;
  while (bMore && Frame.Pos < Frame.Text.Raw().size()) {
    const std::u16string_view Text(Frame.Text.Raw());
    const size_t Break = Text.find(u"\r\n", Frame.Pos);
    const size_t End = Break == NoPos ? Text.size() : Break + 2;
    const std::u16string_view Piece = Text.substr(Frame.Pos, End - Frame.Pos);
    FContinuedLine Taken;
    Taken.Text = FString(Piece);
    Taken.Line = Frame.Line;
    Taken.Span = CountEditorLines(Piece);
    // The text reads on over the line, a block comment it opens included.
    ReadCodeRegions(Piece, Frame.Code, Scratch);
    Frame.Line += Frame.bLoneBreaks ? CountEditorLineEnds(Piece) : (Break == NoPos ? 0 : 1);
    Frame.Pos = End;
    S.Continued.push_back(std::move(Taken));
    std::u16string_view Part = WithoutLineEnd(Piece);
    bMore = CutContinuation(Part);
    Joined += u' ';
    Joined += TrimBlanks(Part);
  }
  while (!Joined.empty() && IsBlank(Joined.back())) Joined.pop_back();
  Joined += u"\r\n";
  S.Line = FString(std::move(Joined));
  S.Work = S.WorkChars.Scan(S.Line);
  ReadLineRegions();
  unguard;
}

void FSourcePass::HideDefinitionText() {
  guard(FSourcePass::HideDefinitionText);
  std::u16string& Line = S.Line.Raw();
  // A joined line begins as its first line did. Most definitions hold no
  // backtick of their own.
  const size_t At = S.DefinitionAt;
  const size_t Next = Line.find(u'`', At + 1);
  if (Next == NoPos) return;
  // A line that held the hiding character of its own is left as it is.
  if (!S.bHidden && Line.find(PlainBacktick) != NoPos) return;
  const size_t End = DefinitionTextEnd(Line, At);
  for (size_t P = Next; P < End; P = Line.find(u'`', P + 1)) {
    Line[P] = PlainBacktick;
    S.bHidden = true;
  }
  unguard;
}

void FSourcePass::WriteContinuedLines() {
  guard(FSourcePass::WriteContinuedLines);
  // The lines go where their definition line went: written (as comments),
  // behind "//" in a skipped block, or nowhere.
  const bool bWritten = !S.Skipping() || S.bKeepLine;
  for (const FContinuedLine& Taken : S.Continued) {
    S.Origin.Line = Taken.Line;
    S.Origin.Span = Taken.Span;
    S.Origin.bJoined = false;
    RelativeLine += 1;
    if (bWritten)
      AppendLine(FString(FString(TEXT("//")) + Taken.Text).Raw(), Taken.Span);
    else
      AppendLine(Taken.Text.Raw(), Taken.Span);
  }
  unguard;
}

void FSourcePass::SetDefinitionTextApart() {
  guard(FSourcePass::SetDefinitionTextApart);
  const std::u16string_view Line(S.Line.Raw());
  // The line may have changed since it was taken: its definition is found
  // again.
  size_t At = Line.find(u'`');
  while (At != NoPos && !(IsDefinitionAt(Line, At) && IsDirectiveBacktick(Line, At, S.Regions))) At = Line.find(u'`', At + 1);
  if (At == NoPos) return;
  const size_t End = DefinitionTextEnd(Line, At);
  if (S.Regions.empty()) S.Regions.push_back({0, Line.size(), ECodeRegion::Code});
  // The regions split at the text's ends, and the text reads as a comment.
  TArray<SCodeRegion> Apart;
  Apart.reserve(S.Regions.size() + 2);
  for (const SCodeRegion& R : S.Regions) {
    const size_t Cuts[] = {R.Begin, std::max(R.Begin, std::min(At, R.End)), std::max(R.Begin, std::min(End, R.End)), R.End};
    for (size_t C = 0; C < 3; ++C) {
      if (Cuts[C] >= Cuts[C + 1]) continue;
      const ECodeRegion Kind = C == 1 ? ECodeRegion::BlockComment : R.Kind;
      if (!Apart.empty() && Apart.back().Kind == Kind && Apart.back().End == Cuts[C])
        Apart.back().End = Cuts[C + 1];
      else
        Apart.push_back({Cuts[C], Cuts[C + 1], Kind});
    }
  }
  S.Regions.swap(Apart);
  unguard;
}
