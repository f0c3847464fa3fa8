// Inline write: "`write(name)" puts the value of a variable into the line
// where the directive stands, "`write(cond?a:b)" one of two alternatives.
// Operands and alternatives resolve through the variable store (global,
// local, else the text itself); nothing is trimmed.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

void FSourcePass::HandleWrite() {
  guard(FSourcePass::HandleWrite);
  // The argument may hold parenthesised text of its own ("`write(A?f(x):b)").
  // The directive is replaced as it stands in the line; its argument is
  // read with the backticks of plain text shown.
  FString Written;
  FStringAdvExtract(LineWithoutBreak(S.Line), FString(TEXT("`write(")), FString(TEXT(")")), Written,
                    FString(TEXT("(")));
  const FString Directive = FString(TEXT("`write(")) + Written + TEXT(")");
  const FString Expression = Revealed(Written);
  if (Settings.bDebug) Report.Log(TEXT("...directive `write found"));

  if (!Expression.Contains(u"?")) {
    SVars Resolved;
    GetVariable(Expression, Resolved);
    S.Line = FStrReplace(S.Line, Directive, Resolved.Value);
    if (Settings.bDebug) Report.Logf(TEXT("......value inserted: %s"), Resolved.Value);
    return;
  }

  FString Condition, Alternatives, WhenTrue, WhenFalse;
  FStringDivide(Expression, FString(TEXT("?")), Condition, Alternatives);
  FStringDivide(Alternatives, FString(TEXT(":")), WhenTrue, WhenFalse);

  // An inline condition knows neither "!" nor macro operands.
  const INT bHolds = ConditionHolds(Condition, ComparisonOperator(Condition), false);

  SVars Chosen;
  GetVariable(bHolds ? WhenTrue : WhenFalse, Chosen);
  S.Line = FStrReplace(S.Line, Directive, Chosen.Value);
  if (Settings.bDebug) {
    Report.Logf(bHolds ? TEXT("......inline statement (%s) evaluates to true")
                       : TEXT("......inline statement (%s) evaluates to false"),
                Condition);
    Report.Logf(TEXT("......value inserted: %s"), Chosen.Value);
  }
  unguard;
}
