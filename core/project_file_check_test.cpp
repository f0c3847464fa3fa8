// The project file's unknown names: each warning with its exact place and
// text, as data and as printed, and no warning for what the reader knows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "platform/path_style.h"

namespace {

using coretest::FRunEnv;
using coretest::Utf8;

// One expected warning: line and text (the path is the case's).
struct FWant {
  // Counted over the whole file from 1, with comments and empty lines included and LF, CR and CRLF
  // each ending one line. In the mixed-ending case the empty line is 3, so clen stands at 4 and
  // [extra] at 7.
  INT Line;
  // The message alone; the loop below puts the path, the line and the word Warning in front of it
  // for the printed form.
  const char* Text;
};

struct FCase {
  const char* name;
  // The expected path is derived from this text, not from File, because warnings show the path as
  // the user typed it.
  const char* Param;  // "project=" as typed
  std::string Ini;
  std::vector<FWant> Want;
  // Set where Param is typed with a backslash: the file is stored under the slash form, and the
  // read has to find it there. Null means that Param names the stored file too.
  const char* File = nullptr;  // where the file lies, when not at Param
};

// The path as the system shows it: "/" here, "\" on Windows.
std::string Shown(const char* Param) {
  std::string Out = Param;
  // Separators are swapped one for one and not merged, so "Mods//Game.upc" keeps both of its
  // separators in the expected text.
  for (char& C : Out)
    if (C == '/' || C == '\\') C = static_cast<char>(appPathSeparator());
  return Out;
}

TEST(ProjectFileCheck, EachUnknownNameAtItsLine) {
  // Warnings are listed in file order, since they are compared by index. An empty list demands
  // silence, and each Ini has a path so that the read can succeed.
  const std::vector<FCase> Cases = {
      {"misspelled keys",
       "game.upc",
       "[project]\r\npath=P\r\nclen=true\r\nouput=Classes\r\n",
       {{3, "unknown key clen in [project]"}, {4, "unknown key ouput in [project]"}}},
      {"every known key, in any letter case, is quiet",
       "game.upc",
       "[Project]\r\nPATH=P\r\nbisPackage=0\r\nDebug=0\r\nclean=0\r\nprintglobals=0\r\nmake=0\r\nbIniVersion=0\r\n"
       "bdeletelog=0\r\nbForce=0\r\nnative_offset=0\r\nprintnamespace=0\r\nprintfunctions=0\r\ndateformat=Y\r\n"
       "make_ini=none\r\noutput=classes\r\ninput=classes/preprocessor\r\nbClearOutput=0\r\nNormalizeEOL=0\r\n"
       "STRICT=0\r\n[GLOBALS]\r\nA=1\r\n[Namespace]\r\nN=1\r\n[functions]\r\nf(a)=a\r\n",
       {}},
      {"a boolean that reads as false without saying so",
       "game.upc",
       "[project]\r\npath=P\r\nclean=yes\r\nbDeleteLog=on\r\ndebug=TRUE\r\nmake=False\r\nstrict=0\r\nbForce=1\r\n"
       "bIsPackage=\r\nnative_offset=on\r\ninput=yes\r\n",
       {{3, "clean=yes is read as false: write true or false"},
        {4, "bDeleteLog=on is read as false: write true or false"},
        {9, "bIsPackage= is read as false: write true or false"}}},
      {"unknown section at its header; its keys are not looked at",
       "game.upc",
       "[project]\r\npath=P\r\n[optoins]\r\nclen=true\r\n[Global]\r\nA=1\r\n",
       {{3, "unknown section [optoins]"}, {5, "unknown section [Global]"}}},
      {"keys of other sections are theirs to define",
       "game.upc",
       "[globals]\r\nclen=true\r\n[namespace]\r\nouput=x\r\n[project]\r\npath=P\r\n",
       {}},
      {"a key with blanks is not the key the reader reads",
       "game.upc",
       "[project]\r\npath=P\r\ndebug =true\r\n",
       {{3, "unknown key debug  in [project]"}}},
      {"a bare word in [project]",
       "game.upc",
       "[project]\r\npath=P\r\nverbose\r\nclean\r\n",
       {{3, "unknown key verbose in [project]"}}},
      {"comments are quiet, and count as lines",
       "game.upc",
       ";[oldsection]\r\n[project]\r\n; clen=true\r\n  # ouput=x\r\npath=P\r\nmak=true\r\n",
       {{6, "unknown key mak in [project]"}}},
      {"LF, CR and empty lines counted as an editor does",
       "game.upc",
       "[project]\npath=P\n\nclen=1\rouput=x\r\n\r\n[extra]\n",
       {{4, "unknown key clen in [project]"}, {5, "unknown key ouput in [project]"}, {7, "unknown section [extra]"}}},
      {"a repeated [project] is one section, lines of the whole file",
       "game.upc",
       "[project]\r\npath=P\r\n[globals]\r\nA=1\r\n[PROJECT]\r\nclen=1\r\n",
       {{6, "unknown key clen in [project]"}}},
      {"the path as typed, with the system's separators",
       "Mods//Game.upc",
       "[project]\r\npath=P\r\nclen=1\r\n",
       {{3, "unknown key clen in [project]"}}},
      {"an empty section name",
       "game.upc",
       "[project]\r\npath=P\r\n[]\r\n",
       {{3, "unknown section []"}}},
      {"a path typed with backslashes is checked as well",
       "Mods\\Game.upc",
       "[project]\r\npath=P\r\nclen=1\r\n[optoins]\r\n",
       {{3, "unknown key clen in [project]"}, {4, "unknown section [optoins]"}},
       "Mods/Game.upc"},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    // Switched on before the read, because the comparison goes through the kept records and not
    // only through the printed lines.
    E.Parse.Diagnostics.bKeepRecords = true;
    E.AddFiles({{c.File ? c.File : c.Param, c.Ini}});
    E.Parse.Settings.ProjectParam = FString::FromUtf8(c.Param);
    // Unknown names do not stop the read: CheckProjectFile returns nothing, so the result stays 1
    // however many warnings it gives.
    EXPECT_EQ(E.Parse.ReadProjectFile(), 1) << c.name;
    const FString Path = FString::FromUtf8(Shown(c.Param));
    std::vector<std::string> Printed;
    const TArray<SDiagnostic>& Got = E.Parse.Diagnostics.Records();
    // Must hold before the loop, which indexes Got by the positions of Want.
    ASSERT_EQ(Got.size(), c.Want.size()) << c.name;
    for (size_t I = 0; I < c.Want.size(); ++I) {
      const SDiagnostic Want = {Path, c.Want[I].Line, EDiagnosticSeverity::Warning, FString::FromUtf8(c.Want[I].Text)};
      EXPECT_TRUE(Got[I] == Want) << c.name << ": " << Utf8(FormatDiagnostic(Got[I]));
      // Builds the printed line by hand, for example "game.upc(3) : Warning, unknown key clen in
      // [project]", so that the format is checked apart from FormatDiagnostic.
      Printed.push_back(Shown(c.Param) + "(" + std::to_string(c.Want[I].Line) + ") : Warning, " + c.Want[I].Text);
    }
    // Printed right after the project is named, before its settings.
    std::vector<std::string> Lines = E.Lines();
    // The two extra lines are the project definition before the warnings and the project directory
    // after them. Two warnings thus need four lines, and the iterators below stay within the log.
    ASSERT_GE(Lines.size(), Printed.size() + 2) << c.name;
    EXPECT_EQ(std::vector<std::string>(Lines.begin() + 1, Lines.begin() + 1 + Printed.size()), Printed) << c.name;
    // The directory line follows directly on the last warning, which shows that the names are
    // checked before the path is read.
    EXPECT_EQ(Lines[Printed.size() + 1], " Using project directory: P") << c.name;
    // Warnings alone leave the exit status at 0.
    EXPECT_EQ(E.Parse.ExitStatus(), 0) << c.name;
  }
}

TEST(ProjectFileCheck, WarningsComeBeforeARefusedProject) {
  FRunEnv E;
  E.AddFiles({{"game.upc", "[project]\r\npth=P\r\n"}});
  EXPECT_EQ(E.Parse.Main(TEXT("project=game.upc")), 0);
  EXPECT_EQ(E.Lines(), (std::vector<std::string>{" Using project definition: game.upc",
                                                 "game.upc(2) : Warning, unknown key pth in [project]",
                                                 " Project directory not specified!",
                                                 "game.upc(1) : Error, no path= in [project]"}));
  // Main returns 0 for the refused project, while the exit status turns to 1 through the error.
  EXPECT_EQ(E.Parse.ExitStatus(), 1);
}

}  // namespace
