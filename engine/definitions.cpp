// Definitions: "`define(", "`undef(" and "`namespace(". Arguments run to
// the first ")" and are split at the first ","; names and values are stored
// without the blanks and tabs around them.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/string_ops.h"

void FSourcePass::DropLineInCleanMode() {
  guard(FSourcePass::DropLineInCleanMode);
  // Directives later on the line that run only while not skipping do not
  // run, and nothing of the line is written; the next line starts with the
  // block state as it was.
  if (Settings.bClean) S.bDropLine = 1;
  unguard;
}

void FSourcePass::HandleDefine() {
  guard(FSourcePass::HandleDefine);
  FString Name, Value(TEXT("null"));
  const FString Argument = DirectiveArgument(S.Line, TEXT("`define("));
  SplitTrimmedArgument(Argument, Name, Value);
  if (Settings.bDebug) {
    Report.Logf(TEXT("...directive `define found. Local variable %s defined."), Name);
    if (Argument.Contains(u",")) Report.Logf(TEXT("......defined value equals %s."), Value);
  }
  // The first definition of a name stays; a second one changes nothing,
  // and neither does a local of a global's name, since the global is read
  // first.
  if (!Name.IsEmpty() && (Settings.GlobalVariables.Has(Name.Raw()) || LocalVariables.Has(Name.Raw())))
    WarnAtLine(FString::Printf(TEXT("`define(%s) has no effect: %s is already defined"), Name, Name));
  AddLocalVar(Name, Value, LocalVariables);
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleUndef() {
  guard(FSourcePass::HandleUndef);
  // Trimmed as the definition was.
  const FString Name = FStrTrimBlanks(DirectiveArgument(S.Line, TEXT("`undef(")));
  if (Settings.bDebug) Report.Logf(TEXT("...directive `undef found. Local variable %s undefined."), Name);
  DelLocalVar(Name);
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleNamespace() {
  guard(FSourcePass::HandleNamespace);
  const FString Argument = DirectiveArgument(S.Line, TEXT("`namespace("));
  FString Name, Value(TEXT("null"));
  SplitTrimmedArgument(Argument, Name, Value);
  if (Argument.Contains(u",")) {
    if (Settings.bDebug) Report.Logf(TEXT("...directive `namespace found. Namespace \"%s\" defined as %s."), Name, Value);
    AddNamespace(Name, Value, LocalNamespaces);
  } else if (Settings.bDebug) {
    Report.Log(TEXT("...NOTICE: directive `namespace ignored (namespace not defined)."));
  }
  DropLineInCleanMode();
  unguard;
}
