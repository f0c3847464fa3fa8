// Messages written in a source: "`log(", "`warn(" and "`error(". The
// argument runs to the first ")"; an error's flag follows the first ",".
#include "core/parse.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"

void UParse::HandleLog(FPassState& S) {
  guard(UParse::HandleLog);
  GWarn->Logf(TEXT("...%s"), DirectiveArgument(S.Line, TEXT("`log(")));
  DropLineInCleanMode(S);
  unguard;
}

void UParse::HandleWarn(FPassState& S) {
  guard(UParse::HandleWarn);
  const FString Message = DirectiveArgument(S.Line, TEXT("`warn("));
  GWarn->Logf(TEXT("...WARNING: %s"), Message);
  WarnAtLine(S, Message);
  DropLineInCleanMode(S);
  unguard;
}

void UParse::HandleError(FPassState& S) {
  guard(UParse::HandleError);
  FString Message, Flag(TEXT("false"));
  SplitArgument(DirectiveArgument(S.Line, TEXT("`error(")), Message, Flag);
  // With "true" this file is not saved and the run goes on with the next one.
  if (Flag == TEXT("true"))
    EndPass(S, EPassEnd::FileFailed, FString::Printf(TEXT("...ERROR: %s"), Message), Message);
  else
    EndPass(S, EPassEnd::RunStopped, FString::Printf(TEXT("...CRITICAL ERROR: %s"), Message), Message);
  unguard;
}
