// The grammar of conditions: "||", "&&", "!", parentheses, "defined(",
// comparisons with blanks between tokens, what it cannot read, and the
// plain forms that keep the verdict of the single-operator reading.
#include <gtest/gtest.h>

#include <string>

#include "symbols/symbols_fixture.h"

using namespace symtest;

namespace {

// Turns a verdict into a word, so a failed EXPECT_STREQ shows "true" or "unreadable" instead of a
// bare enum number.
const char* VerdictName(ECondition V) {
  return V == ECondition::True ? "true" : V == ECondition::False ? "false" : "unreadable";
}

// The reading before the grammar: the first of the six operators in the
// text splits it, the left value alone may name a macro, and without an
// operator every "!" is removed and negates the definition test once.
bool SingleOperatorVerdict(FFileScope& Parse, FString Cond) {
  // Operators are tried in a fixed order, not by position in the text: "V<=2" gives "<=" because
  // that is tried before "<". A null result means a plain definition test.
  const TCHAR* Op = FFileScope::ComparisonOperator(Cond);
  const bool bNegated = !Op && Cond.Contains(u"!");
  // Dropping one character is enough here: the caller's negated conditions are "!" followed by an
  // operand that holds no further "!".
  if (bNegated) Cond = FString(std::u16string(Cond.Raw()).erase(0, 1));
  const bool bHolds = Parse.ConditionHolds(Cond, Op, true) != 0;
  return bNegated ? !bHolds : bHolds;
}

}  // namespace

// Each row checks the verdict and, through NativeOffset, which operands were looked up, since
// resolving "__NUMERATE_CPP__" takes the next number. In
// "__NUMERATE_CPP__==6||__NUMERATE_CPP__==8" the left side takes 7 and fails, the right side takes
// 8 and holds, so the counter ends at 9. With "==7" on the left the first side already holds and
// the counter stops at 8.
TEST(ConditionGrammar, Verdicts) {
  const ECondition T = ECondition::True, F = ECondition::False, X = ECondition::Unreadable;
  struct {
    const char* name;
    const char* Globals;
    const char* Cond;
    ECondition Verdict;
    INT OffsetAfter;  // NativeOffset starts at 7
  } Cases[] = {
      {"or of an undefined name and a comparison", "VERSION=3||", "DEBUG||VERSION>=2", T, 7},
      {"blanks around the operator", "VERSION=3||", "VERSION >= 2", T, 7},
      {"tabs between tokens", "A=1||B=1||", "\tA\t&&\tB\t", T, 7},
      {"and of defined names", "A=1||B=1||", "A&&B", T, 7},
      {"and with one undefined", "A=1||", "A && B", F, 7},
      {"and binds tighter than or", "A=1||", "A||B&&C", T, 7},
      {"parentheses group", "A=1||", "(A||B)&&C", F, 7},
      {"negated group", "A=1||B=1||", "!(A&&B)", F, 7},
      {"double negation", "A=1||", "!!A", T, 7},
      {"defined test", "A=1||", "defined(A)", T, 7},
      {"defined test with blanks", "", "! defined( A )", T, 7},
      {"defined test in a chain", "V=2||", "defined(V)&&V==2", T, 7},
      {"!= compares", "V=2||", "V!=3", T, 7},
      {"!= of equal values", "V=2||", "V != 2", F, 7},
      {"<> and != agree", "V=x||", "V<>X", F, 7},
      {"a comparison inside parentheses", "V=2||", "!(V<1)", T, 7},
      {"both sides through the macros", "", "5<__LINE__", T, 7},
      {"a macro on the right side", "", "Weapon==__CLASS__", T, 7},
      {"a variable on the right holding a macro", "F=__FILE__||", "Weapon.uc==F", T, 7},
      {"single = cannot be read", "A=1||", "A=B", X, 7},
      {"missing right operand", "", "A<", X, 7},
      {"missing left operand", "", "==A", X, 7},
      {"unbalanced open", "A=1||", "(A", X, 7},
      {"unbalanced close", "A=1||", "A)", X, 7},
      {"empty", "", "", X, 7},
      {"blanks only", "", "  ", X, 7},
      {"dangling or", "A=1||", "A||", X, 7},
      {"single &", "A=1||B=1||", "A & B", X, 7},
      {"single |", "A=1||B=1||", "A|B", X, 7},
      {"two operands", "A=1||", "A B", X, 7},
      {"chained comparison", "", "1<2<3", X, 7},
      {"bare !", "", "!", X, 7},
      {"defined without name", "", "defined()", X, 7},
      {"defined without close", "A=1||", "defined(A", X, 7},
      {"a call is no operand", "", "f(x)", X, 7},
      {"the right side of a held or is not looked at", "", "__NUMERATE_CPP__==7||__NUMERATE_CPP__==8", T, 8},
      {"the right side of a failed and is not looked at", "", "__NUMERATE_CPP__==6&&__NUMERATE_CPP__==8", F, 8},
      {"both sides when needed", "", "__NUMERATE_CPP__==6||__NUMERATE_CPP__==8", T, 9},
      {"an unreadable condition looks nothing up", "", "__NUMERATE_CPP__==7&&", X, 7},
  };
  for (const auto& c : Cases) {
    // A new scope for each row keeps the counter and the definitions of one row out of the next.
    FSymbolsFixture Fx;
    Fx.Settings.GlobalVariables = U(c.Globals);
    // "5<__LINE__" relies on this value: it holds because 5 is less than 12.
    Fx.Parse.LineNumber = 12;
    Fx.Parse.NativeOffset = 7;
    const ECondition Got = Fx.Parse.EvaluateCondition(U(c.Cond));
    EXPECT_STREQ(VerdictName(Got), VerdictName(c.Verdict)) << c.name;
    EXPECT_EQ(Fx.Parse.NativeOffset, c.OffsetAfter) << c.name;
  }
}

