// Command-line options and globals, with and without a project file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_fixture.h"

namespace {

using coretest::FRunEnv;
using coretest::Utf8;

// One parameter text and the settings it must leave behind. Flags is compared as a whole, so its
// order must stay that of the vector built in the test; a new flag has to be added to both and to
// each case.
struct FOptionCase {
  const char* name;
  const char* Parms;
  std::vector<INT> Flags;  // bDebug, bClean, bPrintGlobals, bMake, bDeleteLog, bForce
  const char* MakeIni;
  const char* Globals;  // the global store afterwards
};

// Calls ScanOptions directly, without Main, so the projects named here need not exist.
TEST(Options, ScanOfADirectoryRun) {
  // Options are searched as substrings: "-forcemake" holds "-force" and sets bForce, but does not
  // hold "-make", so bMake stays 0. A global is divided at its first "=": "a=b=c" gives the name a
  // and the value "b=c".
  const std::vector<FOptionCase> Cases = {
      {"globals in order, bare name is null", "project=MyPack val1=1 val val2=3", {0, 0, 0, 0, 0, 0}, "none",
       "val1=1||val=null||val2=3||"},
      {"every option", "project=P -debug -clean -printglobals -make -deletelog -force", {1, 1, 1, 1, 1, 1}, "none",
       "-force=null||"},
      {"forcemake also forces and is a global", "project=P -forcemake", {0, 0, 0, 0, 0, 1}, "none",
       "-forcemake=null||"},
      {"normalizeeol is a global too", "project=P -normalizeeol", {0, 0, 0, 0, 0, 0}, "none", "-normalizeeol=null||"},
      {"makeini names the compiler configuration", "project=P makeini=make.ini", {0, 0, 0, 0, 0, 0}, "make.ini", ""},
      {"option search ignores case, the global test does not", "project=P -DEBUG", {1, 0, 0, 0, 0, 0}, "none",
       "-DEBUG=null||"},
      {"a word holding an option text is no global", "project=P x-debug=1", {1, 0, 0, 0, 0, 0}, "none", ""},
      {"-bIniVersion sets nothing", "project=P -bIniVersion", {0, 0, 0, 0, 0, 0}, "none", ""},
      {"doubled blanks and a value holding =", "project=P  a=b=c  z", {0, 0, 0, 0, 0, 0}, "none", "a=b=c||z=null||"},
      {"the first definition wins", "project=P v=1 v=2", {0, 0, 0, 0, 0, 0}, "none", "v=1||"},
  };
  for (const FOptionCase& c : Cases) {
    FRunEnv E;
    UParse& P = E.Parse;
    P.ScanOptions(FString::FromUtf8(c.Parms));
    EXPECT_EQ((std::vector<INT>{P.Settings.bDebug, P.Settings.bClean, P.Settings.bPrintGlobals, P.Settings.bMake, P.Settings.bDeleteLog, P.Settings.bForce}), c.Flags)
        << c.name;
    EXPECT_EQ(Utf8(P.Settings.MakeIni), c.MakeIni) << c.name;
    // The store's text puts "||" after each definition, in the order they were added; a second v
    // adds nothing.
    EXPECT_EQ(Utf8(P.Settings.GlobalVariables.Text()), c.Globals) << c.name;
    // Scanning prints nothing, not even for "-printglobals", which only sets its flag here.
    EXPECT_TRUE(E.Lines().empty()) << c.name;
  }
}

// Covers both forms of a global, name=value and the bare name, since both must record the command
// line as their place.
TEST(Options, GlobalsOfTheCommandLineAreDefinedThere) {
  FRunEnv E;
  E.Parse.ScanOptions(TEXT("project=P A=1 B"));
  for (const char16_t* Name : {u"A", u"B"}) {
    const std::optional<SDefinitionPlace> Place = E.Parse.Settings.DefinitionPlace(ESymbolKind::Variable, Name);
    // Place is dereferenced next, so a missing definition has to end the test here.
    ASSERT_TRUE(Place.has_value());
    EXPECT_EQ(Place->In, EDefinedIn::CommandLine);
  }
}

TEST(Options, ProjectFileRunReadsOnlyNormalizeEolAndForceMake) {
  struct FCase {
    const char* name;
    const char* Parms;
    INT bNormalizeEOL, bMake;
  };
  const std::vector<FCase> Cases = {
      {"option words and globals change nothing", "project=game.upc -debug -clean -force val1=1 makeini=x.ini", 0, 0},
      {"normalizeeol and forcemake still count", "project=game.upc -normalizeeol -forcemake", 1, 1},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    // Goes through Main, unlike the scan above, so a project file must exist; it sets only a path
    // and leaves the options alone.
    E.AddFiles({{"game.upc", "[project]\r\npath=P\r\n"}});
    E.Parse.Main(FString::FromUtf8(c.Parms));
    const UParse& P = E.Parse;
    // The flags are 0 or 1, so a sum of 0 means that none is set. In the second case this also
    // shows that "-forcemake" does not set bForce here.
    EXPECT_EQ(P.Settings.bDebug + P.Settings.bClean + P.Settings.bForce, 0) << c.name;
    EXPECT_TRUE(P.Settings.GlobalVariables.IsEmpty()) << c.name;
    EXPECT_EQ(Utf8(P.Settings.MakeIni), "none") << c.name;
    EXPECT_EQ(P.Settings.bNormalizeEOL, c.bNormalizeEOL) << c.name;
    // With a project file "-forcemake" sets bMake, whereas in ScanOptions the same word sets
    // bForce.
    EXPECT_EQ(P.Settings.bMake, c.bMake) << c.name;
  }
}

}  // namespace
