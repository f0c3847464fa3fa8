// The project file: key types and defaults, refusals, the function table,
// the engine version and output clearing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "fakes/file_manager_memory.h"
#include "platform/path_style.h"
#include "text/display_path.h"

namespace {

using coretest::FRunEnv;
using coretest::Sep;
using coretest::Utf8;

// Reads Ini as the project file "game.upc" (plus any other files given).
INT ReadProject(FRunEnv& E, const std::string& Ini, const std::map<std::string, std::string>& Others = {}) {
  E.AddFiles(Others);
  E.AddFiles({{"game.upc", Ini}});
  // The parameter is set directly, so these tests reach ReadProjectFile without the command line
  // that Main would read. The result is 1 for a project that was read and 0 for one that was
  // refused.
  E.Parse.Settings.ProjectParam = TEXT("game.upc");
  return E.Parse.ReadProjectFile();
}

// Uses debug as the probe for how a boolean is read: "true" in any letter case and "1" switch it
// on, while "yes", "2" and an empty value leave it off.
TEST(ProjectFile, BooleanValues) {
  struct FCase {
    const char* name;
    // Stands in [project] below the path. The case "missing" sets another key here, so that debug
    // keeps its initial value; "first of two" holds two lines, of which the first decides.
    const char* Line;
    INT bOn;
  };
  const std::vector<FCase> Cases = {
      {"true", "debug=true", 1}, {"True", "debug=True", 1}, {"TRUE", "debug=TRUE", 1},
      {"1", "debug=1", 1},       {"yes", "debug=yes", 0},   {"false", "debug=false", 0},
      {"2", "debug=2", 0},       {"empty", "debug=", 0},    {"missing", "clean=true", 0},
      {"first of two", "debug=true\r\ndebug=false", 1},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    // The read succeeds for unclear values as well: "debug=yes" draws a warning, which this test
    // does not look at, and is then read as false.
    ASSERT_EQ(ReadProject(E, std::string("[project]\r\npath=P\r\n") + c.Line + "\r\n"), 1) << c.name;
    EXPECT_EQ(E.Parse.Settings.bDebug, c.bOn) << c.name;
  }
}

struct FKeyCase {
  const char* name;
  std::string Ini;
  // The complete log of the read, compared line by line, so an unexpected warning fails the case
  // too.
  std::vector<std::string> Log;
  // Looks at the parser after the read; the second argument is the case's name, for the failure
  // messages.
  std::function<void(const UParse&, const char*)> Check;
};

TEST(ProjectFile, KeysAndSections) {
  // A missing key and an empty one differ: without "output" the folder is "classes", but "output="
  // replaces that default with an empty text. The package case shows that "../" is put before the
  // path, giving "../MyPack".
  const std::vector<FKeyCase> Cases = {
      {"defaults for missing keys and sections",
       "[project]\r\npath=P\r\n",
       {" Using project definition: game.upc", " Using project directory: P"},
       [](const UParse& P, const char* name) {
         EXPECT_EQ(P.Settings.bProjectFile, 1) << name;
         EXPECT_EQ(Utf8(P.Settings.ProjectPath), "P") << name;
         EXPECT_EQ(Utf8(P.Settings.DateFormat), "m-d-Y, H:i:s") << name;
         EXPECT_EQ(Utf8(P.Settings.MakeIni), "none") << name;
         EXPECT_EQ(Utf8(P.Settings.OutputDir), "classes") << name;
         EXPECT_EQ(Utf8(P.Settings.InputDir), "classes/preprocessor") << name;
         // The flags are 0 or 1, so one sum checks ten of them: it is 0 just when none was
         // switched on.
         EXPECT_EQ(P.Settings.bDebug + P.Settings.bClean + P.Settings.bPrintGlobals + P.Settings.bMake + P.Settings.bIniVersion + P.Settings.bDeleteLog + P.Settings.bForce +
                       P.Settings.bPrintNamespace + P.Settings.bPrintFunctions + P.Settings.bIsPackage,
                   0)
             << name;
         EXPECT_EQ(P.NativeOffset, 0) << name;
         EXPECT_EQ(P.Settings.NumFunctions, 0) << name;
         EXPECT_TRUE(P.Settings.GlobalVariables.IsEmpty() && P.Settings.GlobalNamespaces.IsEmpty()) << name;
       }},
      {"every key read",
       "[project]\r\npath=P\r\ndebug=true\r\nclean=1\r\nprintglobals=true\r\nmake=true\r\nbDeleteLog=true\r\n"
       "bForce=true\r\nnative_offset=-7x\r\nprintnamespace=true\r\nprintfunctions=true\r\ndateformat=Y\r\n"
       "make_ini=m.ini\r\noutput=out\r\ninput=in\r\n",
       {" Using project definition: game.upc", " Using project directory: P"},
       [](const UParse& P, const char* name) {
         // Eight keys are on in the Ini and each adds 1. The engine version and line ending keys
         // are left out here and have tests of their own.
         EXPECT_EQ(P.Settings.bDebug + P.Settings.bClean + P.Settings.bPrintGlobals + P.Settings.bMake + P.Settings.bDeleteLog + P.Settings.bForce + P.Settings.bPrintNamespace +
                       P.Settings.bPrintFunctions,
                   8)
             << name;
         // The value was "-7x": the number is read up to the first character that does not belong
         // to it, and the rest does not make the read fail.
         EXPECT_EQ(P.NativeOffset, -7) << name;
         EXPECT_EQ(Utf8(P.Settings.DateFormat), "Y") << name;
         EXPECT_EQ(Utf8(P.Settings.MakeIni), "m.ini") << name;
         EXPECT_EQ(Utf8(P.Settings.OutputDir), "out") << name;
         EXPECT_EQ(Utf8(P.Settings.InputDir), "in") << name;
       }},
      {"an empty output is the project folder itself",
       "[project]\r\npath=P\r\noutput=\r\n",
       {" Using project definition: game.upc", " Using project directory: P"},
       [](const UParse& P, const char* name) { EXPECT_EQ(Utf8(P.Settings.OutputDir), "") << name; }},
      {"a package name gets its parent folder",
       "[project]\r\nbIsPackage=true\r\npath=MyPack\r\n",
       {" Using project definition: game.upc", " Using project directory: ../MyPack"},
       [](const UParse& P, const char* name) { EXPECT_EQ(Utf8(P.Settings.ProjectPath), "../MyPack") << name; }},
      {"globals and namespaces in file order, a bare global name is null",
       "[globals]\r\na=1\r\nb\r\nc=\r\n[project]\r\npath=P\r\n[namespace]\r\nVER=1.5\r\nID=7\r\n",
       {" Using project definition: game.upc", " Using project directory: P"},
       [](const UParse& P, const char* name) {
         // Each entry ends in "||". The bare word b becomes "null", whereas "c=" keeps its empty
         // value. The section stands before [project] in the file, which makes no difference, as
         // the globals are added after the settings are read.
         EXPECT_EQ(Utf8(P.Settings.GlobalVariables.Text()), "a=1||b=null||c=||") << name;
         EXPECT_EQ(Utf8(P.Settings.GlobalNamespaces.Text()), "VER=1.5||ID=7||") << name;
       }},
  };
  for (const FKeyCase& c : Cases) {
    FRunEnv E;
    EXPECT_EQ(ReadProject(E, c.Ini), 1) << c.name;
    // Compares the whole log, which also shows that the definition line precedes the directory
    // line.
    EXPECT_EQ(E.Lines(), c.Log) << c.name;
    c.Check(E.Parse, c.name);
    EXPECT_EQ(E.Parse.ExitStatus(), 0) << c.name;
  }
}

// Runs through Main and not ReadProject, because the option is part of the command line that only
// Main is given.
TEST(ProjectFile, NormalizeEolKeyOrTheOption) {
  struct FCase {
    const char* name;
    const char* Line;
    const char* Parms;
    INT bOn;
  };
  // The last case has the key and the option disagree: reading "normalizeeol=false" writes 0 to
  // the same flag, and the option must still leave it at 1.
  const std::vector<FCase> Cases = {
      {"key missing", "", "project=game.upc", 0},
      {"key true", "normalizeeol=true\r\n", "project=game.upc", 1},
      {"key 1", "normalizeeol=1\r\n", "project=game.upc", 1},
      {"key false", "normalizeeol=false\r\n", "project=game.upc", 0},
      {"the option wins over a false key", "normalizeeol=false\r\n", "project=game.upc -normalizeeol", 1},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{"game.upc", std::string("[project]\r\npath=P\r\n") + c.Line}});
    // The result is not looked at: the tree holds nothing but the project file, and only the flag
    // matters here.
    E.Parse.Main(FString::FromUtf8(c.Parms));
    EXPECT_EQ(E.Parse.Settings.bNormalizeEOL, c.bOn) << c.name;
  }
}

