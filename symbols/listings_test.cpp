// Listings of the global variables, the global namespaces and the function
// table: the exact lines, trailing blanks included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/symbols_fixture.h"

using namespace symtest;

// One store text goes through both listings, since PrintGlobals and PrintNamespace share ListStore
// and differ only in the word before the name. A name with no "=" is stored with the value "null",
// so "Z||" gives no value line, while "E=||" has an empty value, which is not "null" and is
// printed between two blanks. "N=x||=y||" reads as two entries, the second with an empty name.
TEST(Listings, StoresListOneNameLineAndAValueLineUnlessNull) {
  struct {
    const char* name;
    const char* Store;
    std::vector<std::string> Globals;     // PrintGlobals of the store as global variables
    std::vector<std::string> Namespaces;  // PrintNamespace of it as global namespaces
  } Cases[] = {
      {"value and null", "a=1||b=null||", {"variable: a ", "...value: 1 ", "variable: b "},
       {"namespace: a ", "...value: 1 ", "namespace: b "}},
      {"null in any letter case", "c=NULL||d=Null||", {"variable: c ", "variable: d "}, {"namespace: c ", "namespace: d "}},
      {"macros unresolved", "F=__FILE__||", {"variable: F ", "...value: __FILE__ "},
       {"namespace: F ", "...value: __FILE__ "}},
      {"value holding ||", "N=x||=y||", {"variable: N ", "...value: x ", "variable:  ", "...value: y "},
       {"namespace: N ", "...value: x ", "namespace:  ", "...value: y "}},
      {"entry without =", "Z||", {"variable: Z "}, {"namespace: Z "}},
      {"empty value", "E=||", {"variable: E ", "...value:  "}, {"namespace: E ", "...value:  "}},
      {"empty store", "", {}, {}},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    F.Settings.GlobalVariables = U(c.Store);
    PrintGlobals(F.Settings, F.Parse.Report);
    EXPECT_EQ(F.Lines(), c.Globals) << c.name << " (globals)";
    // A fresh report drops the lines of the first listing, so the next comparison sees only what
    // PrintNamespace prints.
    F.Parse.Report = FReport();
    // With the variables emptied, the expected lines can come only from GlobalNamespaces.
    F.Settings.GlobalVariables.Clear();
    F.Settings.GlobalNamespaces = U(c.Store);
    PrintNamespace(F.Settings, F.Parse.Report);
    EXPECT_EQ(F.Lines(), c.Namespaces) << c.name << " (namespaces)";
  }
}

TEST(Listings, FunctionTableListsEveryRecordInOrder) {
  struct {
    const char* name;
    // Needs at least the key and the body, because the parameters are taken from the third element
    // on.
    std::vector<std::vector<std::string>> Functions;  // key, body, parameters...
    std::vector<std::string> Lines;
  } Cases[] = {
      {"two parameters",
       {{"max", "a>b?a:b", "a", "b"}},
       {"macro: max(a,b)", "...key: max", "...value: a>b?a:b", "...parameters: 2", "......parameter(0): a",
        "......parameter(1): b"}},
      {"no parameters, then one",
       {{"f", "1"}, {"g", "x*2", "x"}},
       {"macro: f()", "...key: f", "...value: 1", "...parameters: 0", "macro: g(x)", "...key: g", "...value: x*2",
        "...parameters: 1", "......parameter(0): x"}},
      {"empty table", {}, {}},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    // Functions are added in case order, which is the order PrintMacros must keep: f() with no
    // parameter lines, then g(x) with one.
    for (const auto& Def : c.Functions)
      F.AddFunction(Def[0], Def[1], std::vector<std::string>(Def.begin() + 2, Def.end()));
    PrintMacros(F.Settings, F.Parse.Report);
    EXPECT_EQ(F.Lines(), c.Lines) << c.name;
  }
}
