// Namespaces: definitions, and their replacement in lines, global before
// local, each entry on the line as the earlier ones left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/symbols_fixture.h"
#include "text/string_ops.h"

using namespace symtest;

// Names are compared whole, so "DEBUG" can be added beside "NODEBUG", and "VER" beside a global
// "VERSION". A local is refused by an equal name in either store; a global is checked against its
// own store only. A refusal returns 0 and leaves the store as it was.
TEST(Namespaces, DefinitionsKeepTheFirstExactNameAndResolveLocalValues) {
  struct {
    const char* name;
    bool bGlobal;  // AddNamespaceGlobal into the globals, else AddNamespace into the locals
    const char* Globals;
    const char* Locals;
    const char* Name;
    const char* Value;
    INT Result;
    // For a local refused by a global this is the empty local store, not the global one.
    const char* After;     // the store added to
    const char* FileName;  // of the file being processed
  } Cases[] = {
      {"global stored as written", true, "", "", "F", "__FILE__", 1, "F=__FILE__||", "Weapon.uc"},
      {"global with an existing name", true, "V=1||", "", "V", "2", 0, "V=1||", "Weapon.uc"},
      {"global whose name stands inside another", true, "NODEBUG=1||", "", "DEBUG", "2", 1, "NODEBUG=1||DEBUG=2||", "Weapon.uc"},
      {"global with an empty name", true, "", "", "", "x", 0, "", "Weapon.uc"},
      {"project entry N=x||=y", true, "", "", "N", "x||=y", 1, "N=x||=y||", "Weapon.uc"},
      {"local", false, "", "", "L", "v", 1, "L=v||", "Weapon.uc"},
      {"second local of that name", false, "", "L=v||", "L", "w", 0, "L=v||", "Weapon.uc"},
      {"local refused by a global of that name", false, "G=1||", "", "G", "2", 0, "", "Weapon.uc"},
      {"local whose name stands inside a global entry", false, "VERSION=1||", "", "VER", "2", 1, "VER=2||", "Weapon.uc"},
      {"local with an empty name", false, "", "", "", "x", 0, "", "Weapon.uc"},
      {"local macros resolved once", false, "", "", "M", "__FILE__ __CLASS__ __SELF__ __DATE__", 1,
       "M=Weapon.uc Weapon MyPkg 26-08-2009 14:05||", "Weapon.uc"},
      {"local macros in order: a file name holding __CLASS__", false, "", "", "M", "__FILE__", 1, "M=Weapon||", "__CLASS__"},
  };
  for (const auto& c : Cases) {
    FSymbolsFixture F;
    // Must be set before the definition, because AddNamespace resolves "__FILE__" at that moment.
    // With the file name "__CLASS__", File inserts that text and Class, next in the order, turns
    // it into "Weapon".
    F.Parse.FileName = U(c.FileName);
    F.Settings.GlobalNamespaces = U(c.Globals);
    F.Parse.LocalNamespaces = U(c.Locals);
    const INT Result = c.bGlobal ? AddNamespaceGlobal(U(c.Name), U(c.Value), F.Settings.GlobalNamespaces)
                                 : F.Parse.AddNamespace(U(c.Name), U(c.Value), F.Parse.LocalNamespaces);
    EXPECT_EQ(Result, c.Result) << c.name;
    EXPECT_EQ(S(c.bGlobal ? F.Settings.GlobalNamespaces.Text() : F.Parse.LocalNamespaces.Text()), c.After) << c.name;
  }
}

