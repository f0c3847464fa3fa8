// Conditional blocks, end to end on the pass: chains, nesting and stray
// directives.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
// Exactly one of L1 and L2 is active, depending on whether A is defined. Clean mode counts three
// lines either way: "`ifdef", L1 and "`endif" when A is defined, and "`else", L2 and "`endif" when
// it is not. Both clean cases therefore expect the same counters.
const char* const IfdefElse = "`ifdef(A)\r\nL1\r\n`else\r\nL2\r\n`endif\r\n";
// The value of V picks the branch: 1 gives a, 2 gives b, and 3 or another value falls through to
// c. Each case using it changes only V or the mode.
const char* const Chain = "`if(V==1)\r\na\r\n`else if(V==2)\r\nb\r\n`else\r\nc\r\n`endif\r\n";
}  // namespace

// Both directives run through OpenDefinedTest, where bSkipWhenDefined turns the result around. For
// "`ifndef(A)" with A defined, bDefined is 1 and bHolds becomes false: x is commented out although
// the trace says that (A) evaluates to true. Changing the trace to follow the block would break
// these cases.
TEST(Conditionals, Blocks) {
  // In the cases with counters, the third number is the count of input lines and the second is one
  // more; the first is one more than the lines that clean mode counts, here 3 + 1 = 4. Directive
  // lines get their "//" at the directive, after the indent, while skipped text gets it at the
  // start of the line. The error for a block left open quotes the opener with its argument, which
  // OpenBlock stored when the block began.
  const FPassCase Cases[] = {
      Case("ifdef of a defined name").Global("A", "1").In(IfdefElse).Out("//`ifdef(A)\r\nL1\r\n//`else\r\n//L2\r\n//`endif\r\n"),
      Case("ifdef of a defined name, clean").With(CLEAN).Global("A", "1").In(IfdefElse).Out("L1\r\n").Counters(4, 6, 5),
      Case("ifdef of an undefined name").In(IfdefElse).Out("//`ifdef(A)\r\n//L1\r\n//`else\r\nL2\r\n//`endif\r\n"),
      Case("ifdef of an undefined name, clean").With(CLEAN).In(IfdefElse).Out("L2\r\n").Counters(4, 6, 5),
      Case("ifdef of a local definition").In("`define(A)\r\n`ifdef(A)\r\nx\r\n`endif\r\n").Out("//`define(A)\r\n//`ifdef(A)\r\nx\r\n//`endif\r\n"),
      Case("ifdef messages")
          .With(DEBUG)
          .In("`ifdef(A)\r\n`endif\r\n")
          .Out("//`ifdef(A)\r\n//`endif\r\n")
          .Log({"...directive `ifdef found", "......statement (A) evaluates to false"}),
      Case("ifndef of a defined name skips, message says true")
          .With(DEBUG)
          .Global("A", "1")
          .In("`ifndef(A)\r\nx\r\n`endif\r\n")
          .Out("//`ifndef(A)\r\n//x\r\n//`endif\r\n")
          .Log({"...directive `ifndef found", "......statement (A) evaluates to true"}),
      Case("ifndef of an undefined name")
          .With(DEBUG)
          .In("`ifndef(A)\r\nx\r\n`endif\r\n")
          .Out("//`ifndef(A)\r\nx\r\n//`endif\r\n")
          .Log({"...directive `ifndef found", "......statement (A) evaluates to false"}),
      Case("ifdef without closing parenthesis tests the empty name")
          .With(DEBUG)
          .Global("A", "1")
          .In("`ifdef(A\r\nx\r\n`endif\r\n")
          .Out("//`ifdef(A\r\n//x\r\n//`endif\r\n")
          .Log({"...directive `ifdef found", "......statement () evaluates to false"}),
      Case("indented directive").Global("A", "1").In("  `ifdef(A)\r\nx\r\n  `else\r\ny\r\n  `endif\r\n").Out("  //`ifdef(A)\r\nx\r\n  //`else\r\n//y\r\n  //`endif\r\n"),
      Case("a block left open at the end").Log({ErrorAt(1, "`ifdef(NO) is not closed")}).In("`ifdef(NO)\r\nx").Out("//`ifdef(NO)\r\n//x"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// A chain is one FBlock from "`if" to "`endif"; its bBranchTaken remembers that a branch was
// active. With V=2 the "`if" fails, the "`else if" holds and sets the flag, and the "`else", which
// always holds by itself, is then refused by EnterBranch.
TEST(Conditionals, Chains) {
  // With three branches that all test V==1, only the first is written, since a later condition
  // that holds can not undo the flag. An "`else if" moves the block on instead of opening another,
  // so a single "`endif" closes the chain and an "`else" after it is a stray. The trace has a
  // "found" line for "`if" but none for "`else if", only the result of its condition. A condition
  // without its ")" is noted as unreadable and counts as false.
  const FPassCase Cases[] = {
      Case("second branch holds")
          .With(DEBUG)
          .Global("V", "2")
          .In(Chain)
          .Out("//`if(V==1)\r\n//a\r\n//`else if(V==2)\r\nb\r\n//`else\r\n//c\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (V==1) evaluates to false",
                "......statement (V==2) evaluates to true"}),
      Case("second branch holds, clean").With(CLEAN).Global("V", "2").In(Chain).Out("b\r\n").Counters(4, 8, 7),
      Case("no branch holds").Global("V", "3").In(Chain).Out("//`if(V==1)\r\n//a\r\n//`else if(V==2)\r\n//b\r\n//`else\r\nc\r\n//`endif\r\n"),
      Case("first branch holds").Global("V", "1").In(Chain).Out("//`if(V==1)\r\na\r\n//`else if(V==2)\r\n//b\r\n//`else\r\n//c\r\n//`endif\r\n"),
      Case("no else if after a taken branch is written")
          .Global("V", "1")
          .In("`if(V==1)\r\na\r\n`else if(V==1)\r\nb\r\n`else if(V==1)\r\nc\r\n`endif\r\n")
          .Out("//`if(V==1)\r\na\r\n//`else if(V==1)\r\n//b\r\n//`else if(V==1)\r\n//c\r\n//`endif\r\n"),
      Case("else if does not raise the depth").Log({WarningAt(4, "`else without an open block")})
          .Global("V", "2")
          .In("`if(V==1)\r\n`else if(V==2)\r\n`endif\r\n`else\r\nx\r\n")
          .Out("//`if(V==1)\r\n//`else if(V==2)\r\n//`endif\r\n//`else\r\nx\r\n"),
      Case("if of a definition, negated").In("`define(D)\r\n`if(!D)\r\na\r\n`else\r\nb\r\n`endif\r\n").Out("//`define(D)\r\n//`if(!D)\r\n//a\r\n//`else\r\nb\r\n//`endif\r\n"),
      Case("if without closing parenthesis is false").Log({WarningAt(1, "can not read condition: A")}).In("`if(A\r\na\r\n`endif\r\n").Out("//`if(A\r\n//a\r\n//`endif\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Closing a block uncovers the one below it on the stack with its own state unchanged. After the
// inner "`endif", z is still under the inactive "`ifdef(A)", and an "`else" there belongs to that
// outer block, whose branch was not taken, so q is active.
TEST(Conditionals, NestingAndStrays) {
  // A stray directive finds no own block, leaves a note and touches no state; its line is still
  // treated as a directive line, commented out or emptied in clean mode. Clean mode counts the
  // emptied stray "`else", so the counters are 3, 3, 2 as for the stray "`endif" that is kept.
  // After two stray "`endif" lines, "`ifdef(NO)" must still skip x and end at its own "`endif",
  // which holds because nothing is popped from an empty stack.
  const FPassCase Cases[] = {
      Case("defined inner block inside a skipped one, and the rest after its endif")
          .Global("B", "1")
          .In("`ifdef(A)\r\nx\r\n`ifdef(B)\r\ny\r\n`endif\r\nz\r\n`endif\r\nw\r\n")
          .Out("//`ifdef(A)\r\n//x\r\n//`ifdef(B)\r\n//y\r\n//`endif\r\n//z\r\n//`endif\r\nw\r\n"),
      Case("outer else after an inner endif")
          .In("`ifdef(A)\r\n`ifdef(B)\r\n`endif\r\nz\r\n`else\r\nq\r\n`endif\r\n")
          .Out("//`ifdef(A)\r\n//`ifdef(B)\r\n//`endif\r\n//z\r\n//`else\r\nq\r\n//`endif\r\n"),
      Case("stray endif changes nothing").Log({WarningAt(1, "`endif without an open block")}).In("`endif\r\nx\r\n").Out("//`endif\r\nx\r\n").Counters(3, 3, 2),
      Case("stray else affects only its own line").Log({WarningAt(1, "`else without an open block")}).In("`else\r\nx\r\n").Out("//`else\r\nx\r\n"),
      Case("stray else in clean mode").Log({WarningAt(1, "`else without an open block")}).With(CLEAN).In("`else\r\nx\r\n").Out("x\r\n").Counters(3, 3, 2),
      Case("stray else if").Log({WarningAt(1, "`else if without an open block")}).Global("V", "1").In("`else if(V==1)\r\nx\r\n").Out("//`else if(V==1)\r\nx\r\n"),
      Case("extra endifs do not go below zero").Log({WarningAt(1, "`endif without an open block"), WarningAt(2, "`endif without an open block")})
          .In("`endif\r\n`endif\r\n`ifdef(NO)\r\nx\r\n`endif\r\ny\r\n")
          .Out("//`endif\r\n//`endif\r\n//`ifdef(NO)\r\n//x\r\n//`endif\r\ny\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The flag lives in the FBlock, so the pop_back in CloseBlock is what discards it, whichever
// closer caused the pop. The third case checks this with "`remove.end": it warns about the kind
// but pops the "`if" block all the same, and the next chain starts with a fresh one.
TEST(Conditionals, EndifForgetsTheChainBeforeIt) {
  // The first chain's "`if" held. A later chain of false branches must
  // still come to its "`else": the branch that held belongs to the block
  // that "`endif" closed.
  const FPassCase Cases[] = {
      Case("a held if, then a chain that falls through to else")
          .In("`if(a==a)\r\nx\r\n`endif\r\n`if(a==b)\r\ny\r\n`else if(a==c)\r\nz\r\n`else\r\nw\r\n`endif\r\n")
          .Out("//`if(a==a)\r\nx\r\n//`endif\r\n//`if(a==b)\r\n//y\r\n//`else if(a==c)\r\n//z\r\n//`else\r\nw\r\n//`endif\r\n"),
      Case("a held else if, then a chain that falls through to else")
          .In("`if(a==b)\r\n`else if(a==a)\r\nx\r\n`endif\r\n`if(a==b)\r\n`else if(a==c)\r\n`else\r\nw\r\n`endif\r\n")
          .Out("//`if(a==b)\r\n//`else if(a==a)\r\nx\r\n//`endif\r\n//`if(a==b)\r\n//`else if(a==c)\r\n//`else\r\nw\r\n//`endif\r\n"),
      Case("the same after a removal block closes the first chain").Log({WarningAt(2, "`remove.end closes `if")})
          .In("`if(a==a)\r\n`remove.end\r\n`if(a==b)\r\n`else if(a==c)\r\n`else\r\nw\r\n`endif\r\n")
          .Out("//`if(a==a)\r\n//`remove.end\r\n//`if(a==b)\r\n//`else if(a==c)\r\n//`else\r\nw\r\n//`endif\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// OpenBlock records in bOuterActive whether the region was active when the block began, and
// EnterBranch demands it for every branch. An inner "`else" under an inactive "`ifdef(A)"
// therefore stays inactive, although no branch of its own block was taken.
TEST(Conditionals, BlocksNest) {
  const FPassCase Cases[] = {
      Case("a block inside an inactive block is inactive, and the outer else is written")
          .Global("A", "1")
          .Global("B", "1")
          .In("`ifndef(A)\r\na\r\n`ifdef(B)\r\nb\r\n`endif\r\nc\r\n`else\r\nd\r\n`endif\r\ne\r\n")
          .Out("//`ifndef(A)\r\n//a\r\n//`ifdef(B)\r\n//b\r\n//`endif\r\n//c\r\n//`else\r\nd\r\n//`endif\r\ne\r\n"),
      Case("the same in clean mode")
          .With(CLEAN)
          .Global("A", "1")
          .Global("B", "1")
          .In("`ifndef(A)\r\na\r\n`ifdef(B)\r\nb\r\n`endif\r\nc\r\n`else\r\nd\r\n`endif\r\ne=__LINE__\r\n")
          .Out("d\r\ne=4\r\n"),
      Case("active blocks inside active blocks")
          .Global("A", "1")
          .Global("B", "1")
          .In("`ifdef(A)\r\na\r\n`ifdef(B)\r\nb\r\n`else\r\nc\r\n`endif\r\nd\r\n`endif\r\n")
          .Out("//`ifdef(A)\r\na\r\n//`ifdef(B)\r\nb\r\n//`else\r\n//c\r\n//`endif\r\nd\r\n//`endif\r\n"),
      Case("an inner else inside an inactive block stays inactive")
          .In("`ifdef(A)\r\n`ifdef(B)\r\nb\r\n`else\r\nc\r\n`endif\r\n`endif\r\n")
          .Out("//`ifdef(A)\r\n//`ifdef(B)\r\n//b\r\n//`else\r\n//c\r\n//`endif\r\n//`endif\r\n"),
      Case("a chain inside the taken branch of a chain")
          .Global("V", "2")
          .Global("W", "1")
          .In("`if(V==1)\r\n`else if(V==2)\r\n`if(W==2)\r\na\r\n`else if(W==1)\r\nb\r\n`else\r\nc\r\n`endif\r\n"
              "`else\r\nd\r\n`endif\r\n")
          .Out("//`if(V==1)\r\n//`else if(V==2)\r\n//`if(W==2)\r\n//a\r\n//`else if(W==1)\r\nb\r\n//`else\r\n//c\r\n"
               "//`endif\r\n//`else\r\n//d\r\n//`endif\r\n"),
      Case("conditions in an inactive region or after a taken branch are not traced")
          .With(DEBUG)
          .Global("V", "1")
          .In("`ifdef(NO)\r\n`if(V==1)\r\n`ifdef(V)\r\n`endif\r\n`endif\r\n`endif\r\n"
              "`if(V==1)\r\n`else if(V==1)\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`if(V==1)\r\n//`ifdef(V)\r\n//`endif\r\n//`endif\r\n//`endif\r\n"
               "//`if(V==1)\r\n//`else if(V==1)\r\n//`endif\r\n")
          .Log({"...directive `ifdef found", "......statement (NO) evaluates to false", "...directive `if found",
                "...directive `ifdef found", "...directive `if found", "......statement (V==1) evaluates to true"}),
      Case("a second else is inactive").Log({WarningAt(5, "`else after `else")})
          .In("`ifdef(NO)\r\na\r\n`else\r\nb\r\n`else\r\nc\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//a\r\n//`else\r\nb\r\n//`else\r\n//c\r\n//`endif\r\n"),
      Case("an else if after the else is inactive")
          .Global("V", "1")
          .In("`ifdef(NO)\r\n`else\r\nb\r\n`else if(V==1)\r\nc\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`else\r\nb\r\n//`else if(V==1)\r\n//c\r\n//`endif\r\n"),
      Case("an else in a removal block changes nothing")
          .Global("V", "1")
          .In("`remove.start\r\na\r\n`else\r\nb\r\n`else if(V==1)\r\nc\r\n`remove.end\r\nd\r\n")
          .Out("//`remove.start\r\n//a\r\n//`else\r\n//b\r\n//`else if(V==1)\r\n//c\r\n//`remove.end\r\nd\r\n"),
      Case("endif closes the innermost block of either kind").Log({WarningAt(4, "`endif closes `remove.start"), WarningAt(6, "`remove.end closes `ifdef")})
          .Global("A", "1")
          .In("`ifdef(A)\r\n`remove.start\r\nx\r\n`endif\r\ny\r\n`remove.end\r\nz\r\n")
          .Out("//`ifdef(A)\r\n//`remove.start\r\n//x\r\n//`endif\r\ny\r\n//`remove.end\r\nz\r\n"),
      Case("a removal block inside an inactive branch, then the else")
          .In("`ifdef(NO)\r\n`remove.start\r\nx\r\n`remove.end\r\ny\r\n`else\r\nz\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`remove.start\r\n//x\r\n//`remove.end\r\n//y\r\n//`else\r\nz\r\n//`endif\r\n"),
      Case("table order on one line: the block opened first is closed by the endif after it")
          .Global("YES", "1")
          .In("`ifdef(NO)\r\n`endif `ifdef(YES)\r\nx\r\n`endif\r\ny\r\n")
          .Out("//`ifdef(NO)\r\n//`endif //`ifdef(YES)\r\n//x\r\n//`endif\r\ny\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// DecideCondition has a third verdict besides true and false. BranchCondition turns Unreadable
// into a note and a false result, so the chain goes on: after "`if(A=B)" no branch is taken and
// the "`else" is active.
TEST(Conditionals, ConditionsByTheGrammar) {
  // With VERSION at 3 the right side of "DEBUG||VERSION>=2" holds by itself, provided the
  // comparison binds tighter than "||". In the "`else if" case the ")" after V==3 must not end the
  // condition; with V=2 and NO undefined, both sides of "&&" hold. The warning for A=B is expected
  // after the trace line of the same condition, so the order of the two messages matters.
  const FPassCase Cases[] = {
      Case("or of a name and a comparison")
          .Global("VERSION", "3")
          .In("`if(DEBUG||VERSION>=2)\r\na\r\n`endif\r\n")
          .Out("//`if(DEBUG||VERSION>=2)\r\na\r\n//`endif\r\n"),
      Case("blanks around the operator")
          .Global("VERSION", "3")
          .In("`if(VERSION >= 2)\r\na\r\n`else\r\nb\r\n`endif\r\n")
          .Out("//`if(VERSION >= 2)\r\na\r\n//`else\r\n//b\r\n//`endif\r\n"),
      Case("nested parentheses in an else if")
          .Global("V", "2")
          .In("`if(V==1)\r\na\r\n`else if((V==2||V==3) && !defined(NO))\r\nb\r\n`endif\r\n")
          .Out("//`if(V==1)\r\n//a\r\n//`else if((V==2||V==3) && !defined(NO))\r\nb\r\n//`endif\r\n"),
      Case("an unreadable condition is false and takes no branch")
          .With(DEBUG)
          .Global("A", "1")
          .In("`if(A=B)\r\na\r\n`else\r\nb\r\n`endif\r\n")
          .Out("//`if(A=B)\r\n//a\r\n//`else\r\nb\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (A=B) evaluates to false",
                WarningAt(1, "can not read condition: A=B")}),
      Case("a != comparison").Global("V", "1").In("`if(V!=2)\r\na\r\n`endif\r\n").Out("//`if(V!=2)\r\na\r\n//`endif\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// For a lone name the trace drops each "!" from the text but reports the result of the whole
// condition. "`if(!V)" with V defined thus shows (V) as false, whereas "`ifndef" of a defined name
// shows true, although both skip their block.
TEST(Conditionals, TheTraceShowsADefinitionTestByItsName) {
  // "!!!V" with V undefined is true, and the trace shows (V) as true: the text alone does not tell
  // whether V is defined. Once a second operand joins, as in "!!V && W", the marks stay in the
  // text; with neither name defined the result is false.
  const FPassCase Cases[] = {
      Case("a name").With(DEBUG).Global("V", "1").In("`if(V)\r\n`endif\r\n").Out("//`if(V)\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (V) evaluates to true"}),
      Case("one !").With(DEBUG).Global("V", "1").In("`if(!V)\r\n`endif\r\n").Out("//`if(!V)\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (V) evaluates to false"}),
      Case("every ! removed").With(DEBUG).Global("V", "1").In("`if(!!V)\r\n`endif\r\n").Out("//`if(!!V)\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (V) evaluates to true"}),
      Case("three").With(DEBUG).In("`if(!!!V)\r\n`endif\r\n").Out("//`if(!!!V)\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (V) evaluates to true"}),
      Case("more than a name is shown as written").With(DEBUG).In("`if(!!V && W)\r\n`endif\r\n").Out("//`if(!!V && W)\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (!!V && W) evaluates to false"}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
