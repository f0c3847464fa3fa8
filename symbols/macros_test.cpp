// Built-in macros in lines and in condition operands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/symbols_fixture.h"

using namespace symtest;

// MacroReplace makes one pass per macro, so a value is scanned only for the macros that come later
// in GExpansionMacroOrder. The last two cases show both sides of this with file names that
// themselves hold a macro name.
TEST(Macros, ReplaceInsertsEveryBuiltInInItsOrder) {
  struct {
    const char* name;
    const char* Line;
    const char* FileName;
    const char* Expected;
    // One line per macro found, not per occurrence: both "__LINE__" in the first case are replaced
    // by a single call, which reports 7 once.
    std::vector<std::string> Log;  // in debug mode
  } Cases[] = {
      {"line counter twice", "x = __LINE__ + __LINE__;", "Weapon.uc", "x = 7 + 7;",
       {"...macro __LINE__ found. Value inserted: 7"}},
      {"lower case is no macro", "__line__ __file__", "Weapon.uc", "__line__ __file__", {}},
      {"no macro", "x = 1;", "Weapon.uc", "x = 1;", {}},
      {"all eight, messages in macro order",
       "__UENGINEVERSION__ __SELF__ __DATE__ __CLASS__ __FILE__ __TOTAL_LINES__ __RELATIVE_LINE__ __LINE__", "Weapon.uc",
       "227 MyPkg 26-08-2009 14:05 Weapon Weapon.uc 40 3 7",
       {"...macro __LINE__ found. Value inserted: 7", "...macro __RELATIVE_LINE__ found. Value inserted: 3",
        "...macro __TOTAL_LINES__ found. Value inserted: 40", "...macro __FILE__ found. Value inserted: Weapon.uc",
        "...macro __CLASS__ found. Value inserted: Weapon",
        "...macro __DATE__ found. Value inserted: 26-08-2009 14:05",
        "...macro __SELF__ found. Value inserted: MyPkg", "...macro __UENGINEVERSION__ found. Value inserted: 227"}},
      {"a file name holding __DATE__ receives the date", "// __FILE__", "x__DATE__.uc", "// x26-08-2009 14:05.uc",
       {"...macro __FILE__ found. Value inserted: x__DATE__.uc",
        "...macro __DATE__ found. Value inserted: 26-08-2009 14:05"}},
      {"a file name holding __LINE__ does not: it came too late", "__FILE__", "__LINE__", "__LINE__",
       {"...macro __FILE__ found. Value inserted: __LINE__"}},
  };
  for (const auto& c : Cases) {
    // The text must come out the same with and without debug mode; only the log may differ. Each
    // pass builds its own fixture, so no report lines or counters carry over.
    for (INT bDebug = 0; bDebug <= 1; ++bDebug) {
      FSymbolsFixture F;
      F.Settings.bDebug = bDebug;
      // The three counters get different values, so a row that read the wrong one would show in
      // the result.
      F.Parse.LineNumber = 7;
      F.Parse.RelativeLine = 3;
      F.Parse.TotalLines = 40;
      F.Parse.FileName = U(c.FileName);
      FString Line = U(c.Line);
      // MacroReplace changes its argument and also returns a copy of it, so both are compared.
      const FString Result = F.Parse.MacroReplace(Line);
      EXPECT_EQ(S(Result), c.Expected) << c.name;
      EXPECT_EQ(S(Line), c.Expected) << c.name << " (in place)";
      EXPECT_EQ(F.Lines(), bDebug ? c.Log : std::vector<std::string>()) << c.name << (bDebug ? " (debug)" : "");
    }
  }
}

// The comparison with a row's name ignores letter case, but the replacement used for counters does
// not. "__line__" therefore matches the "__LINE__" row and reports 12, yet keeps its text, while
// "__file__" is overwritten whole by "Weapon.uc". "__FILE__x" equals no row name, and "__DATE__"
// is skipped because its row has no condition message.
TEST(Macros, CheckResolvesAWholeValueThatNamesAMacro) {
  struct {
    const char* name;
    const char* Value;
    const char* Expected;
    std::vector<std::string> Log;  // in debug mode
  } Cases[] = {
      {"file in any letter case", "__file__", "Weapon.uc", {"......macro __FILE__ found. Value inserted: Weapon.uc"}},
      {"class", "__CLASS__", "Weapon", {"......macro __CLASS__ found in directive `if. Value used: Weapon"}},
      {"self", "__SELF__", "MyPkg", {"......macro __SELF__ found in directive `if. Value used: MyPkg"}},
      {"engine version", "__UENGINEVERSION__", "227",
       {"......macro __UENGINEVERSION__ found in directive `if. Value used: 227"}},
      {"line", "__LINE__", "12", {"...macro __LINE__ found. Value inserted: 12"}},
      {"relative line", "__RELATIVE_LINE__", "5", {"...macro __RELATIVE_LINE__ found. Value inserted: 5"}},
      {"total lines", "__TOTAL_LINES__", "99", {"...macro __TOTAL_LINES__ found. Value inserted: 99"}},
      {"a counter named in lower case reports but keeps its text", "__line__", "__line__",
       {"...macro __LINE__ found. Value inserted: 12"}},
      {"name inside a longer value", "__FILE__x", "__FILE__x", {}},
      {"date stays text", "__DATE__", "__DATE__", {}},
      {"ordinary value", "Weapon", "Weapon", {}},
      {"empty value", "", "", {}},
  };
  for (const auto& c : Cases) {
    for (INT bDebug = 0; bDebug <= 1; ++bDebug) {
      FSymbolsFixture F;
      F.Settings.bDebug = bDebug;
      F.Parse.LineNumber = 12;
      F.Parse.RelativeLine = 5;
      F.Parse.TotalLines = 99;
      // Needs a variable of its own, since MacroCheck writes the result back through its
      // reference.
      FString Value = U(c.Value);
      F.Parse.MacroCheck(Value);
      EXPECT_EQ(S(Value), c.Expected) << c.name;
      // In debug mode the log holds at most one line, because MacroCheck returns after the first
      // macro that matches.
      EXPECT_EQ(F.Lines(), bDebug ? c.Log : std::vector<std::string>()) << c.name << (bDebug ? " (debug)" : "");
    }
  }
}
