// Conditions of "`if(" and "`else if": a comparison of two operands or a
// test whether a name is defined, optionally negated with "!".
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

const TCHAR* UParse::ComparisonOperator(const FString& Cond) {
  static const TCHAR* const Operators[] = {TEXT("=="), TEXT("<>"), TEXT("<="), TEXT(">="), TEXT("<"), TEXT(">")};
  for (const TCHAR* Candidate : Operators)
    if (Cond.Contains(Candidate)) return Candidate;
  return nullptr;
}

void UParse::ParseCondition(FString Line, INT& OpenBlocks, INT& Skip) {
  guard(UParse::ParseCondition);
  OpenBlocks += 1;
  Line = FStrReplace(Line, u"\r\n", u"");
  // The condition runs to the first ")": it cannot hold one itself. A
  // missing marker leaves it empty, which is never true.
  FString Cond;
  FStringExtract(Line, FString(TEXT("`if(")), FString(TEXT(")")), Cond);

  // A name test may be negated with "!"; the operator is looked for before
  // that is taken out, so "a=!=b" still tests a name.
  const TCHAR* Op = ComparisonOperator(Cond);
  const INT bNegated = !Op && Cond.Contains(u"!") ? 1 : 0;
  if (bNegated) Cond = FStrReplace(Cond, u"!", u"");
  // Only the left operand may name a built-in macro.
  const INT bHolds = ConditionHolds(Cond, Op, true);
  const INT bTrue = bNegated ? !bHolds : bHolds;

  Skip = bTrue ? 0 : 1;
  if (bDebug) {
    if (bTrue)
      GWarn->Logf(TEXT("......statement (%s) evaluates to true"), Cond);
    else
      GWarn->Logf(TEXT("......statement (%s) evaluates to false"), Cond);
  }
  unguard;
}

INT UParse::ConditionHolds(const FString& Cond, const TCHAR* Op, bool bMacroLeft) {
  SVars Left, Right;
  if (!Op) return GetVariable(Cond, Left);
  // Nothing is trimmed: blanks around the operator belong to the operands.
  FString LeftText, RightText;
  FStringDivide(Cond, FString(Op), LeftText, RightText);
  GetVariable(LeftText, Left);
  GetVariable(RightText, Right);
  if (bMacroLeft) MacroCheck(Left.Value);
  return IsTrue(Left.Value, Right.Value, FString(Op));
}

INT UParse::IsTrue(const FString& Left, const FString& Right, const FString& Op) {
  guard(UParse::IsTrue);
  // Equality compares text ignoring case; the ordering operators compare
  // the leading numbers of the texts.
  if (Op.Exact(u"==")) return Left == Right ? 1 : 0;
  if (Op.Exact(u"<>")) return Left != Right ? 1 : 0;
  const float L = appAtof(*Left);
  const float R = appAtof(*Right);
  if (Op.Exact(u"<")) return L < R ? 1 : 0;
  if (Op.Exact(u">")) return L > R ? 1 : 0;
  if (Op.Exact(u"<=")) return L <= R ? 1 : 0;
  if (Op.Exact(u">=")) return L >= R ? 1 : 0;
  return 0;
  unguard;
}
