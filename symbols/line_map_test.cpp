/*
 * Checks how appends merge into runs, how output lines and file names are looked up, and how a
 * project map survives being written as text and read back. Build turns a list of appends into a
 * map and Runs prints its runs as one string, so merging and the round trip are checked by
 * comparing strings. SampleMap supplies a project map that several text tests render, and it is
 * also the map that a refused text must leave unchanged.
 */
#include "symbols/line_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/line_map_text.h"

namespace {

// One append of a case: Count lines of Source from Line, counting up or all
// from one line.
struct FAppend {
  const TCHAR* Source;
  INT Line;
  INT Count;
  bool bRepeated;
};

// The runs of a map as "output+count:source@line" ("=" for repeated runs).
std::string Runs(const FOutputLineMap& Map) {
  // Each run ends in a blank, the last one too, so the expected strings do as well. A map without
  // runs gives an empty string.
  std::string Out;
  for (const FLineRun& Run : Map.GetRuns()) {
    Out += std::to_string(Run.OutputLine) + "+" + std::to_string(Run.Count) + ":" +
           Map.GetSources()[static_cast<size_t>(Run.Source)].ToUtf8() + (Run.bRepeated ? "=" : "@") +
           std::to_string(Run.FirstLine) + " ";
  }
  return Out;
}

FOutputLineMap Build(const std::vector<FAppend>& Appends) {
  FOutputLineMap Map;
  for (const FAppend& A : Appends) {
    if (A.bRepeated)
      Map.AppendRepeated(A.Source, A.Line, A.Count);
    else
      Map.AppendLines(A.Source, A.Line, A.Count);
  }
  return Map;
}

TEST(LineMap, ConsecutiveLinesOfOneFileAreOneRun) {
  struct FCase {
    const char* name;
    std::vector<FAppend> Appends;
    const char* Runs;
  };
  const FCase Cases[] = {
      {"a copied file", {{u"a.uc", 1, 500, false}}, "1+500:a.uc@1 "},
      {"line by line", {{u"a.uc", 1, 1, false}, {u"a.uc", 2, 1, false}, {u"a.uc", 3, 1, false}}, "1+3:a.uc@1 "},
      {"a skipped source line breaks the run",
       {{u"a.uc", 1, 2, false}, {u"a.uc", 4, 2, false}}, "1+2:a.uc@1 3+2:a.uc@4 "},
      {"an include in between",
       {{u"a.uc", 1, 2, false}, {u"inc.uci", 1, 7, false}, {u"a.uc", 4, 1, false}},
       "1+2:a.uc@1 3+7:inc.uci@1 10+1:a.uc@4 "},
      {"generated lines on one directive line", {{u"a.uc", 5, 3, true}, {u"a.uc", 5, 2, true}}, "1+5:a.uc=5 "},
      {"one line then its generated lines", {{u"a.uc", 5, 1, false}, {u"a.uc", 5, 2, true}}, "1+3:a.uc=5 "},
      {"generated lines then the next source line",
       {{u"a.uc", 5, 3, true}, {u"a.uc", 6, 1, false}}, "1+3:a.uc=5 4+1:a.uc@6 "},
      {"a single repeated line counts up", {{u"a.uc", 5, 1, true}, {u"a.uc", 6, 1, false}}, "1+2:a.uc@5 "},
      {"same line number of another file", {{u"a.uc", 1, 2, false}, {u"b.uc", 3, 2, false}}, "1+2:a.uc@1 3+2:b.uc@3 "},
      {"nothing appended for zero lines", {{u"a.uc", 1, 0, false}, {u"a.uc", 1, 0, true}}, ""},
  };
  for (const FCase& c : Cases) EXPECT_EQ(Runs(Build(c.Appends)), c.Runs) << c.name;
}

TEST(LineMap, FindsTheSourceOfEveryOutputLine) {
  const FOutputLineMap Map = Build({{u"a.uc", 1, 2, false}, {u"inc.uci", 10, 3, false}, {u"a.uc", 4, 4, true},
                                    {u"a.uc", 5, 1, false}});
  struct FCase {
    INT Line;
    const char* Source;  // nullptr: not held
    INT SourceLine;
  };
  const FCase Cases[] = {{0, nullptr, 0},      {1, "a.uc", 1},     {2, "a.uc", 2},   {3, "inc.uci", 10},
                         {5, "inc.uci", 12},   {6, "a.uc", 4},     {9, "a.uc", 4},   {10, "a.uc", 5},
                         {11, nullptr, 0},     {-3, nullptr, 0}};
  for (const FCase& c : Cases) {
    FString Source;
    INT SourceLine = 0;
    const bool bFound = Map.Find(c.Line, Source, SourceLine);
    EXPECT_EQ(bFound, c.Source != nullptr) << "output line " << c.Line;
    // A mismatch has been reported by now; a null name must not reach the comparison below.
    if (!bFound || !c.Source) continue;
    EXPECT_EQ(Source.ToUtf8(), c.Source) << "output line " << c.Line;
    EXPECT_EQ(SourceLine, c.SourceLine) << "output line " << c.Line;
  }
}

TEST(LineMap, OutputNamesMatchExactlyFirstThenIgnoringCase) {
  FProjectLineMap Map;
  // The two entries hold one and two lines, so the line count tells which of them was found.
  Map.Outputs[u"Foo.uc"].AppendLines(TEXT("classes/preprocessor/Foo.uc"), 1, 1);
  Map.Outputs[u"foo.uc"].AppendLines(TEXT("classes/preprocessor/foo.uc"), 1, 2);
  EXPECT_EQ(Map.FindOutput(TEXT("foo.uc"))->NumLines(), 2) << "exact name";
  EXPECT_EQ(Map.FindOutput(TEXT("Foo.uc"))->NumLines(), 1) << "exact name";
  // Both entries match when case is ignored, so the test does not say which one is returned.
  EXPECT_NE(Map.FindOutput(TEXT("FOO.UC")), nullptr) << "other case";
  EXPECT_EQ(Map.FindOutput(TEXT("Bar.uc")), nullptr) << "not mapped";
}

FProjectLineMap SampleMap() {
  FProjectLineMap Map;
  Map.ProjectFolder = TEXT("../My Mod/");
  Map.OutputFolder = TEXT("classes/");
  Map.Outputs[u"A.uc"] = Build({{u"classes/preprocessor/A.uc", 1, 2, false}, {u"inc/100%\tcommon.uci", 1, 7, false},
                                {u"classes/preprocessor/A.uc", 4, 3, true}});
  // An output without lines is still written as a file record and must come back.
  Map.Outputs[u"Empty.uc"] = FOutputLineMap();
  Map.Outputs[u"W\u00e9\u4e2d.uc"] = Build({{u"classes/preprocessor/W\u00e9\u4e2d.uc", 1, 9, false}});
  // Only this output is stamped, so the round trip covers file records with and without the stamp
  // fields.
  Map.Outputs[u"A.uc"].StampText(u"class A;\r\n");
  return Map;
}

TEST(LineMapText, RoundTripKeepsEveryRunAndName) {
  const FProjectLineMap Map = SampleMap();
  const FString Text = LineMapText(Map);
  FProjectLineMap Read;
  ASSERT_TRUE(ReadLineMapText(Text, Read)) << Text;
  EXPECT_TRUE(Read.ProjectFolder.Exact(Map.ProjectFolder));
  EXPECT_TRUE(Read.OutputFolder.Exact(Map.OutputFolder));
  ASSERT_EQ(Read.Outputs.size(), Map.Outputs.size());
  for (const auto& [Name, Lines] : Map.Outputs) {
    // Stops the test on a missing name, since at() below would throw.
    ASSERT_TRUE(Read.Outputs.count(Name)) << FString(Name);
    EXPECT_EQ(Runs(Read.Outputs.at(Name)), Runs(Lines)) << FString(Name);
    EXPECT_EQ(Read.Outputs.at(Name).IsStamped(), Lines.IsStamped()) << FString(Name);
  }
  // The stamp tells the text the output held from any other.
  EXPECT_TRUE(Read.Outputs.at(u"A.uc").MatchesText(u"class A;\r\n"));
  // This text has the stamped length, so only the hash can tell it apart; the next one already
  // differs in length.
  EXPECT_FALSE(Read.Outputs.at(u"A.uc").MatchesText(u"class B;\r\n"));
  EXPECT_FALSE(Read.Outputs.at(u"A.uc").MatchesText(u"class A;\r\n\r\n"));
  // It was never stamped, so even the empty text does not match.
  EXPECT_FALSE(Read.Outputs.at(u"Empty.uc").MatchesText(u""));
  // The text names every run on a line of its own, the escapes in place.
  EXPECT_NE(Text.InStr(u"\r\n3\t7\t1\t+\tinc/100%25%09common.uci\r\n"), -1) << Text;
  EXPECT_NE(Text.InStr(u"\r\n10\t3\t4\t=\tclasses/preprocessor/A.uc\r\n"), -1) << Text;
}

// Records rendered as the outputs were mapped give the text the map renders
// at once.
TEST(LineMapText, RecordsRenderedAheadGiveTheSameText) {
  FProjectLineMap Map = SampleMap();
  const FString Whole = LineMapText(Map);
  for (const auto& [Name, Lines] : Map.Outputs) {
    if (Name == u"A.uc") continue;  // one output left to the whole text
    // LineMapText copies such a record as it is, without looking at the runs, so it must equal
    // what the writer would produce itself. A.uc takes the other path within the same text.
    Map.Records[Name] = OutputRecordText(Name, Lines);
  }
  EXPECT_TRUE(LineMapText(Map).Exact(Whole.Raw())) << LineMapText(Map);
}

TEST(LineMapText, AMapOfTheFirstFormIsReadWithoutStamps) {
  FProjectLineMap Read;
  // The number of fields in the file record decides about the stamp: two leave the output
  // unstamped, four stamp it, and the three in the second text are refused.
  ASSERT_TRUE(ReadLineMapText(u"Vellicor line map 1\r\nproject\tP/\r\noutput\tclasses/\r\nfile\tA.uc\r\n"
                              u"1\t2\t1\t+\ta.uc\r\nend\r\n",
                              Read));
  ASSERT_EQ(Read.Outputs.count(u"A.uc"), 1u);
  EXPECT_FALSE(Read.Outputs.at(u"A.uc").IsStamped());
  EXPECT_FALSE(ReadLineMapText(u"Vellicor line map 2\r\nproject\tP/\r\noutput\tclasses/\r\nfile\tA.uc\t5\r\nend\r\n",
                               Read))
      << "a stamp of one field";
}

TEST(LineMapText, AnythingButAWholeMapIsRefused) {
  const std::u16string Good = LineMapText(SampleMap()).Raw();
  const std::u16string Head = u"Vellicor line map 1\r\nproject\tP/\r\noutput\tclasses/\r\n";
  const std::u16string End = u"end\r\n";
  struct FCase {
    const char* name;
    std::u16string Text;
  };
  const FCase Cases[] = {
      {"empty", u""},
      {"another format", u"Vellicor line map 3\r\nproject\tP/\r\noutput\tclasses/\r\n" + End},
      {"cut in the header", Head.substr(0, 30)},
      {"cut inside a run", Good.substr(0, Good.size() - 10)},
      {"cut before its end", Good.substr(0, Good.size() - 5)},
      {"something after its end", Good + u"file\tB.uc\r\n" + End},
      {"a gap between runs", Head + u"file\tA.uc\r\n1\t2\t1\t+\ta.uc\r\n4\t1\t3\t+\ta.uc\r\n" + End},
      {"not starting at line 1", Head + u"file\tA.uc\r\n2\t2\t1\t+\ta.uc\r\n" + End},
      {"a run before any file", Head + u"1\t2\t1\t+\ta.uc\r\n" + End},
      {"a file named twice", Head + u"file\tA.uc\r\nfile\tA.uc\r\n" + End},
      {"line 0", Head + u"file\tA.uc\r\n1\t2\t0\t+\ta.uc\r\n" + End},
      {"no count", Head + u"file\tA.uc\r\n1\t\t1\t+\ta.uc\r\n" + End},
      {"a number too large", Head + u"file\tA.uc\r\n1\t99999999999\t1\t+\ta.uc\r\n" + End},
      {"another kind", Head + u"file\tA.uc\r\n1\t2\t1\t*\ta.uc\r\n" + End},
      {"a bad escape", Head + u"file\tA.uc\r\n1\t2\t1\t+\ta%2.uc\r\n" + End},
      {"an empty line", Head + u"file\tA.uc\r\n\r\n" + End},
      {"a field too many", Head + u"file\tA.uc\r\n1\t2\t1\t+\ta.uc\textra\r\n" + End},
  };
  for (const FCase& c : Cases) {
    // Starts with three outputs, so that a refused text which touched the map would show. The
    // reader fills a map of its own and moves it over only after the end line has been checked.
    FProjectLineMap Map = SampleMap();
    EXPECT_FALSE(ReadLineMapText(c.Text, Map)) << c.name;
    EXPECT_EQ(Map.Outputs.size(), 3u) << c.name << ": the map was changed";
  }
  FProjectLineMap Map;
  // The two header records are required, file records are not.
  EXPECT_TRUE(ReadLineMapText(Head + End, Map)) << "a map without outputs";
  // The reader takes CR, LF or both as a line end. The output folder may be empty, unlike the
  // names of outputs and sources.
  EXPECT_TRUE(ReadLineMapText(u"Vellicor line map 1\nproject\tP/\noutput\t\nfile\tA.uc\n1\t2\t1\t+\ta.uc\nend", Map))
      << "LF line ends, no final line end";
}

}  // namespace
