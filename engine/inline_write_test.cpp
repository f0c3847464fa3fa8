// Inline write, end to end on the pass: values, the conditional forms with
// each operator, and the text a write leaves in the line.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

// Covers expressions without "?": the whole text between the parentheses is looked up as one name,
// and a name that is not defined yields itself.
TEST(InlineWrite, Values) {
  // HandleWrite replaces by the directive's text, so one lookup fills both copies in
  // "`write(A)+`write(A)". A second write with another name is a different text: it is not
  // evaluated and stays behind "//". Numbering advances with each lookup, giving id0 and then id1.
  const FPassCase Cases[] = {
      Case("local value").In("`define(A,5)\r\nx = `write(A);\r\n").Out("//`define(A,5)\r\nx = 5;\r\n"),
      Case("undefined name writes itself").In("x = `write(A);\r\n").Out("x = A;\r\n"),
      Case("macro names stay text").In("x = `write(__FILE__);\r\n").Out("x = __FILE__;\r\n"),
      Case("debug messages")
          .With(DEBUG)
          .Global("A", "5")
          .In("`write(A)\r\n")
          .Out("5\r\n")
          .Log({"...directive `write found", "......value inserted: 5"}),
      Case("every copy of the same write is replaced").Global("A", "5").In("`write(A)+`write(A)\r\n").Out("5+5\r\n"),
      Case("only the first write of a line is evaluated").Global("A", "1").Global("B", "2").In("`write(A) `write(B)\r\n").Out("1 //`write(B)\r\n"),
      Case("no closing parenthesis keeps the text").In("x = `write(A\r\n").Out("x = //`write(A\r\n"),
      Case("empty expression").In("x = `write();\r\n").Out("x = ;\r\n"),
      Case("not evaluated in a skipped block").In("`ifdef(NO)\r\nx = `write(A);\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//x = `write(A);\r\n//`endif\r\n"),
      Case("numbering counts every lookup")
          .In("`write(id__NUMERATE_CPP__)\r\n`write(id__NUMERATE_CPP__)\r\n")
          .Out("id0\r\nid1\r\n"),
      Case("write in clean mode replaces as usual").With(CLEAN).Global("A", "5").In("x = `write(A);\r\n").Out("x = 5;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The expression is divided at its first "?" and the rest at ":", then only the chosen alternative
// is looked up. A lone undefined name is false, but in a comparison it stands for its own text, so
// "A==B" compares the letters.
TEST(InlineWrite, Conditions) {
  // Numeric operands compare as numbers: 9.5>10 is false, though as text "9.5" would sort after
  // "10". "<=" must be found before "<", or the right operand would be "=3". Blanks are not
  // trimmed, so "A == 1" looks up "A " with its blank, which is not the defined A. Without a colon
  // even a true condition writes nothing.
  const FPassCase Cases[] = {
      Case("defined name, value null").In("`define(A)\r\n`write(A?1:0)\r\n").Out("//`define(A)\r\n1\r\n"),
      Case("undefined name")
          .With(DEBUG)
          .In("`write(A?1:0)\r\n")
          .Out("0\r\n")
          .Log({"...directive `write found", "......inline statement (A) evaluates to false", "......value inserted: 0"}),
      Case("texts of undefined names compared").In("`write(A==B?x:y)\r\n").Out("y\r\n"),
      Case("the chosen alternative is resolved too").Global("y", "Z").In("`write(A==B?x:y)\r\n").Out("Z\r\n"),
      Case("equality ignores case").Global("A", "abc").In("`write(A==ABC?same:other)\r\n").Out("same\r\n"),
      Case("inequality").Global("A", "1").In("`write(A<>2?ne:eq)\r\n").Out("ne\r\n"),
      Case("two-character operator before one-character").Global("N", "3").In("`write(N<=3?small:big)\r\n").Out("small\r\n"),
      Case("less-or-equal fails").Global("N", "4").In("`write(N<=3?small:big)\r\n").Out("big\r\n"),
      Case("numbers, not texts").Global("N", "9.5").In("`write(N>10?big:small) `write(N>=9.5?y:n)\r\n").Out("small //`write(N>=9.5?y:n)\r\n"),
      Case("greater-or-equal").Global("N", "9.5").In("`write(N>=9.5?y:n)\r\n").Out("y\r\n"),
      Case("less").Global("N", "-1").In("`write(N<0?neg:pos)\r\n").Out("neg\r\n"),
      Case("blanks belong to the operands").Global("A", "1").In("`write(A == 1?y:n)\r\n").Out("n\r\n"),
      Case("no colon gives an empty text").Global("A", "1").In("[`write(A?x)]\r\n").Out("[]\r\n"),
      Case("parenthesised alternative").Global("A", "1").In("`write(A?f(x):b);\r\n").Out("f(x);\r\n"),
      Case("parenthesised alternative not taken").In("`write(A?f(x):b);\r\n").Out("b;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
