// Diagnostics of the source pass: each at the file and line the current line
// came from, with paths shown as the run reaches them.
#include "core/parse.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/display_path.h"
#include "text/string_ops.h"

namespace {

// The text of a note of the directives.
FString NoteText(const FPassNote& Note) {
  switch (Note.Kind) {
    case ENoteKind::UnreadableCondition: return FString(TEXT("can not read condition: ")) + Note.Subject;
    case ENoteKind::WithoutOpenBlock: return Note.Subject + TEXT(" without an open block");
    case ENoteKind::ClosesOtherKind: return Note.Subject + TEXT(" closes ") + Note.Other;
    case ENoteKind::ElseAfterElse: return FString(TEXT("`else after `else"));
    case ENoteKind::LogCallNotDeleted: return FString(TEXT("log call not deleted: it continues on the next line"));
  }
  return FString();
}

}  // namespace

FString UParse::ShownPath(const FString& PathInProject) const {
  return DisplayPath(ProjectPath, PathInProject, appPathSeparator());
}

FString UParse::OriginPath(const FPassState& S) const {
  const TArray<FString>& Sources = OutputLines.GetSources();
  const size_t Index = static_cast<size_t>(S.Origin.Source);
  // A pass always registers its files; the input file stands in otherwise.
  return Index < Sources.size() ? Sources[Index] : InputDir + FileName;
}

void UParse::WarnAtLine(const FPassState& S, const FString& Text) {
  ReportWarning(ShownPath(OriginPath(S)), S.Origin.Line, Text);
}

void UParse::ErrorAtLine(const FPassState& S, const FString& Text) {
  ReportError(ShownPath(OriginPath(S)), S.Origin.Line, Text);
}

void UParse::CheckDirectiveNames(const FPassState& S) {
  guard(UParse::CheckDirectiveNames);
  ForEachDirectiveMistake(S.Line.Raw(), [&](std::u16string_view Word, EDirectiveMistake Mistake) {
    if (Mistake == EDirectiveMistake::UnknownName)
      WarnAtLine(S, FString(TEXT("unknown directive `")) + FString(Word));
    else
      WarnAtLine(S, FString(TEXT("`")) + FString(Word) + TEXT(" needs its \"(\" right after the name"));
  });
  unguard;
}

void UParse::NoteUnreadableCondition(FPassState& S, const TCHAR* Trigger) {
  guard(UParse::NoteUnreadableCondition);
  FString Cond;
  // As the condition is read when it is evaluated: line ends are no part of it.
  const bool bClosed = ConditionText(FStrReplace(S.Line, u"\r\n", u""), Trigger, Cond);
  if (!bClosed || !CanReadCondition(Cond)) S.Notes.push_back({ENoteKind::UnreadableCondition, Cond, FString()});
  unguard;
}

void UParse::ReportLineNotes(FPassState& S) {
  guard(UParse::ReportLineNotes);
  for (const FPassNote& Note : S.Notes) WarnAtLine(S, NoteText(Note));
  // Blocks opened on this line are the innermost ones still without a line.
  for (size_t I = S.Blocks.size(); I-- > 0 && S.Blocks[I].OpenerLine == 0;) {
    S.Blocks[I].OpenerFile = OriginPath(S);
    S.Blocks[I].OpenerLine = S.Origin.Line;
  }
  unguard;
}

void UParse::ReportOpenBlocks(const FPassState& S) {
  guard(UParse::ReportOpenBlocks);
  for (const FBlock& Block : S.Blocks)
    ReportWarning(ShownPath(Block.OpenerFile), Block.OpenerLine, Block.Opener + TEXT(" is not closed"));
  unguard;
}
