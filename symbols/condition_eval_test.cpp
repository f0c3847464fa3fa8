// Conditions of "`if(": comparisons and definition tests, with the operand
// lookup global, local, literal and the left operand's built-in macros.
#include <gtest/gtest.h>

#include <string>

#include "symbols/symbols_fixture.h"

using namespace symtest;

// The condition is cut out of the line, checked as a whole and then evaluated. Variables are given
// as "name=value||" entries in the global and local stores; a name found in neither stands for its
// own text in a comparison, so a!=b holds until a local a=b makes both sides b.
TEST(Conditions, ParseConditionDecidesTheBlock) {
  struct {
    const char* name;
    const char* Globals;
    const char* Locals;
    const char* Line;
    // 0 when the condition is true, 1 otherwise. An unreadable condition such as "`if()" also
    // gives 1, so this column does not tell it from a false one.
    INT Skip;
    // A plain definition test loses its "!" here but keeps the verdict of the whole condition:
    // "!DEBUG" with DEBUG defined is logged as DEBUG evaluating to false. A missing ")" or trigger
    // logs an empty text.
    const char* Logged;  // the condition as the debug message shows it
    // Evaluating __NUMERATE_CPP__ yields the current offset and counts it up, so comparing it with
    // 7 holds and leaves 8. Looking names up during the check of the grammar as well would count
    // twice.
    INT OffsetAfter;     // NativeOffset starts at 7
    const char* Macro;   // the debug message of MacroCheck before it, if any
  } Cases[] = {
      {"defined name", "", "DEBUG=null||", "`if(DEBUG)\r\n", 0, "DEBUG", 7, nullptr},
      {"negated defined name", "", "DEBUG=null||", "`if(!DEBUG)\r\n", 1, "DEBUG", 7, nullptr},
      {"undefined name", "", "", "`if(DEBUG)\r\n", 1, "DEBUG", 7, nullptr},
      {"negated undefined name", "", "", "`if(!DEBUG)\r\n", 0, "DEBUG", 7, nullptr},
      {"DEBUG is not defined by NODEBUG", "NODEBUG=null||", "NODEBUG=null||", "`if(DEBUG)\r\n", 1, "DEBUG", 7,
       nullptr},
      {"global name", "DEBUG=null||", "", "`if(DEBUG)", 0, "DEBUG", 7, nullptr},
      {"equal as text", "VERSION=2||", "", "`if(VERSION==2)\r\n", 0, "VERSION==2", 7, nullptr},
      {"02 is not 2 as text", "VERSION=02||", "", "`if(VERSION==2)\r\n", 1, "VERSION==2", 7, nullptr},
      {"equality ignores letter case", "NAME=Rifle||", "", "`if(NAME==RIFLE)", 0, "NAME==RIFLE", 7, nullptr},
      {"greater or equal holds", "VERSION=2||", "", "`if(VERSION>=2)", 0, "VERSION>=2", 7, nullptr},
      {"greater or equal fails", "VERSION=1||", "", "`if(VERSION>=2)", 1, "VERSION>=2", 7, nullptr},
      {"<= is read before <", "", "", "`if(1<=1)", 0, "1<=1", 7, nullptr},
      {"<> is read before <", "", "", "`if(2<>1)", 0, "2<>1", 7, nullptr},
      {"<> of equal texts", "V=abc||", "", "`if(V<>ABC)", 1, "V<>ABC", 7, nullptr},
      {"blanks between tokens are ignored", "VERSION=2||", "", "`if(VERSION == 2)", 0, "VERSION == 2", 7, nullptr},
      {"!= compares like <>", "", "", "`if(a!=b)", 0, "a!=b", 7, nullptr},
      {"!= of equal texts", "", "a=b||", "`if(a!=b)", 1, "a!=b", 7, nullptr},
      {"left line counter", "", "", "`if(__LINE__>10)", 0, "__LINE__>10", 7,
       "...macro __LINE__ found. Value inserted: 12"},
      {"right line counter", "", "", "`if(10<__LINE__)", 0, "10<__LINE__", 7,
       "...macro __LINE__ found. Value inserted: 12"},
      {"left variable holding __FILE__", "F=__FILE__||", "", "`if(F==Weapon.uc)", 0, "F==Weapon.uc", 7,
       "......macro __FILE__ found. Value inserted: Weapon.uc"},
      {"right operand is looked up", "V=1||", "", "`if(1==V)", 0, "1==V", 7, nullptr},
      {"right operand gets its macro", "", "", "`if(Weapon.uc==__FILE__)", 0, "Weapon.uc==__FILE__", 7,
       "......macro __FILE__ found. Value inserted: Weapon.uc"},
      {"empty condition", "=x||", "=x||", "`if()\r\n", 1, "", 7, nullptr},
      {"no closing parenthesis", "DEBUG=1||", "", "`if(DEBUG\r\n", 1, "", 7, nullptr},
      {"no `if(", "DEBUG=1||", "", "`ifdef(DEBUG)\r\n", 1, "", 7, nullptr},
      {"indented, text after the parenthesis", "DEBUG=1||", "", "   `if(DEBUG)) // x\r\n", 0, "DEBUG", 7, nullptr},
      {"line end inside the condition", "AB=1||", "", "`if(A\r\nB)", 0, "AB", 7, nullptr},
      {"numbered left operand", "", "", "`if(__NUMERATE_CPP__==7)", 0, "__NUMERATE_CPP__==7", 8, nullptr},
      {"numbered name is defined", "", "", "`if(id__NUMERATE_CPP__)", 0, "id__NUMERATE_CPP__", 8, nullptr},
  };
  for (const auto& c : Cases) {
    // Both runs expect the same verdict and offset, so tracing must not influence the decision.
    // The fixture is new for each run because the offset and the log would carry over.
    for (INT bDebug = 0; bDebug <= 1; ++bDebug) {
      FSymbolsFixture F;
      F.Settings.bDebug = bDebug;
      F.Settings.GlobalVariables = U(c.Globals);
      F.Parse.LocalVariables = U(c.Locals);
      // This is the value that __LINE__ takes, so "__LINE__>10" compares 12 with 10.
      F.Parse.LineNumber = 12;
      F.Parse.NativeOffset = 7;
      FString Cond;
      const INT Skip = F.Parse.DecideCondition(U(c.Line), TEXT("`if("), Cond) == ECondition::True ? 0 : 1;
      EXPECT_EQ(Skip, c.Skip) << c.name;
      EXPECT_EQ(F.Parse.NativeOffset, c.OffsetAfter) << c.name;
      std::vector<std::string> Log;
      // The macro message comes first because operands are resolved before the verdict is logged.
      // With debug off the expected log stays empty, which also requires macro insertion to be
      // silent.
      if (bDebug && c.Macro) Log.push_back(c.Macro);
      if (bDebug)
        Log.push_back(std::string("......statement (") + c.Logged + ") evaluates to " + (c.Skip ? "false" : "true"));
      EXPECT_EQ(F.Lines(), Log) << c.name << (bDebug ? " (debug)" : "");
    }
  }
}

