// The usage text: its length, its empty lines and a sample of exact lines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/run_fixture.h"

namespace {

TEST(UsageText, LinesAsPrinted) {
  coretest::FRunEnv E;
  UParse::PrintUsage(*GWarn);
  const std::vector<std::string> Lines = E.Lines();
  ASSERT_EQ(Lines.size(), 92u);

  const std::set<size_t> EmptyLines = {3, 17, 19, 21, 50, 52, 56, 58, 64, 66, 75, 78, 80, 89};
  for (size_t I = 1; I <= Lines.size(); ++I)
    EXPECT_EQ(Lines[I - 1].empty(), EmptyLines.count(I) == 1) << "line " << I << ": " << Lines[I - 1];

  struct FCase {
    const char* name;
    size_t Number;
    const char* Text;
  };
  const std::vector<FCase> Cases = {
      {"first", 1, "Usage:"},
      {"command line", 2, "    ucc vellicor.parse project=[<project_dir>/<project_file>] [-option...] [-globals...]"},
      {"line ends named, not printed", 11,
       "    -normalizeeol - turns bare \\r and bare \\n line ends into \\r\\n before processing (also with a project "
       "file)"},
      {"tabs", 22, "`process\t\t\t\t- should be in the first line of .uc file. Tells preprocessor to parse file"},
      {"write with its question mark", 43,
       "`write(name1==name2?option1:option2)\t- if the statement is true (name1 equals name2, as text ignoring "
       "letter case) writes option1, otherwise option2"},
      {"error with true leaves the file unsaved", 32,
       "`error(name1,true)\t\t\t- prints an error message and stops processing the current file, which is not saved"},
      {"error alone stops the run", 33,
       "`error(name1)\t\t\t\t- prints an error message and stops the whole run (this file and the ones after it are "
       "not saved)"},
      {"import without tabs", 48,
       "`import(directory,extension,type,group,lodset,flags,package) - can be used to import textures/sounds from "
       "chosen directory"},
      {"macros heading", 57, "Vellicor macros:"},
      {"padded key", 67, "[project]                 - project settings"},
      {"last", 92, "global_value2=test2"},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Lines[c.Number - 1], c.Text) << c.name;

  // A raw line-end character would break the line on a terminal; the known
  // misspellings must not come back.
  const char* const Misspelt[] = {"conaining", "fuhrer", "embade", "concidered", "contatin", "statemente",
                                  "trenary", "informations", "then variable", "  macros"};
  for (size_t I = 1; I <= Lines.size(); ++I) {
    EXPECT_EQ(Lines[I - 1].find_first_of("\r\n"), std::string::npos) << "line " << I << ": " << Lines[I - 1];
    for (const char* Word : Misspelt)
      EXPECT_EQ(Lines[I - 1].find(Word), std::string::npos) << "line " << I << " holds \"" << Word << "\"";
  }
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
