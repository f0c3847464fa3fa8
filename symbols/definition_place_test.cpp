// Where names were defined: the files' own functions, the question a
// file's scope and the run's settings answer, and how a trace names a place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "symbols/function_declaration.h"
#include "symbols/symbols_fixture.h"

using namespace symtest;

namespace {

// A function of a file, as a definition in a source gives it.
SFunction LocalFunction(const std::string& Key, const std::string& Body, const SDefinitionPlace& Place) {
  // Builds the record through the real declaration parser, so tests can write "SQR(x)" and a body.
  // A refused declaration is reported with its key, but the record is returned all the same.
  SFunction F;
  EXPECT_EQ(ParseFunctionDeclaration(U(Key), U(Body), F).Result, EFunctionDeclaration::Accepted) << Key;
  // The parser is given no place, so it is filled in here, before the record goes to
  // AddLocalFunction.
  F.Place = Place;
  return F;
}

// A place as "<kind>:<file>:<line>", or "none".
std::string Shown(const std::optional<SDefinitionPlace>& Place) {
  if (!Place) return "none";
  const char* Kind = Place->In == EDefinedIn::SourceFile    ? "source"
                     : Place->In == EDefinedIn::ProjectFile ? "project"
                     : Place->In == EDefinedIn::CommandLine ? "command"
                                                            : "nowhere";
  return std::string(Kind) + ":" + S(Place->File) + ":" + std::to_string(Place->Line);
}

}  // namespace

// The name alone decides whether a function is already defined: "max(a)" is refused although the
// project's max takes two parameters, and "SQR(y)" leaves the first body, "x*x", in force.
TEST(LocalFunctions, AddedAfterTheProjectsOnceEachWithinTheRoom) {
  FSymbolsFixture F;
  F.AddFunction("max", "a>b?a:b", {"a", "b"});
  const SDefinitionPlace Here = SDefinitionPlace::InSource(U("classes/preprocessor/A.uc"), 4);
  EXPECT_EQ(F.Parse.AddLocalFunction(LocalFunction("SQR(x)", "x*x", Here)), ELocalFunction::Added);
  EXPECT_EQ(F.Parse.AddLocalFunction(LocalFunction("SQR(y)", "y", Here)), ELocalFunction::AlreadyDefined);
  EXPECT_EQ(F.Parse.AddLocalFunction(LocalFunction("max(a)", "a", Here)), ELocalFunction::AlreadyDefined);
  // Stops the test on null, as the next line reads through the pointer.
  ASSERT_NE(F.Parse.FindFunctionNamed(u"SQR"), nullptr);
  EXPECT_EQ(S(F.Parse.FindFunctionNamed(u"SQR")->Value), "x*x");
  // Comparing addresses shows that the project's own record is returned, not a copy.
  EXPECT_EQ(F.Parse.FindFunctionNamed(u"max"), &F.Settings.Functions[0]);
  EXPECT_EQ(F.Parse.FindFunctionNamed(u""), nullptr);
  EXPECT_FALSE(F.Parse.RemoveLocalFunction(u"max"));
  // This removal also empties the table for the loop below; with SQR still in it, the last of the
  // MaxLocalFunctions additions would be refused.
  EXPECT_TRUE(F.Parse.RemoveLocalFunction(u"SQR"));
  EXPECT_EQ(F.Parse.FindFunctionNamed(u"SQR"), nullptr);
  for (INT I = 0; I < MaxLocalFunctions; ++I)
    EXPECT_EQ(F.Parse.AddLocalFunction(LocalFunction("F" + std::to_string(I) + "()", "", Here)), ELocalFunction::Added);
  // One more than the table holds; the name is new, so the refusal is due to the room alone.
  EXPECT_EQ(F.Parse.AddLocalFunction(LocalFunction("G()", "", Here)), ELocalFunction::TableFull);
  // A new file starts without them.
  F.Parse.ResetFileState(0, 0);
  EXPECT_TRUE(F.Parse.LocalFunctions.empty());
}