// An entry sees the line as earlier entries left it and is never revisited. With "A=B||B=C||" the
// line "A" becomes "B" and then "C"; with "B=C||A=B||" the entry for B has already had its turn,
// so "B" remains. Globals finish before locals start, so a global value can bring in a local name
// but not the reverse.
TEST(Namespaces, ReplaceAppliesGlobalsThenLocalsInWalkOrder) {
  const char* const GlobalMessage = "...global namespace detected. Value inserted: ";
  const char* const LocalMessage = "...namespace detected. Value inserted: ";
  struct {
    const char* name;
    const char* Globals;
    const char* Locals;
    const char* Line;
    const char* Expected;
    // One line per entry that changes the line, however many occurrences it replaces. A change in
    // letter case alone is applied but not logged, as for "abc=ABC||".
    std::vector<std::string> Log;  // in debug mode
  } Cases[] = {
      {"global", "VER=1.5||", "", "x = VER;\r\n", "x = 1.5;\r\n", {std::string(GlobalMessage) + "1.5"}},
      {"inside a longer word", "ID=7||", "", "VALID", "VAL7", {std::string(GlobalMessage) + "7"}},
      {"every occurrence", "A=b||", "", "A A A", "b b b", {std::string(GlobalMessage) + "b"}},
      {"local", "", "L=v||", "L;", "v;", {std::string(LocalMessage) + "v"}},
      {"globals before locals", "X=L||", "L=done||", "X", "done",
       {std::string(GlobalMessage) + "L", std::string(LocalMessage) + "done"}},
      {"a later entry matches an inserted value", "A=B||B=C||", "", "A", "C",
       {std::string(GlobalMessage) + "B", std::string(GlobalMessage) + "C"}},
      {"an earlier entry does not", "B=C||A=B||", "", "A", "B", {std::string(GlobalMessage) + "B"}},
      {"global values resolved on use", "F=__FILE__/__CLASS__/__SELF__/__DATE__||", "", "F",
       "Weapon.uc/Weapon/MyPkg/26-08-2009 14:05", {std::string(GlobalMessage) + "Weapon.uc/Weapon/MyPkg/26-08-2009 14:05"}},
      {"local values are not resolved again", "", "F=__FILE__||", "F", "__FILE__", {std::string(LocalMessage) + "__FILE__"}},
      {"change of letter case only is silent", "abc=ABC||", "", "abc", "ABC", {}},
      {"value equal to the name is silent", "A=A||", "", "A", "A", {}},
      {"no name occurs", "VER=1||", "L=2||", "nothing here", "nothing here", {}},
      {"empty stores", "", "", "x = VER;", "x = VER;", {}},
      {"entry N=x||=y: the empty name replaces nothing", "N=x||=y||", "", "N y", "x y", {std::string(GlobalMessage) + "x"}},
      {"entry without = inserts null", "Z||", "", "Z;", "null;", {std::string(GlobalMessage) + "null"}},
      {"letter case of the name matters", "Ver=1||", "", "VER", "VER", {}},
  };
  for (const auto& c : Cases) {
    // Debug mode must affect the report only, so the expected text is the same in both passes.
    for (INT bDebug = 0; bDebug <= 1; ++bDebug) {
      FSymbolsFixture F;
      F.Settings.bDebug = bDebug;
      F.Settings.GlobalNamespaces = U(c.Globals);
      F.Parse.LocalNamespaces = U(c.Locals);
      EXPECT_EQ(S(F.Parse.ReplaceNamespaceBounded(U(c.Line)).Text), c.Expected) << c.name;
      EXPECT_EQ(F.Lines(), bDebug ? c.Log : std::vector<std::string>()) << c.name << (bDebug ? " (debug)" : "");
    }
  }
}

// The global entry keeps "__FILE__" in the store and resolves it at each use, while the local one
// stores the result at definition.
TEST(Namespaces, GlobalValueFollowsTheFileWhileALocalKeepsItsDefinition) {
  FSymbolsFixture F;
  F.Settings.GlobalNamespaces = FString(TEXT("THISFILE=__FILE__||"));
  // Defined while the file name is still the fixture's "Weapon.uc", which is therefore what the
  // store holds from here on.
  F.Parse.AddNamespace(TEXT("DEFINEDIN"), TEXT("__FILE__"), F.Parse.LocalNamespaces);
  F.Parse.FileName = TEXT("B.uc");
  EXPECT_EQ(S(F.Parse.ReplaceNamespaceBounded(TEXT("THISFILE DEFINEDIN")).Text), "B.uc Weapon.uc") << "second file";
  // The same global entry is used again, which shows that applying it did not write the resolved
  // name back to the store.
  F.Parse.FileName = TEXT("C.uc");
  EXPECT_EQ(S(F.Parse.ReplaceNamespaceBounded(TEXT("THISFILE")).Text), "C.uc") << "third file";
}

