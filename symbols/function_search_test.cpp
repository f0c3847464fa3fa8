// The search for calls of project functions in a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/symbols_fixture.h"

using namespace symtest;

// Fills a table with keys in the given order and checks which index the search returns. Records
// are tried in table order, each as its key plus "(", so with the table a, b the line b(1) + a(2)
// gives 0, although b( stands further left.
TEST(Macros, AFunctionIsFoundWhereItsKeyIsCalled) {
  struct {
    const char* name;
    std::vector<std::string> Keys;  // the table in order
    const char* Line;
    INT Index;  // -1: none
  } Cases[] = {
      {"call of max", {"max", "maximum"}, "x = max(1,2);", 0},
      {"maximum is no call of max", {"max", "maximum"}, "x = maximum(1,2);", 1},
      {"maximum alone", {"max"}, "x = maximum(1,2);", -1},
      {"name without a call", {"max"}, "x = max;", -1},
      {"blank before the parenthesis", {"max"}, "x = max (1,2);", -1},
      {"first record wins, not the leftmost call", {"a", "b"}, "b(1) + a(2)", 0},
      {"a record without key matches nothing", {"", "max"}, "x = 1;", -1},
      {"a record without key is passed over", {"", "max"}, "max(1,2);", 1},
      {"letter case matters", {"max"}, "MAX(1,2);", -1},
      {"empty table", {}, "max(1,2);", -1},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    // An empty key still takes a slot, so max after it is expected at index 1.
    for (const std::string& Key : c.Keys) F.AddFunction(Key);
    EXPECT_EQ(F.Parse.FindFunctionCall(U(c.Line)), c.Index) << c.name;
  }
}
