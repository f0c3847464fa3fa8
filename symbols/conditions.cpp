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

  const TCHAR* Op = ComparisonOperator(Cond);

  INT bTrue = 0;
  if (Op) {
    // Nothing is trimmed: blanks around the operator belong to the operands.
    FString Left, Right;
    FStringDivide(Cond, FString(Op), Left, Right);
    SVars LeftVar, RightVar;
    GetVariable(Left, LeftVar);
    GetVariable(Right, RightVar);
    // Only the left operand may name a built-in macro.
    MacroCheck(LeftVar.Value);
    bTrue = IsTrue(LeftVar.Value, RightVar.Value, FString(Op));
  } else {
    const INT bNegated = Cond.Contains(u"!") ? 1 : 0;
    if (bNegated) Cond = FStrReplace(Cond, u"!", u"");
    SVars Var;
    const INT bDefined = GetVariable(Cond, Var);
    bTrue = bNegated ? !bDefined : bDefined;
  }

  Skip = bTrue ? 0 : 1;
  if (bDebug) {
    if (bTrue)
      GWarn->Logf(TEXT("......statement (%s) evaluates to true"), Cond);
    else
      GWarn->Logf(TEXT("......statement (%s) evaluates to false"), Cond);
  }
  unguard;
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