TEST(ProjectFile, UnusableProjects) {
  struct FCase {
    const char* name;
    // The whole tree of the case; when game.upc is left out, the file does not exist.
    std::map<std::string, std::string> Tree;
    const char* Fault;  // the line of the fault
    const char* Error;  // the located error that follows it
    bool bFolder = false;  // game.upc is a folder
  };
  const char* const Unreadable = " Project file not readable!";
  const char* const NoPath = " Project directory not specified!";
  // An empty file counts as readable, so it fails for want of a path. A path= in [globals] does
  // not help, since the path is looked up in [project] alone. The reason after "not readable"
  // comes from the second read that ReadProjectFile makes to learn it.
  const std::vector<FCase> Cases = {
      {"no such file", {}, Unreadable, "game.upc(1) : Error, project file not readable: No such file or directory"},
      {"a folder of that name", {}, Unreadable, "game.upc(1) : Error, project file not readable: Is a directory",
       true},
      {"empty file", {{"game.upc", ""}}, NoPath, "game.upc(1) : Error, no path= in [project]"},
      {"no project section", {{"game.upc", "[globals]\r\npath=P\r\n"}}, NoPath,
       "game.upc(1) : Error, no path= in [project]"},
      {"path missing", {{"game.upc", "[project]\r\ndebug=true\r\n"}}, NoPath,
       "game.upc(1) : Error, no path= in [project]"},
      {"path empty", {{"game.upc", "[project]\r\npath=\r\n"}}, NoPath, "game.upc(1) : Error, no path= in [project]"},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    E.AddFiles(c.Tree);
    // A folder takes the place of the file, so the reason given is "Is a directory" and not that
    // nothing is there.
    if (c.bFolder) E.Files.AddDirectory(TEXT("game.upc"));
    EXPECT_EQ(E.Parse.Main(TEXT("project=game.upc")), 0) << c.name;
    // Exactly three lines: after the refusal nothing more is logged.
    EXPECT_EQ(E.Lines(), (std::vector<std::string>{" Using project definition: game.upc", c.Fault, c.Error}))
        << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), 1) << c.name;
  }
}

