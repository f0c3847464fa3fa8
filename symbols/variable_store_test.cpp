// Global and local variables on a commandlet object: first definition wins,
// exact names, removal, and the lookup order global, local, literal.
#include <gtest/gtest.h>

#include "symbols/symbols_fixture.h"

using namespace symtest;

// A store is filled from its text form, in which an entry reads name=value||, and its whole text
// is compared after one add. With X=1|| stored, adding X with value 2 must return 0 and leave
// X=1||, while DEBUG is new beside NODEBUG, because names match whole and not as part of another
// entry.
TEST(VariableStore, AddKeepsTheFirstDefinitionOfAnExactName) {
  struct {
    const char* name;
    const char* Store;
    const char* Name;
    const char* Value;
    INT Result;
    const char* After;
  } Cases[] = {
      {"first add", "", "X", "1", 1, "X=1||"},
      {"second add of the same name", "X=1||", "X", "2", 0, "X=1||"},
      {"DEBUG after NODEBUG", "NODEBUG=null||", "DEBUG", "null", 1, "NODEBUG=null||DEBUG=null||"},
      {"BUG after DEBUG", "DEBUG=null||", "BUG", "null", 1, "DEBUG=null||BUG=null||"},
      {"val after val1", "val1=1||", "val", "null", 1, "val1=1||val=null||"},
      {"name that stands in a value", "A=HELLO||", "HELL", "1", 1, "A=HELLO||HELL=1||"},
      {"other letter case is another name", "x=1||", "X", "2", 1, "x=1||X=2||"},
      {"empty name", "A=1||", "", "1", 0, "A=1||"},
      {"empty name into an empty store", "", "", "1", 0, ""},
      {"value holding =", "", "a", "b=c", 1, "a=b=c||"},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    FSymbolStore Store;
    Store = U(c.Store);
    EXPECT_EQ(AddLocalVar(U(c.Name), U(c.Value), Store), c.Result) << c.name;
    EXPECT_EQ(S(Store.Text()), c.After) << c.name;
  }
}

// FindLocalVar turns to LocalVariables only when the store it is given is empty, so a name missing
// from a filled store is not found even if a local has it. The last row fixes where an entry
// splits: in a=b=c|| the name ends at the first =, the value at ||, which gives b=c.
TEST(VariableStore, FindReadsTheGivenStoreOrTheLocals) {
  struct {
    const char* name;
    const char* Locals;
    const char* Store;
    const char* Name;
    const char* Value;  // nullptr: not found
  } Cases[] = {
      {"empty store argument searches the locals", "A=1||", "", "A", "1"},
      {"a given store is searched alone", "A=1||", "B=2||", "A", nullptr},
      {"found in the given store", "A=1||", "B=2||", "B", "2"},
      {"DEBUG is not found inside NODEBUG", "NODEBUG=null||", "", "DEBUG", nullptr},
      {"HELL is not found inside a value", "A=HELLO||", "", "HELL", nullptr},
      {"value up to its terminator", "a=b=c||d=e||", "", "a", "b=c"},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    F.Parse.LocalVariables = U(c.Locals);
    FSymbolStore Store;
    Store = U(c.Store);
    // Set beforehand so that a failed search can be seen to leave the caller's text alone.
    FString Value = TEXT("untouched");
    EXPECT_EQ(F.Parse.FindLocalVar(U(c.Name), Value, Store), c.Value ? 1 : 0) << c.name;
    EXPECT_EQ(S(Value), c.Value ? c.Value : "untouched") << c.name;
  }
}

// Removal goes by whole name: taking DEBUG out of NODEBUG=null||DEBUG=null||DEBUGX=1|| leaves both
// neighbours in their order. An undefined or empty name returns 0 and changes nothing.
TEST(VariableStore, DeleteRemovesTheLocalOfThatName) {
  struct {
    const char* name;
    const char* Locals;
    const char* Name;
    INT Result;
    const char* After;
  } Cases[] = {
      {"only local", "A=1||", "A", 1, ""},
      {"undefined name", "A=1||", "B", 0, "A=1||"},
      {"exact name among similar ones", "NODEBUG=null||DEBUG=null||DEBUGX=1||", "DEBUG", 1, "NODEBUG=null||DEBUGX=1||"},
      {"name only inside another entry", "NODEBUG=null||", "DEBUG", 0, "NODEBUG=null||"},
      {"empty name", "A=1||", "", 0, "A=1||"},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    F.Parse.LocalVariables = U(c.Locals);
    F.Settings.GlobalVariables = U(c.Locals);  // a global of the same name is never removed
    EXPECT_EQ(F.Parse.DelLocalVar(U(c.Name)), c.Result) << c.name;
    EXPECT_EQ(S(F.Parse.LocalVariables.Text()), c.After) << c.name;
    EXPECT_EQ(S(F.Settings.GlobalVariables.Text()), c.Locals) << c.name;
  }
}

