// The preprocessor's analysis of a document: what it shows the editor, and
// that its processed text is what a run writes.
#include "lsp/product_analyzer.h"

#include <gtest/gtest.h>

#include "lsp/analysis_fixture.h"
#include "lsp/editor_text.h"
#include "lsp/open_documents.h"
#include "platform/file_text.h"

namespace {

using lsptest::FactAt;
using lsptest::Show;
using lsptest::Utf8;

const char* const ProjectFile =
    "[project]\r\n"
    "path=Mod\r\n"
    "native_offset=100\r\n"
    "[globals]\r\n"
    "LEVEL=3\r\n"
    "BUILD=release\r\n"
    "[namespace]\r\n"
    "PKG=ModPkg\r\n"
    "[functions]\r\n"
    "Twice(X)=X+X\r\n";

// Latin-1 Text as the bytes of a UTF-16 file with its byte-order mark.
std::string Utf16Le(const std::string& Text) {
  // The mark FF FE says low byte first, so each character is followed by a zero high byte. That
  // holds only for Latin-1, whose codes fit in one byte: E9 becomes E9 00.
  std::string Bytes = "\xff\xfe";
  for (char C : Text) {
    Bytes += C;
    Bytes += '\0';
  }
  return Bytes;
}

// Count lines that each number one native function.
std::string Numbered(int Count) {
  std::string Lines;
  for (int I = 0; I < Count; ++I) Lines += "x = `write(__NUMERATE_CPP__);\r\n";
  return Lines;
}

// A project of four classes run from /W: A numbers a native function after
// B (two) and C (one), which the run processes before it; D has no marker.
struct FModFixture : lsptest::FAnalysisFixture {
  FModFixture() {
    AddFiles({
        {"/W/Mod/Mod.upc", ProjectFile},
        {"/W/Mod/inc/Shared.uci", "// shared\r\nconst SHARED = `write(LEVEL);\r\n"},
        {"/W/Mod/classes/preprocessor/A.uc",
         "`process\r\nclass A extends Actor;\r\n`include(inc/Shared.uci,true)\r\n`define(LOCAL, 5)\r\n"
         "`if(LEVEL>=2)\r\nvar int PKG_Level;\r\n`endif\r\nN = `write(__NUMERATE_CPP__); // of A\r\n"
         "function F() { Twice(N); }\r\n// __CLASS__\r\n"},
        {"/W/Mod/classes/preprocessor/B.uc", "`process\r\nclass B extends Actor;\r\n" + Numbered(2)},
        {"/W/Mod/classes/preprocessor/C.uc", "`process\r\nclass C extends Actor;\r\n" + Numbered(1)},
        {"/W/Mod/classes/preprocessor/D.uc", "class D extends Actor;\r\n`bogus\r\n"},
    });
  }
  // Text, when given, is the editor's text of the class, and the file need not be in the fixture:
  // many tests pass E.uc this way.
  FAnalysis Class(const std::string& Name, const std::string* Text = nullptr) {
    return Analyze("/W/Mod/classes/preprocessor/" + Name, "/W/Mod/Mod.upc", Text);
  }
};

TEST(ProductAnalyzerTest, ProcessedTextIsWhatTheRunWrites) {
  FModFixture F;
  std::map<std::string, std::string> Processed;
  for (const char* Name : {"A.uc", "B.uc", "C.uc", "D.uc"}) {
    const FAnalysis Analysis = F.Class(Name);
    Processed[Name] = Utf8(Analysis.ProcessedText);
  }
  // Checked before the first RunAndRead, since a run does write its output. The message is
  // evaluated only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(F.Files.Writes.empty()) << "the analysis wrote " << Utf8(F.Files.Writes.front());
  for (const char* Name : {"A.uc", "B.uc", "C.uc", "D.uc"}) {
    EXPECT_EQ(Processed[Name], F.RunAndRead("/W", "project=Mod/Mod.upc", std::string("/W/Mod/classes/") + Name)) << Name;
  }
  // The offset 100 plus two numbers of B and one of C gives 103. Comparing with the run alone
  // would not show that the number itself is right.
  EXPECT_NE(Processed["A.uc"].find("N = 103; // of A\r\n"), std::string::npos) << Processed["A.uc"];
}

TEST(ProductAnalyzerTest, ProcessedTextFollowsTheProjectsSettings) {
  struct FCase {
    const char* name;
    const char* Keys;  // more keys of [project]
    std::string Text;
  };
  // One text serves three settings: it has bare LF line ends, directives and a log call. The
  // forced case below has no marker instead, so its directive is processed only because of bForce.
  const std::string Lf = "`process\nclass E extends Actor;\n`ifdef(LEVEL)\nlog(\"x\"); var int A;\n`endif\n";
  const FCase Cases[] = {
      {"clean", "clean=true\r\n", Lf},
      {"line ends made CR LF", "normalizeeol=true\r\n", Lf},
      {"log calls deleted", "bDeleteLog=true\r\n", Lf},
      {"every file forced", "bForce=true\r\n", "class E extends Actor;\n`write(LEVEL)\n"},
      {"a UTF-16 file", "", Utf16Le("`process\r\n\xe9 `write(LEVEL)\r\n")},
  };
  for (const FCase& c : Cases) {
    FModFixture F;
    F.AddFiles({{"/W/Mod/Mod.upc", std::string(ProjectFile).insert(11, c.Keys)},
                {"/W/Mod/classes/preprocessor/E.uc", c.Text}});
    const std::string Processed = EditorText(F.Class("E.uc").ProcessedText);
    std::string Written = F.RunAndRead("/W", "project=Mod/Mod.upc", "/W/Mod/classes/E.uc");
    FTextForm Form;
    // The run's bytes are decoded first and both sides pass through EditorText, so the characters
    // are compared and not the stored encoding. The UTF-16 case needs this.
    EXPECT_EQ(Processed, EditorText(DecodeText(Written, Form))) << c.name;
  }
}

TEST(ProductAnalyzerTest, NumbersFollowTheEditsOfTheClassesBefore) {
  FModFixture F;
  EXPECT_NE(Utf8(F.Class("A.uc").ProcessedText).find("N = 103;"), std::string::npos);
  // C numbers three now: A starts at 105.
  F.Files.AddFile(TEXT("/W/Mod/classes/preprocessor/C.uc"), "`process\r\n" + Numbered(3));
  const std::string After = Utf8(F.Class("A.uc").ProcessedText);
  EXPECT_NE(After.find("N = 105;"), std::string::npos) << After;
  EXPECT_EQ(After, F.RunAndRead("/W", "project=Mod/Mod.upc", "/W/Mod/classes/A.uc"));
}

TEST(ProductAnalyzerTest, DiagnosticsAreInTheirFilesOverTheirDirectives) {
  struct FCase {
    const char* name;
    std::string Text;
    std::string Expected;
  };
  const std::string Self = "/W/Mod/classes/preprocessor/E.uc";
  // An expected entry reads path, line, start and end column, severity, text. Lines count from 1,
  // columns from 0, and the end is exclusive. Columns are characters and not bytes: the two bytes
  // c3 a9 are one character, then comes a blank, so the six characters of the unknown directive
  // cover 2-8.
  const FCase Cases[] = {
      {"none", "`process\r\nclass E extends Actor;\r\n", ""},
      {"unknown directive, over its word", "`process\r\n\xc3\xa9 `bogus here\r\n", "[" + Self + ":2:2-8 W unknown directive `bogus]"},
      {"block left open, over its opener",
       "`process\r\nx\r\n  `ifdef(LEVEL) // open\r\n",
       "[" + Self + ":3:2-15 E `ifdef(LEVEL) is not closed]"},
      {"the quoted directive of several", "`process\r\n`log(hi) `define(LEVEL)\r\n",
       "[" + Self + ":2:9-23 W `define(LEVEL) has no effect: LEVEL is already defined]"},
      {"a line without directive: the whole line", "`process\r\n`include(inc/Gone.uci)\r\n",
       "[" + Self + ":2:0-22 W include file not found: Mod/inc/Gone.uci]"},
      {"in the embedded file, at its own line", "`process\r\n`include(inc/Bad.uci,true)\r\n",
       "[/W/Mod/inc/Bad.uci:2:0-10 W unknown directive `ifdeff]"},
      {"an error", "`process\r\n`error(stop here)\r\n", "[" + Self + ":2:0-17 E stop here]"},
  };
  for (const FCase& c : Cases) {
    FModFixture F;
    // On the disk in every case but embedded by only one, where the finding must carry this file's
    // path and line instead of those of the include in E.uc.
    F.AddFiles({{"/W/Mod/inc/Bad.uci", "ok\r\n`ifdeff(X)\r\n"}});
    EXPECT_EQ(Show(F.Class("E.uc", &c.Text).Diagnostics), c.Expected) << c.name;
  }
}

TEST(ProductAnalyzerTest, OpenDocumentsAreReadWithTheirUnsavedText) {
  FModFixture F;
  FOpenDocuments Open(false);
  FOverlayFileManager Files(Open, F.Files);
  Open.Set("file:///W/Mod/inc/Shared.uci", TEXT("/W/Mod/inc/Shared.uci"), "x\r\n`bogus\r\n", 2);
  std::string Project = ProjectFile;
  Project.replace(Project.find("LEVEL=3"), 7, "LEVEL=1");
  Open.Set("file:///W/Mod/Mod.upc", TEXT("/W/Mod/Mod.upc"), Project, 2);
  // Built by hand so that Files is the overlay. A.uc itself is not open, so its text is taken from
  // the disk, while its embedded file and its project come from the open documents.
  FAnalysisRequest Request;
  Request.Path = TEXT("/W/Mod/classes/preprocessor/A.uc");
  F.Files.GetFile(Request.Path, Request.Text);
  Request.Project = TEXT("/W/Mod/Mod.upc");
  Request.Files = &Files;
  const FAnalysis A = F.Analyzer.Analyze(Request);
  EXPECT_EQ(Show(A.Diagnostics), "[/W/Mod/inc/Shared.uci:2:0-6 W unknown directive `bogus]");
  const std::string Processed = Utf8(A.ProcessedText);
  // An unknown directive stays in the output as a comment, so the finding and the text agree on
  // the line.
  EXPECT_NE(Processed.find("x\r\n//`bogus\r\n"), std::string::npos) << Processed;
  // The project file's unsaved global skips the block.
  EXPECT_NE(Processed.find("\r\n//var int PKG_Level;\r\n"), std::string::npos) << Processed;
}

TEST(ProductAnalyzerTest, AClassWithoutTheMarkerIsCopied) {
  FModFixture F;
  const FAnalysis D = F.Class("D.uc");
  // The same unknown directive is reported in marked classes; here the missing marker keeps the
  // pass's findings from being shown.
  EXPECT_EQ(Show(D.Diagnostics), "");
  EXPECT_EQ(Utf8(D.ProcessedText), "class D extends Actor;\r\n`bogus\r\n");
}

TEST(ProductAnalyzerTest, TheProjectFileShowsItsOwnFindings) {
  FModFixture F;
  F.AddFiles({{"/W/Mod/Mod.upc", std::string(ProjectFile).insert(11, "clen=true\r\n") + "[extras]\r\n"}});
  const std::string Expected =
      "[/W/Mod/Mod.upc:2:0-9 W unknown key clen in [project]][/W/Mod/Mod.upc:12:0-8 W unknown section [extras]]";
  // No project is named: a .upc document is its own project.
  EXPECT_EQ(Show(F.Analyze("/W/Mod/Mod.upc", "").Diagnostics), Expected);
  // A class of the project shows them in the project file too.
  EXPECT_EQ(Show(F.Class("C.uc").Diagnostics), Expected);
}

TEST(ProductAnalyzerTest, AnUnusableProjectIsSaidInBothFiles) {
  struct FCase {
    const char* name;
    std::string ProjectText;
    std::string Expected;
  };
  const std::string Class = "/W/Mod/classes/preprocessor/C.uc";
  const FCase Cases[] = {
      {"no path", "[project]\r\ninput=x\r\n",
       "[/W/Mod/Mod.upc:1:0-9 E no path= in [project]][" + Class +
           ":1:0-end W not processed: the run stops at its project /W/Mod/Mod.upc (Project directory not specified!)]"},
      {"one folder for input and output", "[project]\r\npath=Mod\r\ninput=classes\r\n",
       "[/W/Mod/Mod.upc:2:0-end E Input and output folders are the same: Mod/classes][" + Class +
           ":1:0-end W not processed: the run stops at its project /W/Mod/Mod.upc (Input and output folders are the "
           "same: Mod/classes)]"},
  };
  for (const FCase& c : Cases) {
    FModFixture F;
    F.AddFiles({{"/W/Mod/Mod.upc", c.ProjectText}});
    EXPECT_EQ(Show(F.Class("C.uc").Diagnostics), c.Expected) << c.name;
  }
}

TEST(ProductAnalyzerTest, APackageWithoutProjectFileGetsItsDefaults) {
  lsptest::FAnalysisFixture F;
  // The empty file gives the folder /W/System, from which the run below starts. No project file
  // exists, so the package's name has to come from its folder, Pkg.
  F.AddFiles({{"/W/Pkg/classes/preprocessor/A.uc", "`process\r\nvar string S; // __SELF__ __UENGINEVERSION__\r\n`bogus\r\n"},
              {"/W/System/.keep", ""}});
  const FAnalysis A = F.Analyze("/W/Pkg/classes/preprocessor/A.uc", "");
  EXPECT_EQ(Show(A.Diagnostics), "[/W/Pkg/classes/preprocessor/A.uc:3:0-6 W unknown directive `bogus]");
  EXPECT_EQ(Utf8(A.ProcessedText), F.RunAndRead("/W/System", "project=Pkg -bIsPackage", "/W/Pkg/classes/A.uc"));
  EXPECT_NE(Utf8(A.ProcessedText).find("S; // Pkg 227"), std::string::npos) << Utf8(A.ProcessedText);
}

TEST(ProductAnalyzerTest, HoverTellsValuesAndWhereTheyComeFrom) {
  struct FCase {
    const char* name;
    INT Line, Column;
    const char* Hover;  // "" for no fact
    const char* Target;
    INT TargetLine;
  };
  const FCase Cases[] = {
      {"a global in a condition", 5, 4,
       "`LEVEL` = `3` (global, Mod.upc line 5 [globals])\n\nThe condition compares `3` >= `2`: true.", "/W/Mod/Mod.upc", 5},
      {"a name of the file", 4, 9,
       "`LOCAL` = `5` (defined in this file at line 4; the value the whole file leaves)",
       "/W/Mod/classes/preprocessor/A.uc", 4},
      {"the embedded file", 3, 12, "embeds `inc/Shared.uci`: `/W/Mod/inc/Shared.uci`, processed as source",
       "/W/Mod/inc/Shared.uci", 1},
      {"the numbering", 8, 15, "`__NUMERATE_CPP__` = `103` (built-in: the next native number; this file's first is 103)", "", 0},
      {"a built-in macro", 10, 9, "`__CLASS__` = `A` (built-in: the class the file declares)", "", 0},
      {"a function call", 9, 17, "`Twice(X)` = `X+X` (function, Mod.upc line 10 [functions])", "/W/Mod/Mod.upc", 10},
      {"a namespace", 6, 9, "`PKG` is replaced by `ModPkg` (global namespace, Mod.upc line 8 [namespace])", "/W/Mod/Mod.upc", 8},
      {"plain code", 2, 2, "", "", 0},
  };
  FModFixture F;
  const FAnalysis A = F.Class("A.uc");
  for (const FCase& c : Cases) {
    const SPositionFact* Fact = FactAt(A, c.Line, c.Column);
    // An empty expected hover means that there must be no fact at all, so the round ends before
    // anything is read through the pointer.
    if (!*c.Hover) {
      EXPECT_EQ(Fact, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(Fact, nullptr) << c.name;
    EXPECT_EQ(Utf8(Fact->HoverMarkdown), c.Hover) << c.name;
    // The test looks at the target's first character, so an empty string stands for no definition.
    ASSERT_EQ(Fact->Definition.has_value(), *c.Target != 0) << c.name;
    if (Fact->Definition) {
      EXPECT_EQ(Utf8(Fact->Definition->Path), c.Target) << c.name;
      EXPECT_EQ(Fact->Definition->Line, c.TargetLine) << c.name;
    }
  }
}

TEST(ProductAnalyzerTest, ANameDefinedInAnEmbeddedFileLeadsThere) {
  FModFixture F;
  F.AddFiles({{"/W/Mod/inc/Defs.uci", "// definitions\r\n`define(FROMHEADER, 7)\r\n"},
              {"/W/Mod/classes/preprocessor/E.uc",
               "`process\r\nclass E extends Actor;\r\n`include(inc/Defs.uci,true)\r\ny = `write(FROMHEADER);\r\n"}});
  const FAnalysis A = F.Class("E.uc");
  const SPositionFact* Fact = FactAt(A, 4, 13);
  ASSERT_NE(Fact, nullptr);
  EXPECT_NE(Utf8(Fact->HoverMarkdown).find("`7`"), std::string::npos) << Utf8(Fact->HoverMarkdown);
  EXPECT_NE(Utf8(Fact->HoverMarkdown).find("Defs.uci line 2"), std::string::npos) << Utf8(Fact->HoverMarkdown);
  ASSERT_TRUE(Fact->Definition.has_value());
  EXPECT_EQ(Utf8(Fact->Definition->Path), "/W/Mod/inc/Defs.uci");
  EXPECT_EQ(Fact->Definition->Line, 2);
}

TEST(ProductAnalyzerTest, HoverSaysWhatAConditionCompares) {
  struct FCase {
    const char* name;
    std::string Line;
    INT At, Column;  // the fact's line and column
    const char* Hover;
  };
  const FCase Cases[] = {
      {"in a comparison", "`if(MISSING==3)", 2, 5,
       "`MISSING` is not defined\n\nThe condition compares `MISSING` == `3`: false."},
      {"on the right of a comparison", "`if(3 < MISSING)", 2, 9,
       "`MISSING` is not defined\n\nThe condition compares `3` < `MISSING`: false."},
      {"a definition test", "`if(!MISSING && LEVEL)", 2, 6,
       "`MISSING` is not defined\n\nThe condition tests whether it is defined: false."},
      {"undone in the file", "`define(GONE)\r\n`undef(GONE)\r\n`ifdef(GONE)\r\n`endif", 4, 8,
       "`GONE` is not defined at the end of the file (`define at line 2)"},
      {"written as it is", "x = `write(MISSING);", 2, 12, "`MISSING` is not defined\n\n`write puts the text itself into the line."},
      {"a missing include", "`include(inc/Gone.uci)", 2, 10, "embeds `inc/Gone.uci`: `/W/Mod/inc/Gone.uci`, **not found**"},
      {"a macro in a condition, in any letter case", "class E extends Actor;\r\n`if(__class__==E)", 3, 5,
       "`__class__` = `E` (built-in: the class the file declares)\n\nThe condition compares `E` == `E`: true."},
      {"a macro in a write stays text", "x = `write(__CLASS__);", 2, 12,
       "`__CLASS__` is not defined\n\n`write puts the text itself into the line."},
  };
  for (const FCase& c : Cases) {
    FModFixture F;
    const std::string Text = "`process\r\n" + c.Line + "\r\n";
    const FAnalysis A = F.Class("E.uc", &Text);
    const SPositionFact* Fact = FactAt(A, c.At, c.Column);
    ASSERT_NE(Fact, nullptr) << c.name;
    EXPECT_EQ(Utf8(Fact->HoverMarkdown), c.Hover) << c.name;
  }
}

TEST(ProductAnalyzerTest, OddTextsGiveAnAnswer) {
  // Broken or extreme input: unclosed parentheses, empty arguments, stray bytes, mixed line ends,
  // a path that climbs above the root. What counts is that an analysis returns; one without facts
  // or diagnostics passes too.
  const char* const Texts[] = {
      "", "`", "``", "`process", "`process\r\n`if(", "`process\r\n`if(()", "`process\r\n`write(", "`process\r\n`write(?",
      "`process\r\n`write(a?:)", "`process\r\n`write(?:b", "`process\r\n`include(", "`process\r\n`include(,true)",
      "`process\r\n`define(,)", "`process\r\n`define( , x)", "`process\r\n`ifdef()\r\n`endif`endif",
      "`process\r\n`else if(", "`process\r\n`if(A==)", "`process\r\n`if(defined(A) && !B || (C<>D))",
      "`process\r\n`namespace(N,)\r\nN N N", "`process\r\n__LINE____FILE__ ____", "`process\r\nTwice(Twice(",
      "`process\r\n`include(inc/Shared.uci,true)`include(inc/Shared.uci,true)", "\r\r\n\n`process\r",
      "`process\r\n\xff\xfe`bogus\xc3", "`process\r\n`require(../../../../x)",
  };
  for (const char* Text : Texts) {
    // A new fixture for each text, so that nothing one analysis keeps can affect the next.
    FModFixture F;
    const std::string Source = Text;
    const FAnalysis A = F.Class("E.uc", &Source);
    for (const SPositionFact& Fact : A.Facts) EXPECT_LE(Fact.StartColumn, Fact.EndColumn) << Text;
    for (const SAnalysisDiagnostic& D : A.Diagnostics) EXPECT_GE(D.Line, 1) << Text;
    EXPECT_TRUE(F.Files.Writes.empty() && F.Files.Deletes.empty()) << Text;
  }
}

TEST(ProductAnalyzerTest, OutlineHoldsDefinitionsBlocksAndIncludes) {
  FModFixture F;
  const std::string Text =
      "`process\r\n`define(A, 1)\r\n`ifdef(A)\r\n  `namespace(N, x)\r\n  `if(A==1)\r\n  `else\r\n  `endif\r\n`endif\r\n"
      "`include(inc/Shared.uci)\r\n`remove.start\r\n";
  std::string Shown;
  // An entry shows name, kind, first and last line, then the columns. In the expected text kind 0
  // is a definition, 1 a block and 2 an include.
  for (const SDocumentSymbol& S : F.Class("E.uc", &Text).Symbols) {
    Shown += "[" + Utf8(S.Name) + " " + std::to_string(static_cast<int>(S.Kind)) + " " + std::to_string(S.Line) + "-" +
             std::to_string(S.EndLine) + " " + std::to_string(S.StartColumn) + ":" + std::to_string(S.EndColumn) + "]";
  }
  EXPECT_EQ(Shown,
            "[A 0 2-2 8:9][ifdef(A) 1 3-8 0:9][N 0 4-4 13:14][if(A==1) 1 5-7 2:11][inc/Shared.uci 2 9-9 9:23]"
            "[remove.start 1 10-11 0:13]");
}

}  // namespace
