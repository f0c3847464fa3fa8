// Expansion of functions, the project's and those the file defines: every
// call such as "max(1,2)" in the code of a line is replaced by the function's
// body with its parameters replaced by the arguments
// (symbols/call_expansion.h says how). Calls in strings and comments are
// text, and so is the text a definition defines. A call with the wrong
// number of arguments stays as written and is an error at its line; an
// expansion that runs away (nested too deep, grown too long) ends the pass,
// since the class it would give is not the one written.
#include "engine/source_pass.h"
#include "engine/pass_state.h"
#include "platform/guard.h"

void FSourcePass::HandleFunctionCall() {
  guard(FSourcePass::HandleFunctionCall);
  ReadLineRegions();
  // What a definition defines is not expanded where it is defined.
  if (S.bDefinitionLine) SetDefinitionTextApart();
  ExpandCalls(S.Line.Raw(), S.Regions, FunctionTables(), S.Calls);
  for (const SCallSite& Call : S.Calls.Calls)
    if (Call.bExpanded) TraceCall(*Call.Function);
  for (const SCallProblem& Problem : S.Calls.Problems) {
    if (Problem.bStops) {
      EndPass(EPassEnd::FileFailed, FString(TEXT("...ERROR: ")) + Problem.Text, Problem.Text);
      return;
    }
    ErrorAtLine(Problem.Text);
  }
  if (!S.Calls.bChanged) return;
  S.Line = std::move(S.Calls.Text);
  // A body may hold macro uses: they are inserted where it now stands.
  if (S.Line.Contains(u"`")) {
    S.Work = S.WorkChars.Scan(S.Line);
    ReadLineRegions();
    InsertMacroUses(false);
    if (S.Ended()) return;
  }

  if (!ReplaceNamespacesInPass(S.Line)) return;
  FString Replaced = MacroReplace(S.Line);
  S.Line = std::move(Replaced);
  // A body may be a log call: it goes like one written in the line.
  if (Settings.bDeleteLog) {
    S.Work = S.WorkChars.Scan(S.Line);
    if (S.Work & WORK_LogCall) HandleLogCall();
  }
  unguard;
}
