/*
 * Exercises the symbol store through its public members, mostly with tables of cases that each
 * start from a fresh store. The store keeps its text and its parsed entries separately, so many
 * checks compare both: the text directly, the entries through Walk. Later tests cover version
 * numbers, copies, a store large enough to make slow chain walks or rebuilds felt, the candidate
 * filter, and the places kept with entries. Case names are passed to the expectations so that a
 * failure names its row.
 */
#include "symbols/symbol_store.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "symbols/symbols_fixture.h"

using namespace symtest;

namespace {

// The walk of a store as "[name=value]" per entry, "[name]" for an entry
// without "=" (whose value reads as "null").
std::string Walk(const FSymbolStore& Store) {
  std::string Out;
  // An entry without "=" must carry the value "null"; any other value adds a "?" to the output, so
  // the comparison with the expected walk fails.
  for (const FSymbolStore::FEntry& E : Store.Entries())
    Out += "[" + S(E.Name) + (E.bHasEquals ? "=" + S(E.Value) : (E.Value.Exact(u"null") ? "" : "?")) + "]";
  return Out;
}

}  // namespace

TEST(SymbolStore, TextAndWalkOfAppendedEntries) {
  struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> Appends;
    const char* Text;
    const char* Walk;
  } Cases[] = {
      {"empty store", {}, "", ""},
      {"two entries, nothing before the first", {{"A", "1"}, {"B", "null"}}, "A=1||B=null||", "[A=1][B=null]"},
      {"value holding =", {{"a", "b=c"}}, "a=b=c||", "[a=b=c]"},
      {"value holding || reads back as two entries", {{"N", "x||=y"}}, "N=x||=y||", "[N=x][=y]"},
      {"empty value", {{"E", ""}}, "E=||", "[E=]"},
      {"name holding ||", {{"a||b", "1"}}, "a||b=1||", "[a][b=1]"},
  };
  for (const auto& c : Cases) {
    FSymbolStore Store;
    // Append joins name, "=", value and "||" first and then splits the result at each "||". The
    // name "a||b" with value "1" becomes "a||b=1||", which reads back as "a" without "=" followed
    // by "b=1".
    for (const auto& A : c.Appends) Store.Append(U(A.first), U(A.second));
    EXPECT_EQ(S(Store.Text()), c.Text) << c.name;
    EXPECT_EQ(Walk(Store), c.Walk) << c.name;
    EXPECT_EQ(Store.IsEmpty(), c.Appends.empty()) << c.name;
  }
}

TEST(SymbolStore, AssignedTextIsReadAsTheWalkReadsIt) {
  struct {
    const char* name;
    const char* Text;
    const char* Walk;
    const char* AfterAppendC2;  // text after Append("C", "2")
    const char* WalkAfter;
  } Cases[] = {
      {"last entry without ||", "A=1||B", "[A=1][B]", "A=1||BC=2||", "[A=1][BC=2]"},
      {"entry without =", "X||", "[X]", "X||C=2||", "[X][C=2]"},
      {"bare terminator", "||", "[]", "||C=2||", "[][C=2]"},
      {"three bars", "A=1|||B=2||", "[A=1][|B=2]", "A=1|||B=2||C=2||", "[A=1][|B=2][C=2]"},
      {"unterminated value with =", "k=v=w", "[k=v=w]", "k=v=wC=2||", "[k=v=wC=2]"},
  };
  for (const auto& c : Cases) {
    FSymbolStore Store;
    Store = U(c.Text);
    EXPECT_EQ(S(Store.Text()), c.Text) << c.name;
    EXPECT_EQ(Walk(Store), c.Walk) << c.name;
    // When the text does not end with "||", the appended piece continues the last entry. For
    // "A=1||B" the open entry "B" is marked removed and "BC=2||" is parsed in its place, so no
    // entry named "C" arises. A terminated text simply gains the entry "C=2".
    Store.Append(TEXT("C"), TEXT("2"));
    EXPECT_EQ(S(Store.Text()), c.AfterAppendC2) << c.name;
    EXPECT_EQ(Walk(Store), c.WalkAfter) << c.name;
  }
}

