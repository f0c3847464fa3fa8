// The usage text: it names every option, key, directive and macro there is.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "engine/directive_table.h"
#include "symbols/macro_table.h"

namespace {

// Whether Word stands in the text as a word of its own: not inside a longer
// name (so "-make" is not found in "-makeini").
bool HasWord(const std::string& Text, const std::string& Word) {
  for (size_t At = Text.find(Word); At != std::string::npos; At = Text.find(Word, At + 1)) {
    const size_t End = At + Word.size();
    auto IsNameChar = [](char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; };
    if ((At == 0 || !IsNameChar(Text[At - 1])) && (End >= Text.size() || !IsNameChar(Text[End]))) return true;
  }
  return false;
}

TEST(UsageText, NamesEverythingTheProgramKnows) {
  coretest::FRunEnv E;
  UParse::PrintUsage(*GWarn);
  std::string Text;
  for (const std::string& Line : E.Lines()) {
    // Every line stands on its own on a terminal.
    EXPECT_EQ(Line.find_first_of("\r\n\t"), std::string::npos) << Line;
    Text += Line + "\n";
  }
  struct FCase {
    const char* name;
    std::vector<std::string> Words;
  };
  std::vector<std::string> Keys;
  for (const FString& Key : UParse::ProjectKeys()) Keys.push_back(Key.ToUtf8() + "=");
  std::vector<std::string> Directives;
  for (size_t R = 0; R < GDirectiveCount; ++R) {
    const std::string Trigger = FString(GDirectiveTable[R].Trigger).ToUtf8();
    if (!Trigger.empty() && Trigger[0] == '`') Directives.push_back(Trigger);
  }
  std::vector<std::string> Macros = {"__NUMERATE_CPP__"};
  for (EMacro M : GLineMacroOrder) Macros.push_back(FString(MacroRow(M).Name).ToUtf8());
  const std::vector<FCase> Cases = {
      {"commandlets and words", {"vellicor.parse", "vellicor.map", "--version", "-help", "--help", "-h", "log="}},
      {"options",
       {"-debug", "-clean", "-printglobals", "-make", "makeini=", "-deletelog", "-force", "-bIsPackage",
        "-normalizeeol", "-forcemake", "-strict", "-bIniVersion"}},
      {"project keys", Keys},
      {"sections", {"[project]", "[globals]", "[namespace]", "[functions]"}},
      {"directives", Directives},
      {"directives without a table row of their own", {"`process", "`else if(", "`remove.end", "`undefine("}},
      {"built-in macros", Macros},
      {"the line map", {"vellicor.linemap", ".linemap"}},
  };
  for (const FCase& c : Cases)
    for (const std::string& Word : c.Words)
      EXPECT_TRUE(Text.find(Word) != std::string::npos && (Word.back() == '=' || Word.back() == '(' ||
                                                          Word.back() == ']' || HasWord(Text, Word)))
          << c.name << ": " << Word;
  // What the guide says of conditions, and nothing it contradicts.
  EXPECT_NE(Text.find("blanks do not matter"), std::string::npos);
  EXPECT_EQ(Text.find("no blanks around"), std::string::npos);
}

TEST(UsageText, RunWithoutProjectPrintsOnlyTheUsage) {
  coretest::FRunEnv E;
  EXPECT_EQ(E.Parse.Main(TEXT("-debug val=1")), 0);
  coretest::FRunEnv Reference;
  UParse::PrintUsage(*GWarn);
  EXPECT_EQ(E.Lines(), Reference.Lines());
  // Words that name no project: a build script must not go on to the compiler.
  EXPECT_EQ(E.Parse.ExitStatus(), 2);
}

}  // namespace
