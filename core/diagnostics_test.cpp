// Diagnostics: the printed form, separators of a shown path, the counts and
// kept records, and how they decide the exit status.
#include "core/diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_fixture.h"
#include "text/display_path.h"

namespace {

using coretest::FRunEnv;
using coretest::Utf8;

const EDiagnosticSeverity Warning = EDiagnosticSeverity::Warning;
const EDiagnosticSeverity Error = EDiagnosticSeverity::Error;

// Formats each record on its own, without a run or a log, and compares the whole line, so that a
// changed blank, comma or colon fails as well.
TEST(Diagnostics, PrintedInTheCompilersForm) {
  struct FCase {
    const char* name;
    SDiagnostic D;
    const char* Line;
  };
  // The formatter leaves the path's separators alone, so they must be chosen before the record is
  // made. A "%s" or "%i" in the data would ask for arguments that are not there if the text were
  // ever used as a format. 2147483647 is the largest signed 32-bit value and must print without
  // wrapping.
  const std::vector<FCase> Cases = {
      {"warning", {TEXT("proj/classes/preprocessor/A.uc"), 12, Warning, TEXT("unknown directive `ifdeff")},
       "proj/classes/preprocessor/A.uc(12) : Warning, unknown directive `ifdeff"},
      {"error with a Windows path", {TEXT("..\\MyMod\\inc\\Consts.uci"), 3, Error, TEXT("include file not found: x")},
       "..\\MyMod\\inc\\Consts.uci(3) : Error, include file not found: x"},
      {"format characters in the text stay as they are", {TEXT("a%s.upc"), 1, Warning, TEXT("unknown key %i in [project]")},
       "a%s.upc(1) : Warning, unknown key %i in [project]"},
      {"a large line number", {TEXT("A.uc"), 2147483647, Warning, TEXT("t")}, "A.uc(2147483647) : Warning, t"},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Utf8(FormatDiagnostic(c.D)), c.Line) << c.name;
}

// Separators are swapped one for one: "..", a drive letter and a doubled slash stay, so
// "a\b//c.upc" keeps both slashes before "c.upc".
TEST(Diagnostics, ShownPathTakesTheSystemsSeparators) {
  struct FCase {
    const char* name;
    const char* Path;
    TCHAR Separator;
    const char* Shown;
  };
  // The separator is an argument, not asked of the platform, so both systems' forms are tested on
  // either one.
  const std::vector<FCase> Cases = {
      {"backslashes on Linux", "..\\MyMod\\MyMod.upc", u'/', "../MyMod/MyMod.upc"},
      {"slashes on Windows", "../MyMod/MyMod.upc", u'\\', "..\\MyMod\\MyMod.upc"},
      {"mixed, doubled kept", "a\\b//c.upc", u'/', "a/b//c.upc"},
      {"drive letter", "C:/Games/Mod.upc", u'\\', "C:\\Games\\Mod.upc"},
      {"no folder", "Mod.upc", u'\\', "Mod.upc"},
  };
  for (const FCase& c : Cases)
    EXPECT_EQ(Utf8(DisplaySeparators(FString::FromUtf8(c.Path), c.Separator)), c.Shown) << c.name;
}

TEST(Diagnostics, CountedPrintedAndKeptInOrder) {
  FRunEnv E;
  // Has to be set before the first report: a record is added only while this is on, and earlier
  // ones can't be had back.
  E.Parse.Diagnostics.bKeepRecords = true;
  E.Parse.ReportWarning(TEXT("g.upc"), 4, TEXT("unknown key clen in [project]"));
  E.Parse.ReportError(TEXT("A.uc"), 9, TEXT("Broken"));
  E.Parse.ReportWarning(TEXT("B.uc"), 1, TEXT("w"));
  EXPECT_EQ(E.Parse.Diagnostics.Warnings(), 2);
  EXPECT_EQ(E.Parse.Diagnostics.Errors(), 1);
  // The whole log is compared, so an extra line or another order fails too.
  EXPECT_EQ(E.Lines(), (std::vector<std::string>{"g.upc(4) : Warning, unknown key clen in [project]",
                                                 "A.uc(9) : Error, Broken", "B.uc(1) : Warning, w"}));
  const std::vector<SDiagnostic> Expected = {{TEXT("g.upc"), 4, Warning, TEXT("unknown key clen in [project]")},
                                             {TEXT("A.uc"), 9, Error, TEXT("Broken")},
                                             {TEXT("B.uc"), 1, Warning, TEXT("w")}};
  // An ASSERT, because the loop below indexes Records() up to Expected's size and would run past
  // the end if fewer were kept.
  ASSERT_EQ(E.Parse.Diagnostics.Records().size(), Expected.size());
  for (size_t I = 0; I < Expected.size(); ++I)
    EXPECT_TRUE(E.Parse.Diagnostics.Records()[I] == Expected[I]) << "record " << I;
  // Records compare exactly: letter case and severity count.
  EXPECT_TRUE(Expected[1] != SDiagnostic({TEXT("a.uc"), 9, Error, TEXT("Broken")}));
  EXPECT_TRUE(Expected[1] != SDiagnostic({TEXT("A.uc"), 9, Warning, TEXT("Broken")}));

  // A second run, so that its counts start from zero; bKeepRecords is left at its default here.
  FRunEnv Plain;
  Plain.Parse.ReportWarning(TEXT("g.upc"), 1, TEXT("w"));
  EXPECT_TRUE(Plain.Parse.Diagnostics.Records().empty()) << "a real run keeps only the counts";
  EXPECT_EQ(Plain.Parse.Diagnostics.Warnings(), 1);
}

TEST(Diagnostics, ExitStatus) {
  struct FCase {
    const char* name;
    INT Warnings, Errors, Faults, bStrict, bUsageError;
    int Status;
  };
  // Strictness matters only together with warnings: three of them give 0 in an ordinary run, while
  // one gives 1 in a strict run.
  const std::vector<FCase> Cases = {
      {"clean run", 0, 0, 0, 0, 0, 0},
      {"warnings pass an ordinary run", 3, 0, 0, 0, 0, 0},
      {"warnings fail a strict run", 1, 0, 0, 1, 0, 1},
      {"a strict run without warnings passes", 0, 0, 0, 1, 0, 0},
      {"an error fails any run", 0, 1, 0, 0, 0, 1},
      {"a fault fails any run", 0, 0, 1, 0, 0, 1},
      {"a usage error is 2", 0, 0, 0, 0, 1, 2},
  };
  // Each case needs an environment of its own, since the counts add up over a run and would carry
  // into the next row.
  for (const FCase& c : Cases) {
    FRunEnv E;
    // Warnings and errors are made by real reports because their counts are private to
    // FDiagnostics; the faults and flags are plain members and are set directly.
    for (INT I = 0; I < c.Warnings; ++I) E.Parse.ReportWarning(TEXT("A.uc"), 1, TEXT("w"));
    for (INT I = 0; I < c.Errors; ++I) E.Parse.ReportError(TEXT("A.uc"), 1, TEXT("e"));
    E.Parse.RunFaults = c.Faults;
    E.Parse.Settings.bStrict = c.bStrict;
    E.Parse.bUsageError = c.bUsageError;
    EXPECT_EQ(E.Parse.ExitStatus(), c.Status) << c.name;
  }
}

}  // namespace