// A name holding "=" or "||" is matched against the text from the start of an entry. "a=b" is
// looked up as "a=b=", begins the entry "a=b=c||" and leaves the value "c". "a||b" is looked up as
// "a||b=", uses up the entry "a||" and goes on into "b=1||", which gives "1".
TEST(SymbolStore, NamesMatchOnlyWhereAnEntryBegins) {
  struct {
    const char* name;
    const char* Text;
    const char* Name;
    bool bHas;
    const char* Value;  // nullptr: Find fails
  } Cases[] = {
      {"DEBUG is not inside NODEBUG", "NODEBUG=null||", "DEBUG", false, nullptr},
      {"BUG is not inside DEBUG", "DEBUG=null||", "BUG", false, nullptr},
      {"val is not val1", "val1=1||", "val", false, nullptr},
      {"HELL is not inside a value", "A=HELLO||", "HELL", false, nullptr},
      {"B after AB", "AB=1||B=2||", "B", true, "2"},
      {"value holding =", "a=b=c||", "a", true, "b=c"},
      {"name holding = reads into the value", "a=b=c||", "a=b", true, "c"},
      {"letter case matters", "Debug=1||", "DEBUG", false, nullptr},
      {"first of two wins", "N=x||N=y||", "N", true, "x"},
      {"entry without = is held but has no value", "X||", "X", true, nullptr},
      {"empty name of an entry =y", "N=x||=y||", "", true, "y"},
      {"name holding || spans two entries", "a||b=1||", "a||b", true, "1"},
      {"unterminated last entry", "A=1||B=2", "B", true, "2"},
      {"empty store", "", "A", false, nullptr},
  };
  for (const auto& c : Cases) {
    FSymbolStore Store;
    Store = U(c.Text);
    // Has and Find differ on purpose for an entry without "=": "X||" holds X, so a second
    // definition is refused, but there is no value to find.
    EXPECT_EQ(Store.Has(U(c.Name)), c.bHas) << c.name;
    // A failed Find must leave its output alone, which this preset value makes visible.
    FString Value = TEXT("untouched");
    EXPECT_EQ(Store.Find(U(c.Name), Value), c.Value != nullptr) << c.name;
    EXPECT_EQ(S(Value), c.Value ? c.Value : "untouched") << c.name;
  }
}

TEST(SymbolStore, RemovalTakesOutExactlyTheEntryFound) {
  struct {
    const char* name;
    const char* Text;
    const char* Name;
    bool bRemoved;
    const char* After;
  } Cases[] = {
      {"only entry", "A=1||", "A", true, ""},
      {"middle entry", "A=1||B=2||C=3||", "B", true, "A=1||C=3||"},
      {"first entry", "A=1||B=2||", "A", true, "B=2||"},
      {"exact name, not the longer one", "NODEBUG=1||DEBUG=2||", "DEBUG", true, "NODEBUG=1||"},
      {"undefined name", "A=1||", "X", false, "A=1||"},
      {"same text elsewhere stays", "A=1||X=A=1||", "A", true, "X=A=1||"},
      {"first of two with the same name", "N=x||N=y||", "N", true, "N=y||"},
      {"unterminated last entry", "A=1||B=2", "B", true, "A=1||"},
      {"name holding || takes both entries", "a||b=1||c=2||", "a||b", true, "c=2||"},
      {"entry without = has no value to remove", "X||", "X", false, "X||"},
  };
  for (const auto& c : Cases) {
    FSymbolStore Store;
    Store = U(c.Text);
    const uint64_t Before = Store.Version();
    // Removing the last entry cuts the text in place: for "A=1||B=2" the entry B is 3 characters
    // long, as it has no terminator, and 8 - 3 leaves "A=1||". Removing an earlier entry marks the
    // text stale, and the Text call below rebuilds it.
    EXPECT_EQ(Store.Remove(U(c.Name)), c.bRemoved) << c.name;
    EXPECT_EQ(S(Store.Text()), c.After) << c.name;
    // A removal that finds nothing returns before the version is raised, so callers keep what they
    // cached.
    EXPECT_EQ(Store.Version() != Before, c.bRemoved) << c.name;
  }
}

