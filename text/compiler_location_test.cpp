/*
 * Checks the search for locations in compiler output and the matching of their paths against the
 * output folder. The first test covers FindLocations, the second the folder names made from the
 * project and output settings, and the third the comparison of a path with such names. Each runs a
 * table of cases and prints the case's name on failure.
 */
#include "text/compiler_location.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The locations of a line as "path|line" words, longest first.
std::string Shown(std::string_view Line) {
  std::string Out;
  for (const FCompilerLocation& L : FindLocations(Line)) {
    // The third field shows up to two characters behind the location, which proves where Length
    // ends. For "A.uc(5)" Length equals the line's size, substr gives an empty string, and the
    // word is "A.uc|5|".
    Out += std::string(Line.substr(0, L.PathLength)) + "|" + std::to_string(L.Line) + "|" +
           std::string(Line.substr(L.Length, 2)) + " ";
  }
  return Out;
}

TEST(CompilerLocation, EveryStartThatEndsInAClassFileLine) {
  struct FCase {
    const char* name;
    const char* Line;
    const char* Locations;
  };
  // Where a line holds two locations, both paths start at the beginning of the line, so the longer
  // one contains the shorter one and the text between.
  const FCase Cases[] = {
      {"Windows path", "..\\MyMod\\Classes\\Foo.uc(64) : Error, Bad", "..\\MyMod\\Classes\\Foo.uc|64| : "},
      {"letter case of the extension", "Foo.UC(3) : Warning, x", "Foo.UC|3| : "},
      {"path with blanks", "C:\\My Games\\UT\\M\\Classes\\A.uc(1) : Error, y", "C:\\My Games\\UT\\M\\Classes\\A.uc|1| : "},
      {"a second location in the text, longest first", "A.uc(2) : Error, see B.uc(7)",
       "A.uc(2) : Error, see B.uc|7| A.uc|2| : "},
      {"no digits", "A.uc() : Error", ""},
      {"no closing parenthesis", "A.uc(12 : Error", ""},
      {"other extension", "A.uci(12) : Error", ""},
      {"not at a class file", "Compile aborted due to errors.", ""},
      {"a number beyond a line number", "A.uc(99999999999) : Error", ""},
      {"just the location", "A.uc(5)", "A.uc|5| "},
      {"empty", "", ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Shown(c.Line), c.Locations) << c.name;
}

TEST(CompilerLocation, OutputFolderNamesInnermostFirst) {
  struct FCase {
    const char* name;
    const TCHAR* Project;
    const TCHAR* Output;
    const char* Names;
  };
  // For the output folder "../Other/classes/" the walk from the right takes classes and Other,
  // then meets ".." and stops, so the project name P is not added. The output folder "/" has no
  // parts and leaves just the project's name.
  const FCase Cases[] = {
      {"package beside System", u"../MyMod/", u"classes/", "classes MyMod "},
      {"deeper output folder", u"P/", u"out/classes/", "classes out P "},
      {"output is the project folder", u"../MyMod/", u"/", "MyMod "},
      {"working folder as project", u"./", u"classes/", "classes "},
      {"project above", u"../", u"classes/", "classes "},
      {"output outside the project", u"P/", u"../Other/classes/", "classes Other "},
      {"dot segments", u"./a/./P/", u"./classes/", "classes P "},
  };
  for (const FCase& c : Cases) {
    std::string Names;
    for (const FString& Name : OutputFolderNames(c.Project, c.Output)) Names += Name.ToUtf8() + " ";
    EXPECT_EQ(Names, c.Names) << c.name;
  }
}

TEST(CompilerLocation, FoldersMatchFromTheRightAsFarAsThePathGoes) {
  // Innermost first, the order in which OutputFolderNames returns them.
  const TArray<FString> Folders = {TEXT("classes"), TEXT("MyMod")};
  struct FCase {
    const char* name;
    const char* Path;
    bool bMatch;
    const char* FileName;
  };
  // "..\MyMod\Inc\Foo.uc" fails at the first comparison, Inc against classes. "CLASSES/Foo.uc" has
  // a single folder, so MyMod is never compared.
  const FCase Cases[] = {
      {"relative to System, Windows", "..\\MyMod\\Classes\\Foo.uc", true, "Foo.uc"},
      {"relative to System, Linux", "../MyMod/classes/Foo.uc", true, "Foo.uc"},
      {"absolute, longer than the names", "C:\\UT\\MyMod\\Classes\\Foo.uc", true, "Foo.uc"},
      {"file name alone", "Foo.uc", true, "Foo.uc"},
      {"output folder alone", "CLASSES/Foo.uc", true, "Foo.uc"},
      {"dot segments do not count", ".\\..\\MyMod\\.\\Classes\\Foo.uc", true, "Foo.uc"},
      {"doubled separators", "..//MyMod//Classes//Foo.uc", true, "Foo.uc"},
      {"same class of another package", "..\\OtherMod\\Classes\\Foo.uc", false, "Foo.uc"},
      {"another folder of the package", "..\\MyMod\\Inc\\Foo.uc", false, "Foo.uc"},
  };
  for (const FCase& c : Cases) {
    FString FileName;
    EXPECT_EQ(PathInFolders(c.Path, Folders, FileName), c.bMatch) << c.name;
    // The file name is expected for the paths that do not match as well.
    EXPECT_EQ(FileName.ToUtf8(), c.FileName) << c.name;
  }
}

}  // namespace