// In "x = N12 + N3;" the entry N1 comes first and turns "N12" into "v12", so N12 itself never
// applies. N3 then inserts "N22", which the later entry N22 turns into "v22". Last, the local v1
// changes "v12" to "one2", giving "x = one2 + v22;".
TEST(Namespaces, LargeStoreGivesWhatEveryEntryInTurnGives) {
  // Names that overlap and values that hold later names, so the skipping of
  // entries that cannot apply must not change what the walk does.
  FSymbolsFixture F;
  for (INT I = 0; I < 5000; ++I) {
    // Every third entry inserts the name of a later entry, as 0 gives "N1" and 3 gives "N22". The
    // number I * 7 + 1 is then never a multiple of 3, so the chain ends at the next step with a
    // "v" value.
    const FString Value = I % 3 ? FString::Printf(TEXT("v%i"), I) : FString::Printf(TEXT("N%i"), I * 7 + 1);
    AddNamespaceGlobal(FString::Printf(TEXT("N%i"), I), Value, F.Settings.GlobalNamespaces);
  }
  // A local whose name occurs inside many global values, so the second store has work to do on
  // text the first one inserted.
  F.Parse.AddNamespace(TEXT("v1"), TEXT("one"), F.Parse.LocalNamespaces);
  const char* const Lines[] = {"N0 N5 N77 N4999;", "x = N12 + N3;", "nothing", "N", "v1 N1", ""};
  for (const char* Line : Lines) {
    // The reference result is the plain walk: each entry of the globals and then of the locals,
    // replaced in turn with nothing skipped. Inserting E.Value directly is equivalent only because
    // no value here holds a built-in macro.
    FString Expected = U(Line);
    for (const FSymbolStore* Store : {&F.Settings.GlobalNamespaces, &F.Parse.LocalNamespaces})
      for (const FSymbolStore::FEntry& E : Store->Entries()) Expected = FStrReplace(Expected, E.Name, E.Value);
    EXPECT_EQ(S(F.Parse.ReplaceNamespaceBounded(U(Line)).Text), S(Expected)) << Line;
  }
}

TEST(Namespaces, LongNamesAndRunawayGrowth) {
  FSymbolsFixture F;
  // A long, repetitive name is found wherever it stands, also after a near miss.
  const std::u16string Long(100, u'a');
  // At 100 characters the name is over the 64 at which FNameSearch builds its border table, so
  // this runs the linear search rather than the plain one.
  F.Parse.LocalNamespaces = FString(Long + u"=X||");
  // The near miss is 99 matching characters followed by "b", where the search must fall back to no
  // match at all. The full names that follow are found one after the other, the last ending
  // exactly at the end of the text.
  FString Line(std::u16string(99, u'a') + u"b" + Long + u"c" + Long);
  const SReplacedText Found = F.Parse.ReplaceNamespaceBounded(Line);
  EXPECT_TRUE(Found.Text.Exact(std::u16string(99, u'a') + u"bXcX"));
  EXPECT_EQ(Found.Stop, NS_None);

  // A value that holds its own name twice doubles a line with every entry:
  // the replacement stops at its bound instead of filling the memory.
  std::u16string Doubling;
  // Names run down from "N_" ('A' + 30 is '_') to "NB", and each value holds the name of the next
  // entry twice. The order matters: counting up would put each inserted name behind the walk, and
  // the line would double only once.
  for (int K = 30; K > 0; --K)
    Doubling += u"N" + std::u16string(1, u'A' + K) + u"=N" + std::u16string(1, u'A' + K - 1) + u"N" +
                std::u16string(1, u'A' + K - 1) + u"||";
  F.Parse.LocalNamespaces = FString(Doubling);
  // Unbounded, the two characters would grow to 2^31 after 30 doublings. Only the stop reason is
  // checked, not the text, which keeps the form it had before the step that passed the limit.
  EXPECT_EQ(F.Parse.ReplaceNamespaceBounded(FString(TEXT("N_"))).Stop, NS_Growth);
}
