// The configuration the compiler reads, and the warning for a package that
// its EditPackages lines leave out: at the section's header, and only when
// the section is there.
#include "core/edit_packages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"

namespace {

FString F(const char* Text) { return FString::FromUtf8(Text); }

// ASCII text as a UTF-16 LE file with its mark.
std::string Utf16(const char* Text) {
  std::string Bytes = "\xFF\xFE";
  // The braces build a two-character string that keeps the zero byte, so 'A' adds the bytes 41 00.
  // This holds for ASCII alone: a longer UTF-8 character would have each of its bytes widened
  // separately.
  for (; *Text; ++Text) Bytes += std::string{*Text, '\0'};
  return Bytes;
}

TEST(EditPackages, TheConfigurationIsTheOneGivenElseTheFirstGameIniThere) {
  struct FCase {
    const char* name;
    std::vector<const char*> Present;  // files of the System folder
    const char* MakeIni;               // as the run hands it; "" for none
    const char* Want;
  };
  // In the first row the given path names no file, yet it is returned without a look at the disk
  // and without falling back to Unreal.ini. The last row shows that other .ini files in the folder
  // are not considered.
  const std::vector<FCase> Cases = {
      {"the one given, even when missing", {"Sys/Unreal.ini"}, "../MyMod/make.ini", "../MyMod/make.ini"},
      {"Unreal.ini first", {"Sys/Unreal.ini", "Sys/UnrealTournament.ini"}, "", "Sys/Unreal.ini"},
      {"UnrealTournament.ini when it is the only one", {"Sys/UnrealTournament.ini"}, "", "Sys/UnrealTournament.ini"},
      {"none", {"Sys/Default.ini"}, "", ""},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    // The choice only asks whether the file exists, so its content plays no part.
    for (const char* Path : c.Present) Files.AddFile(F(Path), "[Editor.EditorEngine]\r\n");
    EXPECT_EQ(ChooseMakeIni(Files, F("Sys"), F(c.MakeIni)).ToUtf8(), c.Want) << c.name;
  }
}

TEST(EditPackages, AWarningAtTheSectionWhenThePackageIsNotListed) {
  struct FCase {
    const char* name;
    std::string Ini;
    INT WantLine;  // of the warning; 0 for none
  };
  const std::vector<FCase> Cases = {
      {"listed", "[Engine.Engine]\r\nA=1\r\n[Editor.EditorEngine]\r\nEditPackages=Core\r\nEditPackages=MyMod\r\n", 0},
      {"listed in other letter case", "[editor.editorengine]\r\neditpackages=mymod\r\n", 0},
      {"not listed", "[Engine.Engine]\r\nA=1\r\n[Editor.EditorEngine]\r\nEditPackages=Core\r\nEditPackages=Engine\r\n",
       3},
      {"an empty section", "[Editor.EditorEngine]\r\n[Engine.Engine]\r\nEditPackages=MyMod\r\n", 1},
      {"a longer name is another package", "\r\n[Editor.EditorEngine]\r\nEditPackages=MyModX\r\n", 2},
      {"a commented-out line does not count", "[Editor.EditorEngine]\r\n;EditPackages=MyMod\r\n", 1},
      {"another key does not count", "[Editor.EditorEngine]\r\nCutPackages=MyMod\r\nMyMod\r\n", 1},
      {"a key with blanks is not the key the compiler reads", "[Editor.EditorEngine]\r\nEditPackages =MyMod\r\n", 1},
      {"a quoted value and trailing blanks", "[Editor.EditorEngine]\r\nEditPackages=\"MyMod\"  \r\n", 0},
      {"a header written twice is one section, warned at the first",
       "[Editor.EditorEngine]\r\nEditPackages=Core\r\n[Engine.Engine]\r\n[EDITOR.EditorEngine]\r\n"
       "EditPackages=Fire\r\n",
       1},
      {"listed under the second header",
       "[Editor.EditorEngine]\r\n[X]\r\n[Editor.EditorEngine]\r\nEditPackages=MyMod\r\n", 0},
      {"lone line ends count as lines", "[Engine.Engine]\nA=1\r[Editor.EditorEngine]\n", 3},
      {"no such section: the compiler's defaults", "[Engine.Engine]\r\nEditPackages=Core\r\n", 0},
      {"an empty file", "", 0},
      {"a UTF-16 file", Utf16("\r\n[Editor.EditorEngine]\r\nEditPackages=Core\r\n"), 2},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    Files.AddFile(F("System/Unreal.ini"), c.Ini);
    FReport Report;
    // The file was added under the plain path and is asked for through "..", so the two spellings
    // differ and the printed path below shows which one the warning used.
    CheckEditPackages(Files, F("System/../System/Unreal.ini"), F("MyMod"), Report);
    // A row without a warning ends here, as there is no entry to index below.
    if (c.WantLine == 0) {
      EXPECT_TRUE(Report.IsEmpty()) << c.name;
      continue;
    }
    // Exactly one: a section whose header is repeated must not be warned about twice. A failed
    // ASSERT leaves the whole test, so the rows after it do not run.
    ASSERT_EQ(Report.Entries().size(), 1u) << c.name;
    const FReportEntry& Entry = Report.Entries()[0];
    // A report can hold plain log lines as well, so the entry's kind is checked before its
    // Diagnostic is read.
    ASSERT_TRUE(Entry.bDiagnostic) << c.name;
    EXPECT_EQ(Entry.Diagnostic.Line, c.WantLine) << c.name;
    // The path as given, not as the disk normalises it.
    EXPECT_EQ(Entry.Printed().ToUtf8(), "System/../System/Unreal.ini(" + std::to_string(c.WantLine) +
                                            ") : Warning, MyMod is not in EditPackages: ucc make will not compile it")
        << c.name;
  }
}

// Covers the two ways out before any parsing: an empty path returns at once, and a failed read
// returns without a word in the report.
TEST(EditPackages, NoConfigurationNoWord) {
  struct FCase {
    const char* name;
    const char* Path;
  };
  const FCase Cases[] = {
      {"none chosen", ""},
      {"missing", "System/Unreal.ini"},
      {"a folder", "System"},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    // Only the folder exists, so "System" is present but can't be read as a file, while
    // "System/Unreal.ini" is missing altogether.
    Files.AddDirectory(F("System"));
    FReport Report;
    CheckEditPackages(Files, F(c.Path), F("MyMod"), Report);
    EXPECT_TRUE(Report.IsEmpty()) << c.name;
  }
}

}  // namespace
