// The grammar of the conditions of "`if(" and "`else if(":
//
//   condition := or
//   or        := and { "||" and }
//   and       := unary { "&&" unary }
//   unary     := "!" unary | "(" or ")" | test "(" name ")" | comparison | operand
//   test      := "defined" | "isdefined" | "notdefined", each also with a "`" before it
//   comparison:= operand op operand      op: "==" "!=" "<>" "<=" ">=" "<" ">"
//   operand   := a run of characters other than blanks, tabs, ( ) ! & | < > =
//
// Blanks and tabs between tokens are ignored. A bare operand,
// "defined(name)" and "isdefined(name)" test whether the name is defined,
// "notdefined(name)" whether it is not. A backtick in front of a name
// ("`DEBUG", "`{DEBUG}") only marks it, as the macro uses of Unreal Engine 3
// write it: the operand is the name. A comparison resolves
// both operands through the variable store and the built-in macros of
// conditions. A condition is read whole before anything is evaluated, so
// an unreadable one looks nothing up (and numbers no native function).
#include <string_view>

#include "symbols/file_scope.h"
#include "symbols/condition_operand.h"
#include "platform/guard.h"
#include "text/brackets.h"
#include "text/string_ops.h"

namespace {

enum class EToken : uint8_t { Or, And, Not, Open, Close, Defined, Op, Operand, End };

struct FToken {
  EToken Kind;
  std::u16string_view Text;  // the operator or the operand
};


// The comparison operator at I of Text, longest first; empty when none.
std::u16string_view OperatorAt(std::u16string_view Text, size_t I) {
  static const std::u16string_view Operators[] = {u"==", u"!=", u"<>", u"<=", u">=", u"<", u">"};
  for (std::u16string_view Op : Operators)
    if (Text.compare(I, Op.size(), Op) == 0) return Op;
  return {};
}

// The length of the name test at I of Text ("defined(", "isdefined(" or
// "notdefined(", with or without a backtick) and whether it is negated; 0
// when none stands there.
size_t NameTestAt(std::u16string_view Text, size_t I, bool& bNegated) {
  static const std::u16string_view Tests[] = {u"defined(", u"isdefined(", u"notdefined("};
  const size_t From = I < Text.size() && Text[I] == u'`' ? I + 1 : I;
  for (std::u16string_view Test : Tests) {
    if (Text.compare(From, Test.size(), Test) != 0) continue;
    bNegated = Test[0] == u'n';
    return From - I + Test.size();
  }
  return 0;
}

// The length of "`{name}" at I of Text, with Name its name; 0 when it does
// not stand there.
size_t BracedNameAt(std::u16string_view Text, size_t I, std::u16string_view& Name) {
  if (Text.compare(I, 2, u"`{") != 0) return 0;
  size_t End = I + 2;
  while (End < Text.size() && IsNameChar(Text[End])) ++End;
  if (End == I + 2 || End >= Text.size() || Text[End] != u'}') return 0;
  Name = Text.substr(I + 2, End - I - 2);
  return End + 1 - I;
}

// Splits Cond into tokens; false when it holds a character no token can
// start with (a single "=", "&" or "|").
bool Tokenize(std::u16string_view Cond, TArray<FToken>& Tokens) {
  size_t I = 0;
  while (I < Cond.size()) {
    const char16_t C = Cond[I];
    const std::u16string_view Op = OperatorAt(Cond, I);
    bool bNegated = false;
    std::u16string_view Braced;
    if (IsBlank(C)) {
      ++I;
    } else if (Cond.compare(I, 2, u"||") == 0) {
      Tokens.push_back({EToken::Or, {}});
      I += 2;
    } else if (Cond.compare(I, 2, u"&&") == 0) {
      Tokens.push_back({EToken::And, {}});
      I += 2;
    } else if (!Op.empty()) {
      Tokens.push_back({EToken::Op, Op});
      I += Op.size();
    } else if (C == u'!') {
      Tokens.push_back({EToken::Not, {}});
      ++I;
    } else if (C == u'(' || C == u')') {
      Tokens.push_back({C == u'(' ? EToken::Open : EToken::Close, {}});
      ++I;
    } else if (const size_t Test = NameTestAt(Cond, I, bNegated)) {
      if (bNegated) Tokens.push_back({EToken::Not, {}});
      Tokens.push_back({EToken::Defined, {}});
      I += Test;
    } else if (const size_t Name = BracedNameAt(Cond, I, Braced)) {
      Tokens.push_back({EToken::Operand, Braced});
      I += Name;
    } else if (C == u'`' && I + 1 < Cond.size() && IsNameChar(Cond[I + 1])) {
      // The operand that follows is the name.
      ++I;
    } else if (IsConditionOperandChar(C)) {
      size_t End = I;
      while (End < Cond.size() && IsConditionOperandChar(Cond[End])) ++End;
      Tokens.push_back({EToken::Operand, Cond.substr(I, End - I)});
      I = End;
    } else {
      return false;
    }
  }
  Tokens.push_back({EToken::End, {}});
  return true;
}

// Reads the tokens by the grammar. With bEval clear it only checks that
// they can be read; with it set it evaluates them through the commandlet,
// the right side of "||" and "&&" only where it decides the result.
class FConditionReader {
 public:
  FConditionReader(FFileScope& InParse, const TArray<FToken>& InTokens) : Parse(InParse), Tokens(InTokens) {}