TEST(ProjectFile, FunctionDeclarations) {
  // Each entry stands on line 4 of the project file.
  struct FCase {
    const char* name;
    // The full line as it stands in the file. The reader splits it at the first equals sign, so
    // "Bad(a=1" becomes the name "Bad(a" with the value "1", and the warning shows only the name.
    const char* Entry;
    const char* Key;  // of the stored record; null when the entry is refused
    std::vector<std::string> Params;
    std::vector<std::string> Log;  // after the two lines of every read
  };
  const std::string Shown = coretest::Utf8(DisplaySeparators(TEXT("game.upc"), appPathSeparator()));
  const auto Warning = [&](const std::string& Text) { return Shown + "(4) : Warning, " + Text; };
  // Eight parameters are the limit: "e" is stored with eight, "w" is refused with nine. That
  // refusal alone gives two lines, since AddFunction logs the excess before it reports the warning
  // shared by all refused entries.
  const std::vector<FCase> Cases = {
      {"blanks around names", "max( a , b )=body", "max", {"a", "b"}, {}},
      {"no parameters", "f()=body", "f", {}, {}},
      {"eight parameters", "e(a,b,c,d,f,g,h,i)=body", "e", {"a", "b", "c", "d", "f", "g", "h", "i"}, {}},
      {"a blank before the equals sign", "m(a) =body", "m", {"a"}, {}},
      {"no bracket", "g=body", nullptr, {}, {Warning("g is no function declaration")}},
      {"an unclosed list", "Bad(a=1", nullptr, {}, {Warning("Bad(a is no function declaration")}},
      {"an empty name between commas", "f(a,,b)=body", nullptr, {}, {Warning("f(a,,b) is no function declaration")}},
      {"nothing after the last comma", "h(a,b,)=body", nullptr, {}, {Warning("h(a,b,) is no function declaration")}},
      {"brackets inside the list", "k(a(x),b)=body", nullptr, {}, {Warning("k(a(x),b) is no function declaration")}},
      {"a parameter that is no name", "n(1)=body", nullptr, {}, {Warning("n(1) is no function declaration")}},
      {"the same parameter twice", "d(a,a)=body", nullptr, {}, {Warning("d(a,a) is no function declaration")}},
      {"nine parameters: the log line and the located warning", "w(a,b,c,d,e,f,g,h,i)=body", nullptr, {},
       {" Function w(a,b,c,d,e,f,g,h,i) has more than 8 parameters, ignored.",
        Warning("w(a,b,c,d,e,f,g,h,i) has more than 8 parameters")}},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    // The read returns 1 for refused entries too, as AddProjectFunctions does not look at what
    // AddFunction returns.
    ASSERT_EQ(ReadProject(E, std::string("[project]\r\npath=P\r\n[functions]\r\n") + c.Entry + "\r\n"), 1) << c.name;
    std::vector<std::string> Log = {" Using project definition: game.upc", " Using project directory: P"};
    // Lines about functions come last, because the function table is filled after the settings,
    // globals and namespaces.
    Log.insert(Log.end(), c.Log.begin(), c.Log.end());
    EXPECT_EQ(E.Lines(), Log) << c.name;
    // A refused entry is a warning of the run, and takes no slot.
    EXPECT_EQ(E.Parse.ExitStatus(), 0) << c.name;
    if (!c.Key) {
      EXPECT_EQ(E.Parse.Settings.NumFunctions, 0) << c.name;
      continue;
    }
    ASSERT_EQ(E.Parse.Settings.NumFunctions, 1) << c.name;
    const SFunction& F = E.Parse.Settings.Functions[0];
    // The declaration is stored untrimmed: "m(a) " joined with "=" and "body" must give the entry
    // back, blank included. Only the key and the parameter names lose their blanks.
    EXPECT_EQ(Utf8(F.Declaration) + "=" + Utf8(F.Value), c.Entry) << c.name;
    EXPECT_EQ(Utf8(F.Key), c.Key) << c.name;
    std::vector<std::string> Params;
    // Only the first NumParams places of the record are looked at.
    for (INT I = 0; I < F.NumParams; ++I) Params.push_back(Utf8(F.Params[I]));
    EXPECT_EQ(Params, c.Params) << c.name;
  }
}

