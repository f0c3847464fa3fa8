// The line map the pass records: for every line of the output, the file and
// the line it came from, for each kind of line the pass writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/line_origin.h"
#include "engine/pass_fixture.h"
#include "text/editor_lines.h"

using namespace passtest;

namespace {

// One run of the pass and the origins expected for its output. The cases set no expected output
// text, since ExpectMaps compares only the maps and prints the output when they differ.
struct FMapCase {
  FPassCase Pass;
  std::vector<std::string> Map;  // "file:line" per output line
};

// "file:line" of the input file.
std::string T(int Line) { return std::string(InputDir) + FileName + ":" + std::to_string(Line); }
// File is the name the map holds, not the spelling in the directive: an include written
// "inc\A.uci" is still expected as "inc/A.uci".
std::string At(const std::string& File, int Line) { return File + ":" + std::to_string(Line); }

// Checks each map twice, against the list written by hand and against the line count of the real
// output. The second check catches a case whose list and map agree with each other but miss a
// line.
void ExpectMaps(const std::vector<FMapCase>& Cases) {
  for (const FMapCase& c : Cases) {
    const FPassOutcome Out = RunPass(c.Pass);
    EXPECT_EQ(Out.Map, c.Map) << c.Pass.name << "\n" << Out.Output;
    // The map holds exactly the lines of the output, as an editor counts them.
    EXPECT_EQ(static_cast<INT>(Out.Map.size()), CountEditorLines(FString::FromUtf8(Out.Output).Raw()))
        << c.Pass.name;
  }
}

// Covers lines that map one to one as well as lines that are joined, generated or dropped, since
// each takes a different way through the recorder.
TEST(LineOrigin, EachKindOfLineMapsToWhereItCameFrom) {
  // The body has no line break, so the call's line stays one line and keeps its own number.
  const FFunctionDef Clamp{"Clamp(v)", "Clamp", "v = Min(v, 9)", {"v"}};
  // When an embedded text lacks its last line end, "q" and the "y" after it share an output line,
  // which keeps the place of "q"; the next entry is therefore T(3). A namespace value with a break
  // makes two output lines from a source line of span 1, so both map to T(1). "a\nb\r\n" is read
  // as one source line of span 2, so its lines map to 1 and 2.
  const std::vector<FMapCase> Cases = {
      {Case("plain lines, the last without line end").In("a\r\nb\r\nc"), {T(1), T(2), T(3)}},
      {Case("empty source").In(""), {}},
      {Case("skipped lines behind //").In("`ifdef(NO)\r\nx\r\n`else\r\ny\r\n`endif\r\nz\r\n"),
       {T(1), T(2), T(3), T(4), T(5), T(6)}},
      {Case("clean mode: left-out lines get no entries")
           .With(CLEAN)
           .In("`process\r\n`define(A)\r\na\r\n`ifdef(NO)\r\nb\r\n`endif\r\nc\r\n"),
       {T(3), T(7)}},
      {Case("raw include: its lines are those of the embedded file")
           .File("inc/A.uci", "p\r\nq\r\n")
           .In("x\r\n`include(inc/A.uci)\r\ny\r\n"),
       {T(1), T(2), At("inc/A.uci", 1), At("inc/A.uci", 2), T(3)}},
      {Case("raw include without a last line end: the next line continues it")
           .File("inc/A.uci", "p\r\nq")
           .In("`include(inc/A.uci)\r\ny\r\nz\r\n"),
       {T(1), At("inc/A.uci", 1), At("inc/A.uci", 2), T(3)}},
      {Case("raw include written with backslashes maps to the loaded file")
           .File("inc/A.uci", "p\r\n")
           .In("`include(inc\\A.uci)\r\n"),
       {T(1), At("inc/A.uci", 1)}},
      {Case("processed include").File("inc/B.uci", "`define(Z)\r\nr\r\n").In("`include(inc/B.uci,true)\r\ns\r\n"),
       {T(1), At("inc/B.uci", 1), At("inc/B.uci", 2), T(2)}},
      {Case("a line across the end of a processed include counts where it starts")
           .File("inc/B.uci", "r\r\nt")
           .In("`include(inc/B.uci,true)\r\ns\r\nu\r\n"),
       {T(1), At("inc/B.uci", 1), At("inc/B.uci", 2), T(3)}},
      {Case("processed include in clean mode")
           .With(CLEAN)
           .File("inc/B.uci", "`define(Z)\r\nr\r\n")
           .In("`include(inc/B.uci,true)\r\ns\r\n"),
       {At("inc/B.uci", 2), T(2)}},
      {Case("nested includes")
           .File("inc/Out.uci", "o1\r\n`include(inc/In.uci,true)\r\no3\r\n")
           .File("inc/In.uci", "i1\r\ni2\r\n")
           .In("`include(inc/Out.uci,true)\r\nm\r\n"),
       {T(1), At("inc/Out.uci", 1), At("inc/Out.uci", 2), At("inc/In.uci", 1), At("inc/In.uci", 2),
        At("inc/Out.uci", 3), T(2)}},
      {Case("one file embedded twice maps both times")
           .File("k.uc", "k\r\n")
           .In("`include(k.uc,true)\r\n`include(k.uc)\r\n"),
       {T(1), At("k.uc", 1), T(2), At("k.uc", 1)}},
      {Case("import: the #exec lines map to the directive")
           .File("Tex/A.pcx", "")
           .File("Tex/B.pcx", "")
           .In("`import(Tex,pcx,TEXTURE)\r\nz\r\n"),
       {T(1), T(1), T(1), T(2)}},
      {Case("import in clean mode").With(CLEAN).File("Tex/A.pcx", "").File("Tex/B.pcx", "").In("x\r\n`import(Tex,pcx,TEXTURE)\r\n"),
       {T(1), T(2), T(2)}},
      {Case("function expansion").Function(Clamp).In("a\r\n\tClamp(x);\r\nb\r\n"), {T(1), T(2), T(3)}},
      {Case("a namespace value holding a line break").Namespace("TWO", "p;\r\nq").In("TWO;\r\nz\r\n"),
       {T(1), T(1), T(2)}},
      {Case("log deletion").With(DELETELOG).In("a\r\nif (x) log(\"m\"); b();\r\nc\r\n"), {T(1), T(2), T(3)}},
      {Case("LF file in clean mode").With(CLEAN).In("a\n`define(X)\nb\n"), {T(1), T(3)}},
      {Case("CR file").In("a\r`ifdef(NO)\rb\r`endif\rc"), {T(1), T(2), T(3), T(4), T(5)}},
      {Case("LF include into a CR LF file").File("inc/L.uci", "p\n`define(Q)\nq\n").In("`include(inc/L.uci,true)\r\ns\r\n"),
       {T(1), At("inc/L.uci", 1), At("inc/L.uci", 2), At("inc/L.uci", 3), T(2)}},
      {Case("a lone LF inside a CR LF file is a line of its own")
           .With(CLEAN)
           .In("a\nb\r\n`define(X)\r\nc\rd\r\n"),
       {T(1), T(2), T(4), T(5)}},
  };
  ExpectMaps(Cases);
}

// The recorder on its own: pieces of output appended one after the other,
// each with the origin it came from; a piece that continues the output's open
// line adds no line for its start.
TEST(LineOrigin, PiecesThatContinueALineAddNoLineForIt) {
  struct FPiece {
    const TCHAR* Text;
    INT Line;  // its origin's line; Span 1
  };
  struct FCase {
    const char* name;
    std::vector<FPiece> Pieces;
    std::vector<std::string> Map;
  };
  const std::vector<FCase> Cases = {
      {"whole lines", {{u"a\r\n", 1}, {u"b\r\n", 2}}, {"F:1", "F:2"}},
      {"an open line continued", {{u"a", 1}, {u"b\r\n", 2}, {u"c\r\n", 3}}, {"F:1", "F:3"}},
      // "b" continues line 1; "c" is the piece's second line, line 3 of F.
      {"an open line continued by a text of two lines", {{u"a", 1}, {u"b\r\nc\r\n", 2}}, {"F:1", "F:3"}},
      // The LF completes the CR of line 1 and adds no output line; "b" is the
      // piece's second line.
      {"a CR ended by the LF of the next piece", {{u"a\r", 1}, {u"\nb\r\n", 2}}, {"F:1", "F:3"}},
      {"a CR, then a line", {{u"a\r", 1}, {u"b\r\n", 2}}, {"F:1", "F:2"}},
      {"an empty piece changes nothing", {{u"a", 1}, {u"", 2}, {u"b\r\n", 3}}, {"F:1"}},
  };
  for (const FCase& c : Cases) {
    FOutputLineMap Map;
    // The recorder remembers between pieces whether the output ends in an open line or a "\r", so
    // each case needs a fresh one along with a fresh map.
    FOutputLineRecorder Recorder(&Map);
    const INT Source = Map.SourceIndex(TEXT("F"));
    for (const FPiece& Piece : c.Pieces) {
      FLineOrigin Origin;
      Origin.Source = Source;
      Origin.Line = Piece.Line;
      // For "\nb\r\n" this count is 2, including the line ended by the "\n". Append takes that one
      // off again when the "\n" only completes a "\r" before it.
      const INT Lines = CountEditorLines(Piece.Text);
      // Equal span and line count make Record map line for line. With a different span the piece
      // would count as generated text, and "c" in the third case would get F:2 instead of F:3.
      Origin.Span = Lines;
      Recorder.Record(Piece.Text, Lines, Origin);
    }
    std::vector<std::string> Got;
    // Map lines count from 1, so NumLines itself is the last valid one.
    for (INT Line = 1; Line <= Map.NumLines(); ++Line) {
      FString File;
      INT SourceLine = 0;
      Map.Find(Line, File, SourceLine);
      Got.push_back(File.ToUtf8() + ":" + std::to_string(SourceLine));
    }
    EXPECT_EQ(Got, c.Map) << c.name;
  }
}

// The map must stay compact: neighbouring lines with consecutive numbers in one file share a run
// instead of taking one each.
TEST(LineOrigin, LongRunsOfOneFileStayOneRun) {
  std::string Source;
  for (int I = 0; I < 500; ++I) Source += "var int V;\r\n";
  FPassCase C = Case("a copied block").File("inc/A.uci", Source).In(Source + "`include(inc/A.uci,true)\r\n" + Source);
  const FPassOutcome Out = RunPass(C);
  // 500 lines, the directive, 500 embedded lines and 500 more make 1501. This has to be an ASSERT,
  // because the checks below index the vector up to 1500.
  ASSERT_EQ(Out.Map.size(), 1501u);
  EXPECT_EQ(Out.Map[499], T(500));
  EXPECT_EQ(Out.Map[500], T(501));
  EXPECT_EQ(Out.Map[501], At("inc/A.uci", 1));
  // The embedded lines take indexes 501 to 1000, so the input resumes here with the line after the
  // directive.
  EXPECT_EQ(Out.Map[1001], T(502));
  EXPECT_EQ(Out.Map[1500], T(1001));
  EXPECT_EQ(Out.Runs, 3);
}

}  // namespace
