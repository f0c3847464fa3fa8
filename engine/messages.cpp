// Messages written in a source: "`log(", "`warn(" and "`error(". The
// argument runs to the first ")"; an error's flag follows the first ",".
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/guard.h"

void FSourcePass::HandleLog() {
  guard(FSourcePass::HandleLog);
  Report.Logf(TEXT("...%s"), DirectiveArgument(S.Line, TEXT("`log(")));
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleWarn() {
  guard(FSourcePass::HandleWarn);
  const FString Message = DirectiveArgument(S.Line, TEXT("`warn("));
  Report.Logf(TEXT("...WARNING: %s"), Message);
  WarnAtLine(Message);
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleError() {
  guard(FSourcePass::HandleError);
  FString Message, Flag(TEXT("false"));
  SplitArgument(DirectiveArgument(S.Line, TEXT("`error(")), Message, Flag);
  // With "true" this file is not saved and the run goes on with the next one.
  if (Flag == TEXT("true"))
    EndPass(EPassEnd::FileFailed, FString::Printf(TEXT("...ERROR: %s"), Message), Message);
  else
    EndPass(EPassEnd::RunStopped, FString::Printf(TEXT("...CRITICAL ERROR: %s"), Message), Message);
  unguard;
}