TEST(ProjectFile, FunctionTableLimits) {
  // A refused declaration takes no slot; entries after the 32nd are passed over.
  std::string Ini = "[project]\r\npath=P\r\n[functions]\r\nwide(a,b,c,d,e,f,g,h,i)=x\r\n";
  // Adds f0 to f32, one more than the table holds, so f32 is the first entry to be passed over.
  for (int I = 0; I < 33; ++I) Ini += "f" + std::to_string(I) + "(a)=" + std::to_string(I) + "\r\n";
  // Has nine parameters and would be reported if it were parsed. With the table full,
  // AddProjectFunctions returns before it gets here, so the expected log names "wide" but not
  // "late".
  Ini += "late(a,b,c,d,e,f,g,h,i)=x\r\n";
  FRunEnv E;
  ASSERT_EQ(ReadProject(E, Ini), 1);
  EXPECT_EQ(E.Parse.Settings.NumFunctions, 32);
  // The first slot belongs to f0 although "wide" stands before it in the file: a refused entry
  // does not use up a place.
  EXPECT_EQ(Utf8(E.Parse.Settings.Functions[0].Key), "f0");
  EXPECT_EQ(Utf8(E.Parse.Settings.Functions[31].Key), "f31");
  EXPECT_EQ(Utf8(E.Parse.Settings.Functions[31].Value), "31");
  EXPECT_EQ(E.Lines(), (std::vector<std::string>{" Using project definition: game.upc", " Using project directory: P",
                                                 " Function wide(a,b,c,d,e,f,g,h,i) has more than 8 parameters, ignored.",
                                                 "game.upc(4) : Warning, wide(a,b,c,d,e,f,g,h,i) has more than 8 parameters"}));
}