TEST(SymbolStore, EveryChangeGivesANewVersionAndCopiesStandAlone) {
  FSymbolStore Store;
  uint64_t Seen = Store.Version();
  // Compares with the version after the previous step and then moves on to the current one, so
  // each step has to differ from the step just before it.
  auto Changed = [&](const char* What) {
    EXPECT_NE(Store.Version(), Seen) << What;
    Seen = Store.Version();
  };
  Store.Append(TEXT("A"), TEXT("1"));
  Changed("append");
  Store.Remove(u"A");
  Changed("remove");
  Store = FString(TEXT("B=2||"));
  Changed("assign text");
  FSymbolStore Copy(Store);
  Store.Append(TEXT("C"), TEXT("3"));
  Changed("append after copy");
  EXPECT_EQ(S(Copy.Text()), "B=2||") << "copy";
  // The assigned store must not bring back a version already seen. Store stands at 4 here and Copy
  // at 3; taking Copy's version plus one would give 4 again, so the assignment takes the larger of
  // that and Store's own next version, 5.
  Store = Copy;
  Changed("assign store");
  EXPECT_EQ(S(Store.Text()), "B=2||") << "assign store";
  Store.Clear();
  Changed("clear");
  EXPECT_TRUE(Store.IsEmpty() && Store.Text().IsEmpty()) << "clear";
}

TEST(SymbolStore, LargeStoreAddsLooksUpAndRemoves) {
  constexpr int Count = 100000;
  FSymbolStore Store;
  std::u16string Expected;
  for (int I = 0; I < Count; ++I) {
    const FString Name = FString::Printf(TEXT("NAME%i"), I);
    const FString Value = FString::Printf(TEXT("%i"), I * 3);
    ASSERT_FALSE(Store.Has(Name)) << I;
    Store.Append(Name, Value);
    Expected += Name.Raw() + u"=" + Value.Raw() + u"||";
  }
  EXPECT_TRUE(Store.Text().Exact(Expected)) << "text after adds";
  for (int I = 0; I < Count; I += 7) {
    FString Value;
    ASSERT_TRUE(Store.Find(FString::Printf(TEXT("NAME%i"), I), Value)) << I;
    ASSERT_TRUE(Value.Exact(FString::Printf(TEXT("%i"), I * 3).Raw())) << I;
  }
  // Every even entry first, the text read halfway, then the rest.
  for (int I = 0; I < Count; I += 2) ASSERT_TRUE(Store.Remove(FString::Printf(TEXT("NAME%i"), I))) << I;
  // The 50000 removals so far are exactly half of the records, and Remove compacts only above
  // half, so it is this call to Entries that drops the marked ones.
  EXPECT_EQ(Store.Entries().size(), static_cast<size_t>(Count / 2)) << "entries halfway";
  EXPECT_TRUE(Store.Text().Raw().rfind(u"NAME1=3||", 0) == 0) << "text halfway";
  // Going backwards, the first removal still cuts the end off the text. The next one finds the
  // removed record still counted behind it, so the text turns stale instead.
  for (int I = Count - 1; I >= 1; I -= 2) ASSERT_TRUE(Store.Remove(FString::Printf(TEXT("NAME%i"), I))) << I;
  EXPECT_TRUE(Store.IsEmpty()) << "all removed";
  EXPECT_TRUE(Store.Text().IsEmpty()) << "all removed";

  // One name many times over (a value written with "||" inside): each
  // removal takes the first that is left, the next lookup finds the next.
  std::u16string Same;
  for (int I = 0; I < Count; ++I) Same += u"N=" + FString::Printf(TEXT("%i"), I).Raw() + u"||";
  Store = FString(Same);
  // All entries share one hash chain. Lookups drop removed entries from its head, which keeps this
  // loop from walking them again on each pass.
  for (int I = 0; I < Count; ++I) {
    FString Value;
    ASSERT_TRUE(Store.Find(u"N", Value) && Value.Exact(FString::Printf(TEXT("%i"), I).Raw())) << I;
    ASSERT_TRUE(Store.Remove(u"N")) << I;
  }
  EXPECT_FALSE(Store.Has(u"N")) << "one name, all removed";
  EXPECT_TRUE(Store.Text().IsEmpty()) << "one name, all removed";
}