// "==" and "<>" compare text ignoring case, the ordering operators the leading numbers. So "1.0"
// and "1" differ, yet "2" >= "2.0" holds, and "abc" and "abd" both read as 0, which makes "<" fail
// and "<=" hold. Numbers are single precision: 16777217 rounds to 16777216 and is not greater.
TEST(Conditions, IsTrueComparesTextOrLeadingNumbers) {
  struct {
    const char* name;
    const char* Left;
    const char* Right;
    // An operator IsTrue does not know gives 0 even for equal texts. "!=" is among them, and
    // conditions can still use it because the grammar passes it on as "<>".
    const char* Op;
    INT Result;
  } Cases[] = {
      {"equal text ignoring case", "Abc", "aBC", "==", 1},
      {"1.0 and 1 are different text", "1.0", "1", "==", 0},
      {"differs", "1.0", "1", "<>", 1},
      {"does not differ", "x", "X", "<>", 0},
      {"texts are numbers 0", "abc", "abd", "<", 0},
      {"texts are equal numbers", "abc", "abd", "<=", 1},
      {"less", "1.5", "2", "<", 1},
      {"greater", "10", "9", ">", 1},
      {"not greater", "9", "10", ">", 0},
      {"leading blanks skipped", " 5", "6", "<", 1},
      {"number ends at a letter", "5x", "4", ">", 1},
      {"exponent", "1e1", "9", ">", 1},
      {"sign", "-3", "-2", "<", 1},
      {"greater or equal", "2", "2.0", ">=", 1},
      {"single precision", "16777217", "16777216", ">", 0},
      {"!= is no operator", "a", "b", "!=", 0},
      {"= is no operator", "a", "a", "=", 0},
      {"empty operator", "a", "a", "", 0},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    // The operands are passed straight in, without variable lookup or macro insertion, so the
    // texts in the table are exactly what is compared.
    EXPECT_EQ(F.Parse.IsTrue(U(c.Left), U(c.Right), U(c.Op)), c.Result) << c.name;
  }
}
