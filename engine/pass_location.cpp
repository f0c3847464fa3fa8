// Diagnostics of the source pass: each at the file and line the current line
// came from, with paths shown as the run reaches them.
#include "core/parse.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/display_path.h"

FString UParse::ShownPath(const FString& PathInProject) const {
  return DisplayPath(ProjectPath, PathInProject, appPathSeparator());
}

void UParse::WarnAtLine(const FPassState& S, const FString& Text) {
  ReportWarning(ShownPath(OutputLines.GetSources()[static_cast<size_t>(S.Origin.Source)]), S.Origin.Line, Text);
}

void UParse::ErrorAtLine(const FPassState& S, const FString& Text) {
  ReportError(ShownPath(OutputLines.GetSources()[static_cast<size_t>(S.Origin.Source)]), S.Origin.Line, Text);
}

void UParse::CheckDirectiveNames(const FPassState& S) {
  guard(UParse::CheckDirectiveNames);
  ForEachUnknownDirective(S.Line.Raw(), [&](std::u16string_view Word) {
    WarnAtLine(S, FString(TEXT("unknown directive `")) + FString(Word));
  });
  unguard;
}