TEST(SymbolStore, CandidatesHoldEveryEntryWhoseNameOccurs) {
  FSymbolStore Store;
  const char* const Names[] = {"ID", "VER", "x", "", "VERSION", "é", "Q", "IDX"};
  for (const char* Name : Names) Store.Append(U(Name), TEXT("v"));
  struct {
    const char* name;
    const char* Line;
    size_t First;
  } Cases[] = {
      {"inside a word", "VALID;", 0},
      {"several names", "x = VERSION + ID;", 0},
      {"one character names", "Q x", 0},
      {"from a later entry on", "VER ID x IDX", 3},
      {"non-ASCII name", "a é b", 0},
      {"nothing occurs", "zzz", 0},
      {"empty line", "", 0},
  };
  for (const auto& c : Cases) {
    // The leftover 99 lies beyond the eight entries and must be gone after the call, also for the
    // empty line, where Candidates returns early.
    TArray<uint32_t> Picked = {99};
    Store.Candidates(U(c.Line).Raw(), c.First, Picked);
    const TArray<FSymbolStore::FEntry>& Entries = Store.Entries();
    for (uint32_t P : Picked) {
      EXPECT_GE(P, c.First) << c.name;
      EXPECT_FALSE(Entries[P].Name.IsEmpty()) << c.name;
    }
    // Only missing entries count as failures; extra ones are allowed, since names are grouped by
    // their first two characters. "VALID;" contains the pair "ID", so IDX is picked along with ID
    // although it does not occur.
    for (size_t I = c.First; I < Entries.size(); ++I) {
      const bool bOccurs = !Entries[I].Name.IsEmpty() && U(c.Line).Contains(Entries[I].Name);
      const bool bPicked = std::find(Picked.begin(), Picked.end(), I) != Picked.end();
      EXPECT_TRUE(bPicked || !bOccurs) << c.name << " entry " << I;
    }
    EXPECT_TRUE(std::is_sorted(Picked.begin(), Picked.end())) << c.name;
  }
}

TEST(SymbolStore, EachEntryKeepsWhereItWasDefined) {
  const SDefinitionPlace InFile = SDefinitionPlace::InSource(U("classes/preprocessor/A.uc"), 3);
  const SDefinitionPlace InProject = SDefinitionPlace::InProjectFile(U("Mod.upc"), 7);
  struct {
    const char* name;
    const char* Name;
    bool bFound;
    EDefinedIn In;
    int Line;
  } Cases[] = {
      {"appended with its place", "A", true, EDefinedIn::SourceFile, 3},
      {"the first definition holds, and its place", "B", true, EDefinedIn::ProjectFile, 7},
      {"a name read from text has none", "T", true, EDefinedIn::Nowhere, 0},
      {"a value holding || gives the place to the entry of the name", "N", true, EDefinedIn::CommandLine, 0},
      {"an entry that a value made has none", "", true, EDefinedIn::Nowhere, 0},
      {"a removed name has no place", "R", false, EDefinedIn::Nowhere, 0},
      {"an unknown name has none", "Z", false, EDefinedIn::Nowhere, 0},
  };
  FSymbolStore Store;
  Store = U("T=1||");
  Store.AppendNew(U("A"), U("1"), InFile);
  Store.AppendNew(U("B"), U("1"), InProject);
  Store.AppendNew(U("B"), U("2"), InFile);
  // The value splits into "N=x" and "=y". The place goes to the first new entry named N, and the
  // entry with the empty name stays at Nowhere.
  Store.Append(U("N"), U("x||=y"), SDefinitionPlace::OnCommandLine());
  Store.AppendNew(U("R"), U("1"), InFile);
  Store.Remove(u"R");
  // Places travel with copies and survive the compaction of removals.
  for (int I = 0; I < 100; ++I) Store.Append(U("tmp") + FString::Printf(TEXT("%i"), I), U("v"), InFile);
  // Enough removals to make Remove compact by itself: with R there are 106 records, and the 64th
  // removal here brings the marked ones to 65, more than 64 and more than half.
  for (int I = 0; I < 100; ++I) Store.Remove((U("tmp") + FString::Printf(TEXT("%i"), I)).Raw());
  const FSymbolStore Copy = Store;
  for (const auto& c : Cases) {
    const std::optional<SDefinitionPlace> Place = Copy.PlaceOf(U(c.Name).Raw());
    // A name that is not found gives nullopt, while an entry read from text is found and has the
    // place Nowhere; T and R show the two apart.
    ASSERT_EQ(Place.has_value(), c.bFound) << c.name;
    if (!Place) continue;
    EXPECT_EQ(Place->In, c.In) << c.name;
    EXPECT_EQ(Place->Line, c.Line) << c.name;
  }
  // The table compares only the kind of place and the line, so the file is checked here, on a copy
  // taken after the compaction.
  EXPECT_EQ(S(Copy.PlaceOf(u"A")->File), "classes/preprocessor/A.uc");
}