TEST(ProjectFile, APathWithBackslashesReadsAsOneWithSlashes) {
  // Every part of the file counts: its globals, its functions and the
  // warnings at their lines.
  FRunEnv E;
  E.AddFiles({{"Mods/game.upc", "[project]\r\npath=P\r\n[globals]\r\nG=1\r\n[functions]\r\nBad(a=1\r\nf(a)=a\r\n"}});
  // Typed with a backslash while the file is stored with a slash. The settings, the globals, the
  // functions and the name check each look the file up by the converted path, and the adding and
  // checking methods return silently when they find none, so a result has to be seen from the
  // sections too.
  E.Parse.Settings.ProjectParam = TEXT("Mods\\game.upc");
  ASSERT_EQ(E.Parse.ReadProjectFile(), 1);
  EXPECT_TRUE(E.Parse.Settings.GlobalVariables.Has(u"G"));
  EXPECT_EQ(E.Parse.Settings.NumFunctions, 1);
  const std::string Shown = Utf8(DisplaySeparators(TEXT("Mods/game.upc"), appPathSeparator()));
  // The two lines show the path differently: the definition line repeats it exactly as typed, the
  // warning uses the separators of the system. Bad(a=1 is the sixth line of the file.
  EXPECT_EQ(E.Lines(), (std::vector<std::string>{" Using project definition: Mods\\game.upc", " Using project directory: P",
                                                 Shown + "(6) : Warning, Bad(a is no function declaration"}));
}

// The Ini mixes in an empty line, a comment and a refused function, which all count as lines. G is
// at 4, BARE at 6 after the empty line, N at 9 after the comment, and f at 12 after the refused
// entry.
TEST(ProjectFile, EachDefinitionKeepsItsLineOfTheProjectFile) {
  FRunEnv E;
  ASSERT_EQ(ReadProject(E, "[project]\r\npath=P\r\n[globals]\r\nG=1\r\n\r\nBARE\r\n[namespace]\r\n; a comment\r\nN=v\r\n"
                           "[functions]\r\nBad(a=1\r\nf(a)=a\r\n"),
            1);
  struct {
    const char* name;
    ESymbolKind Kind;
    const char* Name;
    int Line;
  } Cases[] = {
      {"a global", ESymbolKind::Variable, "G", 4},
      {"a bare global", ESymbolKind::Variable, "BARE", 6},
      {"a namespace after a comment", ESymbolKind::Namespace, "N", 9},
      {"a function after a refused entry", ESymbolKind::Function, "f", 12},
  };
  for (const auto& c : Cases) {
    const std::optional<SDefinitionPlace> Place =
        E.Parse.Settings.DefinitionPlace(c.Kind, FString::FromUtf8(c.Name).Raw());
    // Place is dereferenced below, so a definition without a place has to end the test here.
    ASSERT_TRUE(Place.has_value()) << c.name;
    EXPECT_EQ(Place->In, EDefinedIn::ProjectFile) << c.name;
    EXPECT_EQ(Utf8(Place->File), "game.upc") << c.name;
    EXPECT_EQ(Place->Line, c.Line) << c.name;
  }
}