  // False when the tokens do not form a condition.
  bool Read(bool bEval, bool& Value) {
    Next = 0;
    return ReadOr(bEval, Value) && Peek() == EToken::End;
  }

 private:
  EToken Peek() const { return Tokens[Next].Kind; }
  bool Take(EToken Kind) {
    if (Peek() != Kind) return false;
    ++Next;
    return true;
  }

  bool ReadOr(bool bEval, bool& Value) {
    if (!ReadAnd(bEval, Value)) return false;
    while (Take(EToken::Or)) {
      bool Right = false;
      if (!ReadAnd(bEval && !Value, Right)) return false;
      Value = Value || Right;
    }
    return true;
  }

  bool ReadAnd(bool bEval, bool& Value) {
    if (!ReadUnary(bEval, Value)) return false;
    while (Take(EToken::And)) {
      bool Right = false;
      if (!ReadUnary(bEval && Value, Right)) return false;
      Value = Value && Right;
    }
    return true;
  }

  bool ReadUnary(bool bEval, bool& Value) {
    if (Take(EToken::Not)) {
      if (!ReadUnary(bEval, Value)) return false;
      Value = !Value;
      return true;
    }
    if (Take(EToken::Open)) return ReadOr(bEval, Value) && Take(EToken::Close);
    if (Take(EToken::Defined)) {
      const std::u16string_view Name = Tokens[Next].Text;
      if (!Take(EToken::Operand) || !Take(EToken::Close)) return false;
      Value = bEval && IsDefined(Name);
      return true;
    }
    const std::u16string_view Left = Tokens[Next].Text;
    if (!Take(EToken::Operand)) return false;
    if (Peek() != EToken::Op) {
      Value = bEval && IsDefined(Left);
      return true;
    }
    const std::u16string_view Op = Tokens[Next++].Text;
    const std::u16string_view Right = Tokens[Next].Text;
    if (!Take(EToken::Operand)) return false;
    Value = bEval && Compare(Left, Op, Right);
    return true;
  }

  bool IsDefined(std::u16string_view Name) {
    SVars Scratch;
    return Parse.GetVariable(FString(Name), Scratch) != 0;
  }

  bool Compare(std::u16string_view LeftText, std::u16string_view Op, std::u16string_view RightText) {
    SVars Left, Right;
    Parse.GetVariable(FString(LeftText), Left);
    Parse.GetVariable(FString(RightText), Right);
    Parse.MacroCheck(Left.Value);
    Parse.MacroCheck(Right.Value);
    return Parse.IsTrue(Left.Value, Right.Value, FString(Op == u"!=" ? u"<>" : Op)) != 0;
  }

  FFileScope& Parse;
  const TArray<FToken>& Tokens;
  size_t Next = 0;
};

}  // namespace

bool FFileScope::CanReadCondition(const FString& Cond) {
  guard(FFileScope::CanReadCondition);
  TArray<FToken> Tokens;
  if (!Tokenize(Cond.Raw(), Tokens)) return false;
  FConditionReader Reader(*this, Tokens);
  bool Value = false;
  return Reader.Read(false, Value);
  unguard;
}

ECondition FFileScope::EvaluateCondition(const FString& Cond) {
  guard(FFileScope::EvaluateCondition);
  TArray<FToken> Tokens;
  if (!Tokenize(Cond.Raw(), Tokens)) return ECondition::Unreadable;
  FConditionReader Reader(*this, Tokens);
  bool Value = false;
  if (!Reader.Read(false, Value)) return ECondition::Unreadable;
  Reader.Read(true, Value);
  return Value ? ECondition::True : ECondition::False;
  unguard;
}

bool IsConditionOperandChar(char16_t C) {
  switch (C) {
    case u' ': case u'\t': case u'(': case u')': case u'!': case u'&': case u'|': case u'<': case u'>': case u'=':
      return false;
    default:
      return true;
  }
}