TEST(VariableStore, GetVariableResolvesGlobalThenLocalThenLiteral) {
  struct {
    const char* name;
    const char* Globals;
    const char* Locals;
    // NativeOffset before the lookup. OffsetAfter differs from it just in the rows whose name
    // holds the fragment and is defined in neither store, as 7 becomes 8 for a name with two
    // fragments.
    INT Offset;
    const char* Name;
    // A result of 0 does not mean an unfilled record: the literal 5 returns 0 and still gives 5 as
    // name and value.
    INT Result;
    const char* OutName;
    const char* OutValue;
    INT OffsetAfter;
  } Cases[] = {
      {"global wins over local", "V=g||", "V=l||", 0, "V", 1, "V", "g", 0},
      {"local when no global", "W=g||", "V=l||", 0, "V", 1, "V", "l", 0},
      {"local with an empty global store", "", "V=l||", 0, "V", 1, "V", "l", 0},
      {"value null is ordinary text", "", "D=null||", 0, "D", 1, "D", "null", 0},
      {"literal", "", "", 0, "5", 0, "5", "5", 0},
      {"DEBUG with only NODEBUG defined", "NODEBUG=null||", "NODEBUG=null||", 0, "DEBUG", 0, "DEBUG", "DEBUG", 0},
      {"empty name leaves the record alone", "=x||", "=x||", 0, "", 0, "keep", "keep", 0},
      {"numbered name", "", "", 1000, "id__NUMERATE_CPP__", 1, "id__NUMERATE_CPP__", "id1000", 1001},
      {"two fragments use one number", "", "", 7, "__NUMERATE_CPP__x__NUMERATE_CPP__", 1,
       "__NUMERATE_CPP__x__NUMERATE_CPP__", "7x7", 8},
      {"a defined numbered name is a variable", "n__NUMERATE_CPP__=v||", "", 3, "n__NUMERATE_CPP__", 1,
       "n__NUMERATE_CPP__", "v", 3},
      {"fragment in other letter case is text", "", "", 3, "__numerate_cpp__", 0, "__numerate_cpp__",
       "__numerate_cpp__", 3},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    F.Settings.GlobalVariables = U(c.Globals);
    F.Parse.LocalVariables = U(c.Locals);
    F.Parse.NativeOffset = c.Offset;
    SVars Out;
    // The empty name returns before the record is written, so these texts must survive it; the
    // other rows overwrite both.
    Out.Name = TEXT("keep");
    Out.Value = TEXT("keep");
    EXPECT_EQ(F.Parse.GetVariable(U(c.Name), Out), c.Result) << c.name;
    EXPECT_EQ(S(Out.Name), c.OutName) << c.name;
    EXPECT_EQ(S(Out.Value), c.OutValue) << c.name;
    EXPECT_EQ(F.Parse.NativeOffset, c.OffsetAfter) << c.name;
  }
}

// A numbered name is not stored once it is resolved, so the same text gives a new value at each
// lookup: three lookups from 1000 give id1000 to id1002 and leave 1003 as the next number.
TEST(VariableStore, EveryNumberedLookupUsesUpOneNumber) {
  FSymbolsFixture F;
  F.Parse.NativeOffset = 1000;
  const char* const Expected[] = {"id1000", "id1001", "id1002"};
  for (const char* Value : Expected) {
    SVars Out;
    EXPECT_EQ(F.Parse.GetVariable(TEXT("id__NUMERATE_CPP__"), Out), 1) << Value;
    EXPECT_EQ(S(Out.Value), Value) << Value;
  }
  EXPECT_EQ(F.Parse.NativeOffset, 1003);
}

TEST(VariableStore, ManyDefinitionsLookupsAndRemovals) {
  FSymbolsFixture F;
  constexpr INT Count = 100000;
  for (INT I = 0; I < Count; ++I)
    ASSERT_EQ(AddLocalVar(FString::Printf(TEXT("D%i"), I), TEXT("null"), F.Parse.LocalVariables), 1) << I;
  ASSERT_EQ(AddLocalVar(TEXT("D77"), TEXT("again"), F.Parse.LocalVariables), 0) << "redefinition";
  for (INT I = 0; I < Count; ++I) {
    SVars Out;
    ASSERT_EQ(F.Parse.GetVariable(FString::Printf(TEXT("D%i"), I), Out), 1) << I;
  }
  // Names go in order of definition, and each must still be found after those before it are gone;
  // the empty text at the end shows that no remnant of an entry stays behind.
  for (INT I = 0; I < Count; ++I) ASSERT_EQ(F.Parse.DelLocalVar(FString::Printf(TEXT("D%i"), I)), 1) << I;
  EXPECT_TRUE(F.Parse.LocalVariables.Text().IsEmpty());
}
