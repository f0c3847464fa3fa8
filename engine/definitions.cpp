// Definitions: "`define(", "`undef(" and "`namespace(". Arguments run to
// the first ")" and are split at the first ","; names and values are stored
// without the blanks and tabs around them.
#include "core/parse.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

void UParse::DropLineInCleanMode(FPassState& S) {
  guard(UParse::DropLineInCleanMode);
  // Directives later on the line that run only while not skipping do not
  // run, and nothing of the line is written; the next line starts with the
  // block state as it was.
  if (bClean) S.bDropLine = 1;
  unguard;
}

void UParse::HandleDefine(FPassState& S) {
  guard(UParse::HandleDefine);
  FString Name, Value(TEXT("null"));
  const FString Argument = DirectiveArgument(S.Line, TEXT("`define("));
  SplitTrimmedArgument(Argument, Name, Value);
  if (bDebug) {
    GWarn->Logf(TEXT("...directive `define found. Local variable %s defined."), Name);
    if (Argument.Contains(u",")) GWarn->Logf(TEXT("......defined value equals %s."), Value);
  }
  // The first definition of a name stays; a second one changes nothing,
  // and neither does a local of a global's name, since the global is read
  // first.
  if (!Name.IsEmpty() && (GlobalVariables.Has(Name.Raw()) || LocalVariables.Has(Name.Raw())))
    WarnAtLine(S, FString::Printf(TEXT("`define(%s) has no effect: %s is already defined"), Name, Name));
  AddLocalVar(Name, Value, LocalVariables);
  DropLineInCleanMode(S);
  unguard;
}

void UParse::HandleUndef(FPassState& S) {
  guard(UParse::HandleUndef);
  // Trimmed as the definition was.
  const FString Name = FStrTrimBlanks(DirectiveArgument(S.Line, TEXT("`undef(")));
  if (bDebug) GWarn->Logf(TEXT("...directive `undef found. Local variable %s undefined."), Name);
  DelLocalVar(Name);
  DropLineInCleanMode(S);
  unguard;
}

void UParse::HandleNamespace(FPassState& S) {
  guard(UParse::HandleNamespace);
  const FString Argument = DirectiveArgument(S.Line, TEXT("`namespace("));
  FString Name, Value(TEXT("null"));
  SplitTrimmedArgument(Argument, Name, Value);
  if (Argument.Contains(u",")) {
    if (bDebug) GWarn->Logf(TEXT("...directive `namespace found. Namespace \"%s\" defined as %s."), Name, Value);
    AddNamespace(Name, Value, LocalNamespaces);
  } else if (bDebug) {
    GWarn->Log(TEXT("...NOTICE: directive `namespace ignored (namespace not defined)."));
  }
  DropLineInCleanMode(S);
  unguard;
}
