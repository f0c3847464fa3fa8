/*
 * Runs the reader of function entries over a table of keys, then checks its warnings and the kept
 * body separately. The table test parses each key into a record that already holds a marker key,
 * so one loop can check both outcomes: an accepted entry must replace the record's contents, and a
 * refused one must leave the marker in place. The warnings and the untrimmed body have tests of
 * their own, because the table gives each case the same body and looks at the message only when
 * the entry is accepted.
 */
#include "symbols/function_declaration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FDeclarationCase {
  const char* name;
  const char16_t* Key;
  EFunctionDeclaration Result;
  // Null in the refused cases, where the loop does not read it.
  const char16_t* Name;               // the record's key when accepted
  std::vector<const char16_t*> Params;  // the record's parameters when accepted
};

constexpr EFunctionDeclaration Ok = EFunctionDeclaration::Accepted;
constexpr EFunctionDeclaration No = EFunctionDeclaration::NoDeclaration;
constexpr EFunctionDeclaration TooMany = EFunctionDeclaration::TooManyParams;

TEST(FunctionDeclaration, KeysThatDeclareAndKeysThatDoNot) {
  // The two rows with nine parameters fix the order of the checks. The parser reads the whole list
  // before it counts, so the list ending in 1 fails on that name and gives NoDeclaration, while
  // the same list ending in j is sound and gives TooManyParams.
  const FDeclarationCase Cases[] = {
      {"two parameters", u"Max2(a,b)", Ok, u"Max2", {u"a", u"b"}},
      {"no parameter", u"where()", Ok, u"where", {}},
      {"blanks between the brackets are no parameter", u"where( \t)", Ok, u"where", {}},
      {"blanks around every name", u" \tMax2 ( a ,\tb ) ", Ok, u"Max2", {u"a", u"b"}},
      {"underscores and digits", u"_f2(p_1,_q)", Ok, u"_f2", {u"p_1", u"_q"}},
      {"a parameter that begins another", u"f(a,ab)", Ok, u"f", {u"a", u"ab"}},
      {"letter case makes parameters differ", u"f(a,A)", Ok, u"f", {u"a", u"A"}},
      {"eight parameters", u"f(a,b,c,d,e,g,h,i)", Ok, u"f", {u"a", u"b", u"c", u"d", u"e", u"g", u"h", u"i"}},
      {"nine parameters", u"f(a,b,c,d,e,g,h,i,j)", TooMany, nullptr, {}},
      {"nine parameters, one no name", u"f(a,b,c,d,e,g,h,i,1)", No, nullptr, {}},
      {"no brackets", u"Max2", No, nullptr, {}},
      {"an empty key", u"", No, nullptr, {}},
      {"no closing bracket", u"Max2(a,b", No, nullptr, {}},
      {"no opening bracket", u"Max2 a,b)", No, nullptr, {}},
      {"text after the closing bracket", u"Max2(a,b)x", No, nullptr, {}},
      {"a second list", u"f(a)(b)", No, nullptr, {}},
      {"nested brackets", u"f((a))", No, nullptr, {}},
      {"an empty name", u"(a,b)", No, nullptr, {}},
      {"a blank name", u" (a)", No, nullptr, {}},
      {"a name with a dot", u"Log.Warn(a)", No, nullptr, {}},
      {"a name with a blank inside", u"my f(a)", No, nullptr, {}},
      {"a name that begins with a digit", u"2f(a)", No, nullptr, {}},
      {"an empty parameter at the end", u"f(a,)", No, nullptr, {}},
      {"an empty parameter first", u"f(,a)", No, nullptr, {}},
      {"a parameter that is no name", u"f(a+b)", No, nullptr, {}},
      {"a parameter with a blank inside", u"f(a b)", No, nullptr, {}},
      {"a parameter that begins with a digit", u"f(1a)", No, nullptr, {}},
      {"the same parameter twice", u"f(a,b,a)", No, nullptr, {}},
  };
  for (const FDeclarationCase& c : Cases) {
    SFunction Record;
    Record.Key = TEXT("untouched");
    const SFunctionDeclaration D = ParseFunctionDeclaration(c.Key, TEXT("body"), Record);
    EXPECT_EQ(D.Result, c.Result) << c.name;
    if (c.Result == Ok) {
      EXPECT_TRUE(D.Message.IsEmpty()) << c.name;
      // The declaration keeps the blanks of the key, while name and parameters are trimmed.
      EXPECT_TRUE(Record.Declaration.Exact(c.Key)) << c.name;
      EXPECT_TRUE(Record.Key.Exact(c.Name)) << c.name << ": " << Record.Key;
      EXPECT_TRUE(Record.Value.Exact(u"body")) << c.name;
      // A wrong count ends the whole test, later cases included.
      ASSERT_EQ(Record.NumParams, static_cast<INT>(c.Params.size())) << c.name;
      for (size_t I = 0; I < c.Params.size(); ++I) EXPECT_TRUE(Record.Params[I].Exact(c.Params[I])) << c.name << " " << I;
      // Slots past the count are empty because the parser resets the record before it fills it.
      for (size_t I = c.Params.size(); I < static_cast<size_t>(MaxFunctionParams); ++I)
        EXPECT_TRUE(Record.Params[I].IsEmpty()) << c.name << " " << I;
    } else {
      EXPECT_TRUE(Record.Key.Exact(u"untouched")) << c.name << ": a refused entry fills no record";
    }
  }
}

TEST(FunctionDeclaration, RefusalsNameTheEntry) {
  SFunction Record;
  // The repeated a is noticed while the list is read, so it gets the general text and not one
  // about parameters.
  EXPECT_TRUE(ParseFunctionDeclaration(TEXT("f(a,a)"), TEXT("a"), Record).Message.Exact(u"f(a,a) is no function declaration"));
  EXPECT_TRUE(ParseFunctionDeclaration(TEXT("f(a,b,c,d,e,g,h,i,j)"), TEXT("a"), Record)
                  .Message.Exact(u"f(a,b,c,d,e,g,h,i,j) has more than 8 parameters"));
}

TEST(FunctionDeclaration, TheBodyIsKeptAsWritten) {
  SFunction Record;
  // The blanks at both ends of the body must survive: only the key is trimmed.
  ASSERT_EQ(ParseFunctionDeclaration(TEXT("Dbg(Msg)"), TEXT(" Log(\"__CLASS__: Msg\") "), Record).Result, Ok);
  EXPECT_TRUE(Record.Value.Exact(u" Log(\"__CLASS__: Msg\") "));
}

}  // namespace