// Fills the run's and the file's stores with definitions at different places, so that the place
// returned shows which store answered.
TEST(DefinitionPlace, TheRunsSymbolsFirstThenTheFiles) {
  FSymbolsFixture F;
  const SDefinitionPlace Upc3 = SDefinitionPlace::InProjectFile(U("../Mod/Mod.upc"), 3);
  AddLocalVar(U("G"), U("1"), F.Settings.GlobalVariables, Upc3);
  AddLocalVar(U("CMD"), U("null"), F.Settings.GlobalVariables, SDefinitionPlace::OnCommandLine());
  AddNamespaceGlobal(U("NS"), U("v"), F.Settings.GlobalNamespaces, SDefinitionPlace::InProjectFile(U("../Mod/Mod.upc"), 9));
  F.AddFunction("max", "a>b?a:b", {"a", "b"});
  // AddFunction takes no place, so it is set on the record afterwards; max is the first function
  // of a new fixture and therefore stands at index 0.
  F.Settings.Functions[0].Place = SDefinitionPlace::InProjectFile(U("../Mod/Mod.upc"), 12);
  const SDefinitionPlace Src = SDefinitionPlace::InSource(U("classes/preprocessor/A.uc"), 5);
  const SDefinitionPlace Inc = SDefinitionPlace::InSource(U("inc/Shared.uci"), 2);
  AddLocalVar(U("L"), U("1"), F.Parse.LocalVariables, Src);
  AddLocalVar(U("G"), U("2"), F.Parse.LocalVariables, Src);
  F.Parse.AddNamespace(U("LNS"), U("x"), F.Parse.LocalNamespaces, Inc);
  F.Parse.AddLocalFunction(LocalFunction("SQR(x)", "x*x", Inc));
  struct {
    const char* name;
    ESymbolKind Kind;
    const char* Name;
    const char* Place;
  } Cases[] = {
      {"a global of the project file", ESymbolKind::Variable, "CMD", "command::0"},
      {"a global shadows a local of its name", ESymbolKind::Variable, "G", "project:../Mod/Mod.upc:3"},
      {"a local variable", ESymbolKind::Variable, "L", "source:classes/preprocessor/A.uc:5"},
      {"a global namespace", ESymbolKind::Namespace, "NS", "project:../Mod/Mod.upc:9"},
      {"a local namespace, in an embedded file", ESymbolKind::Namespace, "LNS", "source:inc/Shared.uci:2"},
      {"a project function", ESymbolKind::Function, "max", "project:../Mod/Mod.upc:12"},
      {"a local function", ESymbolKind::Function, "SQR", "source:inc/Shared.uci:2"},
      {"a name of another kind", ESymbolKind::Function, "L", "none"},
      {"an unknown name", ESymbolKind::Variable, "Z", "none"},
  };
  for (const auto& c : Cases) EXPECT_EQ(Shown(F.Parse.DefinitionPlace(c.Kind, U(c.Name).Raw())), c.Place) << c.name;
  // The run's settings know only the run's symbols.
  EXPECT_EQ(Shown(F.Settings.DefinitionPlace(ESymbolKind::Variable, u"L")), "none");
  // The same answer as through the file's scope, which passes the question to the settings first.
  EXPECT_EQ(Shown(F.Settings.DefinitionPlace(ESymbolKind::Function, u"max")), "project:../Mod/Mod.upc:12");
  // Any kind: a variable, then a function, then a namespace.
  const std::optional<SSymbolDefinition> Sqr = F.Parse.FindDefinition(u"SQR");
  // The value is read on the next line, so the test must end here if nothing was found.
  ASSERT_TRUE(Sqr.has_value());
  EXPECT_EQ(Sqr->Kind, ESymbolKind::Function);
  // NS is neither a variable nor a function, so the search gets as far as its last kind.
  EXPECT_EQ(F.Parse.FindDefinition(u"NS")->Kind, ESymbolKind::Namespace);
  EXPECT_EQ(F.Parse.FindDefinition(u"G")->Kind, ESymbolKind::Variable);
  EXPECT_FALSE(F.Parse.FindDefinition(u"Z").has_value());
}

// The rows with a backslash show that separators change along the whole path, the project folder
// included.
TEST(DefinitionPlace, HowATraceNamesAPlace) {
  struct {
    const char* name;
    SDefinitionPlace Place;
    char16_t Separator;
    const char* Shown;
  } Cases[] = {
      {"a source, from the project folder", SDefinitionPlace::InSource(U("classes/preprocessor/A.uc"), 5), u'/',
       "../Mod/classes/preprocessor/A.uc(5)"},
      {"with the separator of the system", SDefinitionPlace::InSource(U("inc/B.uci"), 1), u'\\', "..\\Mod\\inc\\B.uci(1)"},
      {"the project file as given", SDefinitionPlace::InProjectFile(U("../Mod/Mod.upc"), 7), u'\\', "..\\Mod\\Mod.upc(7)"},
      {"the command line", SDefinitionPlace::OnCommandLine(), u'/', "command line"},
      {"nothing recorded", SDefinitionPlace(), u'/', "unknown"},
  };
  // All rows share the project path "../Mod/". The project file already carries it in its own name
  // and must not get it twice.
  for (const auto& c : Cases) EXPECT_EQ(S(DescribePlace(c.Place, U("../Mod/"), c.Separator)), c.Shown) << c.name;
}