// Covers the named tests and the backtick marks. A word such as "isdefined" is a test just when
// its parenthesis follows; alone it is an ordinary operand, and as no variable has that name the
// verdict is False, not Unreadable.
TEST(ConditionGrammar, NameTestsAndBacktickMarks) {
  const ECondition T = ECondition::True, F = ECondition::False, X = ECondition::Unreadable;
  struct {
    const char* name;
    const char* Cond;
    ECondition Verdict;
  } Cases[] = {
      {"isdefined of a defined name", "isdefined(A)", T},
      {"isdefined of an undefined one", "isdefined(B)", F},
      {"notdefined", "notdefined(B)", T},
      {"notdefined of a defined name", "notdefined(A)", F},
      {"with a backtick", "`isdefined(A) && `notdefined(B)", T},
      {"negated, with blanks", "! `notdefined( A )", T},
      {"in a chain with a comparison", "`isdefined(V) && V == 2", T},
      {"a backtick before a name marks it", "`A && `V==2 && 2==`V", T},
      {"braces around a name", "`{V} == 2 && !`{B}", T},
      {"a marked macro", "`__LINE__ == 12", T},
      {"notdefined without its name", "notdefined()", X},
      {"a test without its parenthesis is an operand", "isdefined", F},
      {"a lone backtick is an operand", "` == `", T},
      {"unclosed braces are an operand", "`{V == 2", F},
      {"a test inside a longer word is none", "xisdefined(A)", X},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture Fx;
    // A is stored with the text "null" and still counts as defined, so "isdefined(A)" holds.
    Fx.Settings.GlobalVariables = U("A=null||V=2||");
    Fx.Parse.LineNumber = 12;
    EXPECT_STREQ(VerdictName(Fx.Parse.EvaluateCondition(U(c.Cond))), VerdictName(c.Verdict)) << c.name;
    // A condition that comes out False is still readable, so both True and False rows expect true
    // here.
    EXPECT_EQ(Fx.Parse.CanReadCondition(U(c.Cond)), c.Verdict != X) << c.name;
  }
}

// The trigger supplies the opening parenthesis, and nested pairs are skipped until its partner is
// found. In "`if((A||B)&&!(C))) // x" the second of the three closing parentheses ends the
// condition; the third and the remark are left out.
TEST(ConditionGrammar, ConditionTextRunsToTheMatchingParenthesis) {
  struct {
    const char* name;
    const char* Line;
    const char* Trigger;
    bool bClosed;
    const char* Cond;
  } Cases[] = {
      {"plain", "`if(A)", "`if(", true, "A"},
      {"nested", "`if((A||B)&&!(C))) // x", "`if(", true, "(A||B)&&!(C)"},
      {"else if", "`else if(defined(A))", "`else if(", true, "defined(A)"},
      {"missing close: the rest of the line", "  `if((A) && B", "`if(", false, "(A) && B"},
      {"no trigger", "`ifdef(A)", "`if(", false, ""},
  };
  for (const auto& c : Cases) {
    // The old text must be gone in every row, also in the one without a trigger, which expects an
    // empty condition.
    FString Cond = U("stale");
    EXPECT_EQ(FFileScope::ConditionText(U(c.Line), U(c.Trigger).Raw().c_str(), Cond), c.bClosed) << c.name;
    EXPECT_EQ(S(Cond), c.Cond) << c.name;
  }
}

TEST(ConditionGrammar, PlainFormsKeepTheSingleOperatorVerdict) {
  // "name", "!name" and "operand op operand" with one of the six operators,
  // without blanks and without a macro on the right (written there, or the
  // value of the variable there, as N's is): every combination of these
  // operands and operators gives the verdict of the old reading.
  const char* const Operands[] = {"A", "B", "V", "W", "N", "2", "02", "3.5", "abc", "__LINE__", "__file__",
                                  "Weapon.uc", "__DATE__", "x.y"};
  const char* const Operators[] = {"==", "<>", "<=", ">=", "<", ">"};
  // V and W are equal as numbers but not as text, so "V==W" fails while "V<=W" holds. N brings in
  // a macro through a variable's value, which the old reading resolves on the left side alone.
  const char* const Globals = "A=null||V=2||W=02||N=__FILE__||";
  // Each of the 14 left operands gives itself, its negation and 6 operators times the 10 permitted
  // right operands: 62 conditions, 868 in all.
  std::vector<std::string> Conditions;
  for (const char* L : Operands) {
    Conditions.push_back(L);
    Conditions.push_back(std::string("!") + L);
    for (const char* Op : Operators)
      for (const char* R : Operands)
        if (std::string(R).find("__") == std::string::npos && std::string(R) != "N") Conditions.push_back(std::string(L) + Op + R);
  }
  for (const std::string& Cond : Conditions) {
    // Two separate scopes with equal contents, so that nothing one reading changes can affect the
    // other.
    FSymbolsFixture New, Old;
    New.Settings.GlobalVariables = Old.Settings.GlobalVariables = U(Globals);
    // B is a local variable, so the comparison covers both stores.
    New.Parse.LocalVariables = Old.Parse.LocalVariables = U("B=abc||");
    New.Parse.LineNumber = Old.Parse.LineNumber = 12;
    const bool bOld = SingleOperatorVerdict(Old.Parse, U(Cond));
    // The old reading knows just two results, so a plain form that the grammar finds unreadable
    // fails here too.
    EXPECT_EQ(New.Parse.EvaluateCondition(U(Cond)), bOld ? ECondition::True : ECondition::False) << Cond;
  }
}
