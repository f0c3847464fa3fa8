// The frame of the pass: line model, counters, built-in macros, namespaces,
// the "//" and "//`" output forms, clean mode, the order of the directive
// table and texts of many megabytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/pass_fixture.h"

using namespace passtest;
using namespace std::string_literals;

// Runs short source texts through the pass and compares what comes out with results written by
// hand. Most tests keep a table of cases: chained calls give a case its input, mode flags, names
// and files, then the output, messages, counters or local names it expects, and a loop hands the
// cases to ExpectPass one by one. Two tests leave this pattern: one calls IsDirective on single
// lines, the other builds texts of up to millions of characters and compares the result of RunPass
// itself. The tables lean on one shared rule: on a directive line, names stay unreplaced before
// its directives run.
TEST(SourcePass, LinesAndCounters) {
  // The first counter is the number the next line would get from __LINE__, the second the next
  // source line, the third the total. A final break starts no further line, so "a\r\nb\r\n" and
  // "a\r\nb" both end at 3, 3, 2, while an empty source ends at 1, 1, 0. A marker line left out in
  // clean mode moves only the second counter, hence 2, 3, 2. The NUL case needs the s suffix: as
  // plain literals its texts would be cut at their first NUL.
  const FPassCase Cases[] = {
      Case("empty source").In("").Out("").Counters(1, 1, 0),
      Case("lines are copied").In("a\r\nb\r\n").Out("a\r\nb\r\n").Counters(3, 3, 2),
      Case("last line without break").In("a\r\nb").Out("a\r\nb").Counters(3, 3, 2),
      Case("bare line feeds end lines").In("a\nb\n").Out("a\nb\n").Counters(3, 3, 2),
      Case("bare carriage returns end lines").In("a\rb\r").Out("a\rb\r").Counters(3, 3, 2),
      Case("bare line feeds normalised").With(NORMALIZEEOL).In("a\nb\n").Out("a\r\nb\r\n").Counters(3, 3, 2),
      Case("normalisation leaves mixed text").With(NORMALIZEEOL).In("a\r\nb\nc").Out("a\r\nb\nc").Counters(3, 3, 2),
      Case("empty lines").In("\r\n\r\n").Out("\r\n\r\n").Counters(3, 3, 2),
      Case("NUL characters are text").In("a\0b\r\n`log(x\0y)\r\n"s).Out("a\0b\r\n//`log(x\0y)\r\n"s).Log({"...x\0y"s}),
      Case("marker written as comment").In("`process\r\nx\r\n").Out("//`process\r\nx\r\n").Counters(3, 3, 2),
      Case("marker left out in clean mode").With(CLEAN).In("`process\r\nx\r\n").Out("x\r\n").Counters(2, 3, 2),
      Case("marker after code in clean mode drops the code").With(CLEAN).In("class A; // `process\r\nx\r\n").Out("x\r\n"),
      Case("skipped line counted and commented")
          .In("`ifdef(NO)\r\nx=__LINE__ r=__RELATIVE_LINE__\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//x=2 r=2\r\n//`endif\r\n")
          .Counters(4, 4, 3),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// One form is chosen for the whole text: CR LF if it occurs anywhere, otherwise CR if there is
// one, otherwise LF. Other break characters are then ordinary text inside a line. So
// "`log(a)\n`log(b)\r\nc\n" has two lines, not three, and only the first log of its first line
// prints, though both are commented out. For the same reason -normalizeeol leaves "a\r\nb\nc"
// alone: it already counts as a CR LF text. Lines that an import adds must end in the chosen form
// too.
TEST(SourcePass, EveryLineEndForm) {
  // A text is split at its own line ends and comes back in its own form;
  // -normalizeeol gives every result CR LF line ends.
  const FPassCase Cases[] = {
      Case("lf file: every directive runs, the output stays lf")
          .In("`process\nclass Foo extends Actor;\n`define(A)\n`ifdef(A)\nx=__LINE__/__TOTAL_LINES__\n`else\ny\n`endif\n")
          .Out("//`process\nclass Foo extends Actor;\n//`define(A)\n//`ifdef(A)\nx=5/8\n//`else\n//y\n//`endif\n")
          .Counters(9, 9, 8),
      Case("cr file").In("`ifdef(NO)\rx\r`endif\ry=__LINE__\r").Out("//`ifdef(NO)\r//x\r//`endif\ry=4\r"),
      Case("lf file without a final break").In("a\n`log(b)").Out("a\n//`log(b)").Log({"...b"}).Counters(3, 3, 2),
      Case("lf file in clean mode loses only the directive lines")
          .With(CLEAN)
          .In("`process\n`define(A)\nx=__LINE__\n")
          .Out("x=1\n"),
      Case("one crlf makes a crlf file: a bare lf stays inside its line")
          .In("`log(a)\n`log(b)\r\nc\n")
          .Out("//`log(a)\n//`log(b)\r\nc\n")
          .Log({"...a"})
          .Counters(3, 3, 2),
      Case("cr and bare lf without crlf: cr ends lines, the lf stays")
          .In("a\nb\r`log(c)\r")
          .Out("a\nb\r//`log(c)\r")
          .Log({"...c"})
          .Counters(3, 3, 2),
      Case("imported lines take the file's form")
          .Folder("T")
          .File("T/a.pcx", "")
          .In("`import(T,pcx,TEXTURE)\nx\n")
          .Out("//`import(T,pcx,TEXTURE)\n#exec TEXTURE IMPORT NAME=a FILE=\"T/a.pcx\"\nx\n"),
      Case("normalizeeol: an lf file comes out crlf").With(NORMALIZEEOL).In("`log(a)\nb\n").Out("//`log(a)\r\nb\r\n").Log({"...a"}),
      Case("normalizeeol: a cr file comes out crlf").With(NORMALIZEEOL).In("a\rb").Out("a\r\nb"),
      Case("normalizeeol leaves a crlf file").With(NORMALIZEEOL).In("a\r\nb\nc").Out("a\r\nb\nc"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(SourcePass, BuiltInMacros) {
  // The expected date is fixed text, so the clock behind these cases has to stand still at that
  // minute. In the last case "`write" puts its argument into the line, and the __FILE__ it brings
  // in stays as written, because the line was ruled out for macros before the directive ran.
  const FPassCase Cases[] = {
      Case("every macro, in order, with its message")
          .With(DEBUG)
          .In("f=__FILE__ l=__LINE__ r=__RELATIVE_LINE__ t=__TOTAL_LINES__ c=__CLASS__ d=__DATE__ s=__SELF__ "
              "v=__UENGINEVERSION__\r\n")
          .Out("f=Test.uc l=1 r=1 t=1 c=Test d=05-03-2009 9:05 s=MyPkg v=227\r\n")
          .Log({"...macro __FILE__ found. Value inserted: Test.uc", "...macro __LINE__ found. Value inserted: 1",
                "...macro __RELATIVE_LINE__ found. Value inserted: 1",
                "...macro __TOTAL_LINES__ found. Value inserted: 1", "...macro __CLASS__ found. Value inserted: Test",
                "...macro __DATE__ found. Value inserted: 05-03-2009 9:05",
                "...macro __SELF__ found. Value inserted: MyPkg",
                "...macro __UENGINEVERSION__ found. Value inserted: 227"}),
      Case("messages only in debug mode").In("__CLASS__\r\n").Out("Test\r\n"),
      Case("two occurrences both replaced").In("a\r\nx = __LINE__ + __LINE__;\r\n").Out("a\r\nx = 2 + 2;\r\n"),
      Case("macro names are exact").In("__line__ __File__\r\n").Out("__line__ __File__\r\n"),
      Case("directive line keeps macro names").In("`log(__LINE__)\r\n").Out("//`log(__LINE__)\r\n").Log({"...__LINE__"}),
      Case("backtick at index 1 is a directive line").In(" `log(__LINE__)\r\n").Out(" //`log(__LINE__)\r\n").Log({"...__LINE__"}),
      Case("indented directive sees replaced macros").In("a\r\n  `log(__LINE__)\r\n").Out("a\r\n  //`log(2)\r\n").Log({"...2"}),
      Case("indented define stores the replaced value")
          .In("    `define(X,__FILE__)\r\n")
          .Out("    //`define(X,Test.uc)\r\n")
          .Locals("X=Test.uc||"),
      Case("define at index 0 stores the macro name")
          .In("`define(X,__FILE__)\r\n")
          .Out("//`define(X,__FILE__)\r\n")
          .Locals("X=__FILE__||"),
      Case("a line holding `write is a directive line").In("      x = `write(__FILE__);\r\n").Out("      x = __FILE__;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Namespaces are plain text replacement: a name matches inside longer words, so ID with the value
// 7 turns VALID into VAL7. They share the directive line rule with the built-in macros but differ
// in skipped blocks, where VER stays as written although __LINE__ is still replaced there. A local
// namespace works from the line after its directive, so neither an earlier line nor the
// directive's own text changes.
TEST(SourcePass, Namespaces) {
  const FPassCase Cases[] = {
      Case("global namespace replaced, message in debug mode")
          .With(DEBUG)
          .Namespace("VER", "1.5")
          .In("x = VER;\r\n")
          .Out("x = 1.5;\r\n")
          .Log({"...global namespace detected. Value inserted: 1.5"}),
      Case("names match inside words").Namespace("ID", "7").In("VALID\r\n").Out("VAL7\r\n"),
      Case("not on directive lines").Namespace("VER", "1.5").In("`log(VER)\r\n").Out("//`log(VER)\r\n").Log({"...VER"}),
      Case("indented directive sees the value").Namespace("VER", "1.5").In("  `log(VER)\r\n").Out("  //`log(1.5)\r\n").Log({"...1.5"}),
      Case("not on skipped lines")
          .Namespace("VER", "1.5")
          .In("`ifdef(NO)\r\nVER\r\n`endif\r\nVER\r\n")
          .Out("//`ifdef(NO)\r\n//VER\r\n//`endif\r\n1.5\r\n"),
      Case("a local namespace holds from the next line on")
          .In("ID\r\n`namespace(ID,7)\r\nVALID\r\n")
          .Out("ID\r\n//`namespace(ID,7)\r\nVAL7\r\n"),
      Case("a global value follows the file").Namespace("WHO", "__CLASS__").In("WHO\r\n").Out("Test\r\n"),
      Case("names beyond the 8-bit range").Namespace("\u0416\u0416", "zh").In("a\u0416\u0416b \u0416\r\n").Out("azhb \u0416\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Outside clean mode the backticks of a directive line get "//" in front, one by one, unless the
// line already holds "//`"; then its text stays as it is, though its directives still run. In
// clean mode a directive takes the whole line with it, code included, so "x = 1; `log(hi)" leaves
// only its message.
TEST(SourcePass, OutputFormsAndCleanMode) {
  // Clean mode empties the line as soon as one directive has run, so the later ones find nothing.
  // In "`define(A) `log(x) `define(B)" only A is defined and nothing is logged. In "`ifdef(NO)
  // `endif" the closer is never seen, the block stays open over x and the third line closes it.
  // The counters 2, 4, 3 there show that the skipped x still advances the first counter although
  // it writes nothing, while the two directive lines do not.
  const FPassCase Cases[] = {
      Case("directive after code becomes a comment").In("x = 1; `log(hi)\r\n").Out("x = 1; //`log(hi)\r\n").Log({"...hi"}),
      Case("clean mode drops the whole line, message kept").With(CLEAN).In("x = 1; `log(hi)\r\ny\r\n").Out("y\r\n").Log({"...hi"}).Counters(2, 3, 2),
      Case("every backtick of a line is turned")
          .In("a `b `c\r\n")
          .Out("a //`b //`c\r\n")
          .Log({WarningAt(1, "unknown directive `b"), WarningAt(1, "unknown directive `c")}),
      Case("a line holding //` keeps its backticks, its directives run")
          .In("//`define(A) `x\r\n`ifdef(A)\r\nyes\r\n`endif\r\n")
          .Out("//`define(A) `x\r\n//`ifdef(A)\r\nyes\r\n//`endif\r\n")
          .Locals("A=null||"),
      Case("triggers are exact")
          .In("`IFDEF(A)\r\n`Log(x)\r\n")
          .Out("//`IFDEF(A)\r\n//`Log(x)\r\n")
          .Log({WarningAt(1, "unknown directive `IFDEF"), WarningAt(2, "unknown directive `Log")}),
      Case("clean define inside an active block")
          .With(CLEAN)
          .Global("A", "1")
          .In("`ifdef(A)\r\n`define(B)\r\ny\r\n`endif\r\n")
          .Out("y\r\n")
          .Locals("B=null||"),
      Case("clean marker inside a skipped block leaves it skipped")
          .With(CLEAN)
          .In("`ifdef(NO)\r\n`process\r\nx\r\n`endif\r\ny\r\n")
          .Out("y\r\n"),
      Case("clean drop stops the later directives of the line")
          .With(CLEAN)
          .In("`define(A) `log(x) `define(B)\r\n")
          .Out("")
          .Locals("A=null||"),
      Case("all directives of a line run in table order")
          .In("`log(x) `define(A)\r\n")
          .Out("//`log(x) //`define(A)\r\n")
          .Log({"...x"})
          .Locals("A=null||"),
      Case("table order, not text order: ifdef before endif")
          .In("`ifdef(NO)\r\nx\r\n`endif `ifdef(NO)\r\ny\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//x\r\n//`endif //`ifdef(NO)\r\n//y\r\n//`endif\r\n"),
      Case("clean block directive empties the line before later triggers")
          .With(CLEAN)
          .In("`ifdef(NO) `endif\r\nx\r\n`endif\r\n")
          .Out("")
          .Counters(2, 4, 3),
      Case("a conditional earlier on the line stops the rest")
          .In("`ifdef(NO) `log(x)\r\n`endif\r\n")
          .Out("//`ifdef(NO) //`log(x)\r\n//`endif\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The answer is about where the backtick stands, not about whether the line holds a directive: "x;
// `log(a)" gives 0, yet its log still runs. A 1 keeps macros and namespaces out of the line, so
// moving the limit from index 1 would change what indented directives receive.
TEST(SourcePass, IsDirective) {
  struct {
    const char* name;
    const char* line;
    INT expected;
  } Cases[] = {
      {"no backtick", "x = 1;", 0},
      {"backtick first", "`if(A)", 1},
      {"backtick second", " `if(A)", 1},
      {"backtick third", "  `if(A)", 0},
      {"after code", "x; `log(a)", 0},
      {"write anywhere", "x = `write(A);", 1},
      {"write without backtick", "write(A)", 0},
      {"empty", "", 0},
  };
  for (const auto& C : Cases) EXPECT_EQ(IsDirective(Text(C.line)), C.expected) << C.name;
}

TEST(SourcePass, LargeTextsComeOutWholeWhileTheirReadPartIsHandedBack) {
  // Directives before, between and after long runs of plain lines, and a
  // processed embedded file whose last line goes on in the source. The small
  // case checks the expectation itself; the large ones hold texts that are
  // handed back to the system as the pass reads them.
  struct FSize {
    const char* name;
    size_t SourceLines, EmbeddedLines;
  };
  // The small size yields texts that can be checked by eye, which vouches for the formulas below.
  // The large source holds two runs of 300000 lines of 16 characters, about 9.6 million in all,
  // and the embedded file adds 2.8 million.
  const FSize Sizes[] = {{"small", 3, 2}, {"large source", 300000, 2}, {"large source and embedded file", 300000, 200000}};
  for (const FSize& Z : Sizes) {
    std::string Plain, Embedded;
    for (size_t I = 0; I < Z.SourceLines; ++I) Plain += "var int Value;\r\n";
    for (size_t I = 0; I < Z.EmbeddedLines; ++I) Embedded += "var int Inc;\r\n";
    const size_t N = Z.SourceLines, M = Z.EmbeddedLines;
    // The second argument true has the embedded text processed in front of the rest of the source.
    const std::string In = "`define(Big)\r\n" + Plain + "`ifdef(Big)\r\nx=__LINE__\r\n`endif\r\n" + Plain +
                           "`include(inc/big.uc,true)\r\ntail=__LINE__\r\nend\r\n";
    const std::string Out = "//`define(Big)\r\n" + Plain + "//`ifdef(Big)\r\nx=" + std::to_string(N + 3) +
                            "\r\n//`endif\r\n" + Plain + "//`include(inc/big.uc,true)\r\n" + Embedded +
                            "lasttail=" + std::to_string(2 * N + M + 6) + "\r\nend\r\n";
    const FPassOutcome Got = RunPass(Case(Z.name).File("inc/big.uc", Embedded + "last").In(In));
    // Compared by hand: a failure shows where the texts part, not both texts.
    const auto Diff = std::mismatch(Got.Output.begin(), Got.Output.end(), Out.begin(), Out.end());
    // The four-iterator mismatch stops at the end of the shorter text, so an output that was
    // merely cut short reports an offset equal to its own size.
    EXPECT_TRUE(Got.Output == Out) << Z.name << ": output differs from offset " << (Diff.first - Got.Output.begin())
                                   << " of " << Got.Output.size() << " (" << Out.size() << " expected)";
    EXPECT_EQ(Got.FileError, 0) << Z.name;
    EXPECT_EQ(Got.StopAll, 0) << Z.name;
  }
}

// Replacement has to look at the line again after the macros: a test made only on the line as
// taken would find no name. With Test standing for Gun, __FILE__ first becomes Test.uc and then
// Gun.uc.
TEST(SourcePass, NamespaceNamesInsideMacroValues) {
  // The line holds no namespace name until a macro's value brings one in.
  const FPassCase Cases[] = {
      Case("a local namespace inside __FILE__")
          .In("`namespace(Test,Gun)\r\nx = __FILE__;\r\n")
          .Out("//`namespace(Test,Gun)\r\nx = Gun.uc;\r\n"),
      Case("a global namespace inside __CLASS__").Namespace("est", "EST").In("class __CLASS__;\r\n").Out("class TEST;\r\n"),
      Case("a global namespace inside __SELF__").Namespace("Pkg", "Package").In("__SELF__\r\n").Out("MyPackage\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The order of the debug messages shows which handler ran first, since the output keeps the
// written order. Clean mode makes the order matter for the result too: the define drops the line,
// N is never defined and the next line keeps its N. An import likewise stops the write behind it
// in the table, but its #exec lines still come out, as they are placed after the line and not in
// it.
TEST(SourcePass, DirectivesOfOneLineRunInTableOrder) {
  // "`define" comes before "`namespace" and "`import" before "`write",
  // whichever stands first in the line.
  const FPassCase Cases[] = {
      Case("define then namespace, written the other way")
          .With(DEBUG)
          .In("`namespace(N,v) `define(D)\r\n")
          .Out("//`namespace(N,v) //`define(D)\r\n")
          .Log({"...directive `define found. Local variable D defined.", DefinedAt(1),
                "...directive `namespace found. Namespace \"N\" defined as v.", DefinedAt(1)})
          .Locals("D=null||"),
      Case("in clean mode the define drops the line before the namespace runs")
          .With(CLEAN)
          .In("`namespace(N,v) `define(D)\r\nN\r\n")
          .Out("N\r\n")
          .Locals("D=null||"),
      Case("import then write, written the other way")
          .With(DEBUG)
          .Global("V", "1")
          .File("Textures/Oak.pcx", "x")
          .In("`write(V) `import(Textures,pcx,TEXTURE,,,,)\r\n")
          .Out("1 //`import(Textures,pcx,TEXTURE,,,,)\r\n#exec TEXTURE IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\"\r\n")
          .Log({"...directive `import found", "......creating #exec for file: Oak.pcx", "...directive `write found",
                "......value inserted: 1"}),
      Case("in clean mode the import empties the line before the write runs")
          .With(CLEAN | DEBUG)
          .Global("V", "1")
          .File("Textures/Oak.pcx", "x")
          .In("`write(V) `import(Textures,pcx,TEXTURE,,,,)\r\n")
          .Out("#exec TEXTURE IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\"\r\n")
          .Log({"...directive `import found", "......creating #exec for file: Oak.pcx"}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
