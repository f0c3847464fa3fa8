// Diagnostics of the source pass: each at the file and line the current line
// came from, with paths shown as the run reaches them.
#include "engine/source_pass.h"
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

FString FSourcePass::ShownPath(const FString& PathInProject) const {
  return DisplayPath(Settings.ProjectPath, PathInProject, appPathSeparator());
}

FString FSourcePass::OriginPath() const {
  const TArray<FString>& Sources = OutputLines.GetSources();
  const size_t Index = static_cast<size_t>(S.Origin.Source);
  // A pass always registers its files; the input file stands in otherwise.
  return Index < Sources.size() ? Sources[Index] : Settings.InputDir + FileName;
}

void FSourcePass::WarnAtLine(const FString& Text) {
  Report.Warning(ShownPath(OriginPath()), S.Origin.Line, Text);
}

void FSourcePass::ErrorAtLine(const FString& Text) {
  Report.Error(ShownPath(OriginPath()), S.Origin.Line, Text);
}

void FSourcePass::CheckDirectiveNames() {
  guard(FSourcePass::CheckDirectiveNames);
  const std::u16string_view Line(S.Line.Raw());
  ForEachDirectiveMistake(Line, S.Regions, [&](std::u16string_view Word, EDirectiveMistake Mistake) {
    // In a condition of "`if(" a backtick only marks a name.
    if (Mistake == EDirectiveMistake::UnknownName && InCondition(Line, static_cast<size_t>(Word.data() - Line.data())))
      return;
    if (Mistake == EDirectiveMistake::UnknownName)
      WarnAtLine(FString(TEXT("unknown directive `")) + FString(Word));
    else
      WarnAtLine(FString(TEXT("`")) + FString(Word) + TEXT(" needs its \"(\" right after the name"));
  });
  unguard;
}

void FSourcePass::NoteUnreadableCondition(const TCHAR* Trigger) {
  guard(FSourcePass::NoteUnreadableCondition);
  FString Cond;
  // As the condition is read when it is evaluated: line ends are no part of it.
  const bool bClosed = ConditionText(FStrReplace(S.Line, u"\r\n", u""), Trigger, Cond);
  if (!bClosed || !CanReadCondition(Cond)) S.Notes.push_back({ENoteKind::UnreadableCondition, Cond, FString()});
  unguard;
}

void FSourcePass::ReportLineNotes() {
  guard(FSourcePass::ReportLineNotes);
  for (const FPassNote& Note : S.Notes) WarnAtLine(NoteText(Note));
  // Blocks opened on this line are the innermost ones still without a line.
  for (size_t I = S.Blocks.size(); I-- > 0 && S.Blocks[I].OpenerLine == 0;) {
    S.Blocks[I].OpenerFile = OriginPath();
    S.Blocks[I].OpenerLine = S.Origin.Line;
  }
  unguard;
}

void FSourcePass::ReportOpenBlocks() {
  guard(FSourcePass::ReportOpenBlocks);
  for (const FBlock& Block : S.Blocks)
    Report.Error(ShownPath(Block.OpenerFile), Block.OpenerLine, Block.Opener + TEXT(" is not closed"));
  unguard;
}

void FSourcePass::CloseBlocksOfText(uint32_t Text) {
  guard(FSourcePass::CloseBlocksOfText);
  size_t First = S.Blocks.size();
  while (First > 0 && S.Blocks[First - 1].Text == Text) --First;
  for (size_t I = First; I < S.Blocks.size(); ++I)
    Report.Error(ShownPath(S.Blocks[I].OpenerFile), S.Blocks[I].OpenerLine, S.Blocks[I].Opener + TEXT(" is not closed"));
  S.Blocks.resize(First);
  unguard;
}