TEST(ProjectFile, EngineVersionFromEngineConfiguration) {
  struct FCase {
    const char* name;
    // The command line of the host, which EngineConfigFile searches for a word beginning with
    // "ini=". It is not the parameter text that Main takes.
    const char* CmdLine;
    const char* IniVersion;
    std::map<std::string, std::string> Tree;
    const char* Version;
  };
  const std::string FirstRun226 = "[FirstRun]\r\nFirstRun=226\r\n";
  const std::string FirstRun451 = "[FirstRun]\r\nFirstRun=451\r\n";
  // "227" has two sources: with bIniVersion on it is the fallback for a missing file or key, and
  // with it off the version text is simply left as it was. In the last case "makeini=Other.ini"
  // does not begin with "ini=", so the default Unreal.ini is read and gives 226, not 451.
  const std::vector<FCase> Cases = {
      {"no engine configuration", "", "true", {}, "227"},
      {"from Unreal.ini", "", "true", {{"Unreal.ini", FirstRun226}}, "226"},
      {"key missing", "", "true", {{"Unreal.ini", "[FirstRun]\r\nOther=1\r\n"}}, "227"},
      {"not asked for", "", "false", {{"Unreal.ini", FirstRun226}}, "227"},
      {"file named by ini=", "vellicor.parse project=game.upc ini=Other.ini", "true",
       {{"Unreal.ini", FirstRun226}, {"Other.ini", FirstRun451}}, "451"},
      {"makeini= names no engine configuration", "vellicor.parse project=game.upc makeini=Other.ini", "true",
       {{"Unreal.ini", FirstRun226}, {"Other.ini", FirstRun451}}, "226"},
  };
  for (const FCase& c : Cases) {
    // Stands before the read and lasts for the whole turn of the loop, since the command line is
    // consulted while the project file is being read.
    coretest::FScopedCmdLine CmdLine(c.CmdLine);
    FRunEnv E;
    ASSERT_EQ(ReadProject(E, std::string("[project]\r\npath=P\r\nbIniVersion=") + c.IniVersion + "\r\n", c.Tree), 1)
        << c.name;
    EXPECT_EQ(Utf8(E.Parse.Settings.EngineVersionText), c.Version) << c.name;
  }
}

TEST(ProjectFile, ClearOutputDeletesSourcesOfTheOutputFolder) {
  struct FCase {
    const char* name;
    bool bFailA;  // deleting A.uc fails
    std::vector<std::string> Deleting;
    const char* A;  // A.uc afterwards
    int ExitStatus;
  };
  // B.uc goes before A.uc. When A.uc cannot be deleted, B.uc is already gone, one more line names
  // the file that stayed, and the exit status becomes 1.
  const std::vector<FCase> Cases = {
      {"every source of the output folder deleted, last to first", false,
       {" ...deleting file: P/classes/B.uc", " ...deleting file: P/classes/A.uc"}, "<absent>", 0},
      {"a file that stays is reported", true,
       {" ...deleting file: P/classes/B.uc", " ...deleting file: P/classes/A.uc",
        " ...can not delete file: P/classes/A.uc"},
       "a", 1},
  };
  for (const FCase& c : Cases) {
    FRunEnv E;
    if (c.bFailA)
      E.Files.Fault = [](FMemoryFileManager::EOp Op, const FString& Path) {
        // Makes just the deletion of A.uc fail; other operations, and the deletion of B.uc, go
        // through.
        return Op == FMemoryFileManager::EOp::Delete && Path.Contains(u"A.uc");
      };
    // The read returns 1 even when a deletion fails. No folders are named, so the output is
    // P/classes and the input P/classes/preprocessor; they differ, which is required before
    // anything is cleared. notes.txt and C.uc are there to show what must stay.
    ASSERT_EQ(ReadProject(E, "[project]\r\npath=P\r\nbClearOutput=true\r\n",
                          {{"P/classes/A.uc", "a"},
                           {"P/classes/B.uc", "b"},
                           {"P/classes/notes.txt", "n"},
                           {"P/classes/preprocessor/C.uc", "c"}}),
              1)
        << c.name;
    // The deletions are framed by two separator lines and come after the directory line, as
    // clearing starts once the settings are read.
    std::vector<std::string> Log = {" Using project definition: game.upc", " Using project directory: P", Sep,
                                    " Clearing output: P/classes/*.uc"};
    Log.insert(Log.end(), c.Deleting.begin(), c.Deleting.end());
    Log.push_back(Sep);
    EXPECT_EQ(E.Lines(), Log) << c.name;
    EXPECT_EQ(E.File("P/classes/A.uc"), c.A) << c.name;
    EXPECT_EQ(E.File("P/classes/B.uc"), "<absent>") << c.name;
    EXPECT_EQ(E.File("P/classes/notes.txt"), "n") << c.name;
    // The default input folder lies inside the output folder, so clearing must not go down into
    // subfolders: that would delete the sources.
    EXPECT_EQ(E.File("P/classes/preprocessor/C.uc"), "c") << c.name;
    // Counts A.uc and B.uc, the files that match *.uc directly in the output folder, whether or
    // not their deletion succeeds.
    EXPECT_EQ(E.Parse.FilesFound, 2) << c.name;
    EXPECT_EQ(E.Parse.ExitStatus(), c.ExitStatus) << c.name;
  }
}

}  // namespace
