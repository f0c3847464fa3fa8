// Conditions of "`if(" and "`else if(": finding the condition text of a
// directive, deciding it by the grammar (symbols/condition_grammar.cpp) and
// the comparison that conditions and inline writes share.
#include "symbols/file_scope.h"
#include "platform/command_line.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

const TCHAR* FFileScope::ComparisonOperator(const FString& Cond) {
  static const TCHAR* const Operators[] = {TEXT("=="), TEXT("<>"), TEXT("<="), TEXT(">="), TEXT("<"), TEXT(">")};
  for (const TCHAR* Candidate : Operators)
    if (Cond.Contains(Candidate)) return Candidate;
  return nullptr;
}

bool FFileScope::ConditionText(const FString& Line, const TCHAR* Trigger, FString& Cond) {
  const std::u16string_view Text(Line.Raw());
  const size_t Start = Text.find(Trigger);
  if (Start == std::u16string_view::npos) {
    Cond.Empty();
    return false;
  }
  const size_t Open = Start + std::char_traits<TCHAR>::length(Trigger) - 1;
  const size_t Close = MatchingParen(Text, Open, false);
  const bool bClosed = Close != std::u16string_view::npos;
  Cond = Revealed(FString(Text.substr(Open + 1, bClosed ? Close - Open - 1 : std::u16string_view::npos)));
  return bClosed;
}

namespace {

// How the trace shows a condition: a definition test of a plain name
// ("A", "!A", "!!A") shows the name alone, everything else the text as
// written.
FString TracedCondition(const FString& Cond) {
  const std::u16string_view Text(Cond.Raw());
  const size_t Name = Text.find_first_not_of(u'!');
  if (Name == std::u16string_view::npos) return Cond;
  if (Text.find_first_of(u" \t()!&|<>=", Name) != std::u16string_view::npos) return Cond;
  return FString(Text.substr(Name));
}

}  // namespace

ECondition FFileScope::DecideCondition(const FString& Line, const TCHAR* Trigger, FString& Cond) {
  guard(FFileScope::DecideCondition);
  // A condition may run across a line end that an embedded text left
  // inside the line: the line ends are not part of it.
  const bool bClosed = ConditionText(FStrReplace(Line, u"\r\n", u""), Trigger, Cond);
  const ECondition Verdict = bClosed ? EvaluateCondition(Cond) : ECondition::Unreadable;
  if (Settings.bDebug) {
    // A condition without its ")" was never read: the trace shows it empty.
    const FString Traced = bClosed ? TracedCondition(Cond) : FString();
    if (Verdict == ECondition::True)
      Report.Logf(TEXT("......statement (%s) evaluates to true"), Traced);
    else
      Report.Logf(TEXT("......statement (%s) evaluates to false"), Traced);
  }
  return Verdict;
  unguard;
}

INT FFileScope::ConditionHolds(const FString& Cond, const TCHAR* Op, bool bMacroLeft) {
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

INT FFileScope::IsTrue(const FString& Left, const FString& Right, const FString& Op) {
  guard(FFileScope::IsTrue);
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
