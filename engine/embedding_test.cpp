// File embedding, end to end on the pass over a small project tree in memory:
// embedded as it is or processed, line counters, lines that run across the
// end of an embedded text, load failures and the splice limit.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
// Two lines whose output shows which way the file was embedded. As it is, both come out unchanged;
// processed, the first is commented out (or dropped in clean mode) and logs "...in", and __LINE__
// in the second becomes a number.
const char* const Common = "`log(in)\r\nc=__LINE__\r\n";
}  // namespace

// The cases walk through the ways out of EmbedFile. A loaded text becomes pending and is written
// or processed, a missing include warns and the pass goes on, and a missing required file ends the
// pass before its own directive line is written, so the result holds just the lines ahead of it.
// The folder case expects the not-found warning: FileExists has to answer false for a folder, or
// EmbedFile would end the pass with "can not read file" instead.
TEST(Embedding, IncludeAndRequire) {
  const FPassCase Cases[] = {
      Case("include as it is")
          .File("common.uc", Common)
          .In("`include(common.uc)\r\nx=__LINE__\r\n")
          .Out("//`include(common.uc)\r\n`log(in)\r\nc=__LINE__\r\nx=4\r\n")
          .Counters(5, 3, 2),
      Case("include as it is, clean")
          .With(CLEAN)
          .File("common.uc", Common)
          .In("`include(common.uc)\r\nx=__LINE__\r\n")
          .Out("`log(in)\r\nc=__LINE__\r\nx=3\r\n"),
      Case("include processed")
          .File("common.uc", Common)
          .In("`include(common.uc,true)\r\nx=__RELATIVE_LINE__\r\n")
          .Out("//`include(common.uc,true)\r\n//`log(in)\r\nc=3\r\nx=2\r\n")
          .Log({"...in"})
          .Counters(5, 3, 2),
      Case("include processed, clean")
          .With(CLEAN)
          .File("common.uc", Common)
          .In("`include(common.uc,TRUE)\r\nx\r\n")
          .Out("c=1\r\nx\r\n")
          .Log({"...in"}),
      Case("include messages")
          .With(DEBUG)
          .File("common.uc", "k\r\n")
          .In("`include(common.uc,true)\r\n")
          .Out("//`include(common.uc,true)\r\nk\r\n")
          .Log({"...directive `include found", "......embedding file: common.uc", ".........parsing file: true",
                ".........successful"}),
      Case("a blank before true embeds as it is")
          .With(DEBUG)
          .File("common.uc", Common)
          .In("`include(common.uc, true)\r\n")
          .Out("//`include(common.uc, true)\r\n`log(in)\r\nc=__LINE__\r\n")
          .Log({"...directive `include found", "......embedding file: common.uc", ".........parsing file:  true",
                ".........successful"}),
      Case("missing include goes on")
          .With(DEBUG)
          .In("`include(missing.uc)\r\nx\r\n")
          .Out("//`include(missing.uc)\r\nx\r\n")
          .Log({"...directive `include found", "......embedding file: missing.uc", ".........parsing file: false",
                ".........failed", WarningAt(1, "include file not found: Proj/missing.uc")}),
      Case("missing include outside debug mode: only the located warning")
          .In("`include(missing.uc,true)\r\nx\r\n")
          .Out("//`include(missing.uc,true)\r\nx\r\n")
          .Log({WarningAt(1, "include file not found: Proj/missing.uc")}),
      Case("a folder is not loaded")
          .Folder("classes")
          .In("`include(classes)\r\n")
          .Out("//`include(classes)\r\n")
          .Log({WarningAt(1, "include file not found: Proj/classes")}),
      Case("missing require ends the pass")
          .With(DEBUG)
          .In("a\r\n`require(missing.uc)\r\nb\r\n")
          .Out("a\r\n")
          .FileError()
          .Log({"...directive `require found", "......embedding file: missing.uc", ".........parsing file: false",
                ".........failed.", "............Can not parse class Test.",
                ErrorAt(2, "required file not found: Proj/missing.uc")}),
      Case("missing require says so and leaves the file unsaved")
          .In("`require(missing.uc)\r\n")
          .Out("")
          .Log({"...ERROR: required file not found: Proj/missing.uc", ErrorAt(1, "required file not found: Proj/missing.uc")})
          .FileError(),
      Case("require present")
          .File("common.uc", "k\r\n")
          .In("`require(common.uc)\r\n")
          .Out("//`require(common.uc)\r\nk\r\n"),
      Case("include inside a skipped block does nothing")
          .File("common.uc", Common)
          .In("`ifdef(NO)\r\n`include(common.uc)\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`include(common.uc)\r\n//`endif\r\n"),
      Case("the file name goes through the namespaces")
          .Namespace("DIR", "sub")
          .File("sub/x.uc", "k\r\n")
          .In("`include(DIR/x.uc)\r\n")
          .Out("//`include(DIR/x.uc)\r\nk\r\n"),
      Case("processed includes nest")
          .File("outer.uc", "`include(inner.uc,true)\r\no\r\n")
          .File("inner.uc", "i=__LINE__ r=__RELATIVE_LINE__\r\n")
          .In("`include(outer.uc,true)\r\nm=__RELATIVE_LINE__\r\n")
          .Out("//`include(outer.uc,true)\r\n//`include(inner.uc,true)\r\ni=3 r=0\r\no\r\nm=2\r\n"),
      Case("a failed require inside embedded text ends the whole pass")
          .File("bad.uc", "`require(missing.uc)\r\n")
          .In("a\r\n`include(bad.uc,true)\r\nb\r\n")
          .Out("a\r\n//`include(bad.uc,true)\r\n")
          .Log({"...ERROR: required file not found: Proj/missing.uc",
                ErrorAt(1, "required file not found: Proj/missing.uc", "bad.uc")})
          .FileError(),
      Case("the same file embedded twice")
          .File("k.uc", "k=__LINE__\r\n")
          .In("`include(k.uc)\r\n`include(k.uc,true)\r\n")
          .Out("//`include(k.uc)\r\nk=__LINE__\r\n//`include(k.uc,true)\r\nk=4\r\n"),
      Case("embedded definitions hold for the rest of the file")
          .File("defs.uc", "`define(A,1)\r\n")
          .In("`include(defs.uc,true)\r\n`ifdef(A)\r\ny\r\n`endif\r\n")
          .Out("//`include(defs.uc,true)\r\n//`define(A,1)\r\n//`ifdef(A)\r\ny\r\n//`endif\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// EmbedFile converts the separators before it builds the path, so "inc\Gone.uci" is looked up and
// reported as "Proj/inc/Gone.uci". The directive line in the result and the debug message
// "embedding file" keep the spelling of the source, since the message is logged from the name
// before conversion.
TEST(Embedding, BackslashSeparatesFolders) {
  // In the last case both spellings convert to one path, which is the key of S.LoadedFiles, so the
  // second directive finds the text that the first one loaded. The success message is logged for a
  // remembered text as well as for a fresh load, hence the two equal groups of messages.
  const FPassCase Cases[] = {
      Case("include as it is").File("inc/Consts.uci", "const A = 1;\r\n").In("`include(inc\\Consts.uci)\r\n").Out("//`include(inc\\Consts.uci)\r\nconst A = 1;\r\n"),
      Case("include processed")
          .File("inc/Consts.uci", "`define(A,1)\r\n")
          .In("`include(inc\\Consts.uci,true)\r\nx=`write(A);\r\n")
          .Out("//`include(inc\\Consts.uci,true)\r\n//`define(A,1)\r\nx=1;\r\n"),
      Case("require found").File("a/b/R.uci", "r\r\n").In("`require(a\\b/R.uci)\r\n").Out("//`require(a\\b/R.uci)\r\nr\r\n"),
      Case("a missing require names the path it looked for")
          .In("`require(inc\\Gone.uci)\r\nx\r\n")
          .Out("")
          .Log({"...ERROR: required file not found: Proj/inc/Gone.uci",
                ErrorAt(1, "required file not found: Proj/inc/Gone.uci")})
          .FileError(),
      Case("one file under both spellings is read once, as one file")
          .With(DEBUG)
          .File("inc/k.uc", "k\r\n")
          .In("`include(inc\\k.uc)\r\n`include(inc/k.uc)\r\n")
          .Out("//`include(inc\\k.uc)\r\nk\r\n//`include(inc/k.uc)\r\nk\r\n")
          .Log({"...directive `include found", "......embedding file: inc\\k.uc", ".........parsing file: false",
                ".........successful", "...directive `include found", "......embedding file: inc/k.uc",
                ".........parsing file: false", ".........successful"}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// LoadEmbeddedFile normalizes the line ends before the text is remembered or spliced in, and the
// result then takes the form of the embedding file. Without the first step the directives of an lf
// file would not be split into lines in a crlf pass; without the second the result would mix two
// forms.
TEST(Embedding, LinesTakeTheFormOfTheEmbeddingFile) {
  const FPassCase Cases[] = {
      Case("lf file as it is into a crlf file")
          .File("lf.uc", "a\nb\n")
          .In("`include(lf.uc)\r\nx=__LINE__\r\n")
          .Out("//`include(lf.uc)\r\na\r\nb\r\nx=4\r\n"),
      Case("lf file processed in a crlf file: its directives run")
          .File("lf.uc", "`define(A)\n`ifdef(A)\nyes\n`endif\n")
          .In("`include(lf.uc,true)\r\n")
          .Out("//`include(lf.uc,true)\r\n//`define(A)\r\n//`ifdef(A)\r\nyes\r\n//`endif\r\n"),
      Case("crlf file as it is into an lf file")
          .File("crlf.uc", "a\r\nb\r\n")
          .In("`include(crlf.uc)\nx=__LINE__\n")
          .Out("//`include(crlf.uc)\na\nb\nx=4\n"),
      Case("crlf file processed in an lf file")
          .File("crlf.uc", "`log(in)\r\nc=__LINE__\r\n")
          .In("`include(crlf.uc,true)\nx\n")
          .Out("//`include(crlf.uc,true)\n//`log(in)\nc=3\nx\n")
          .Log({"...in"}),
      Case("cr file processed in an lf file")
          .File("cr.uc", "`log(in)\rc\r")
          .In("`include(cr.uc,true)\nx\n")
          .Out("//`include(cr.uc,true)\n//`log(in)\nc\nx\n")
          .Log({"...in"}),
      Case("lf file into a cr file, both ways")
          .File("lf.uc", "a\n")
          .In("`include(lf.uc)\r`include(lf.uc,true)\r")
          .Out("//`include(lf.uc)\ra\r//`include(lf.uc,true)\ra\r"),
      Case("a bare lf inside a crlf include stays inside its line")
          .File("mixed.uc", "a\nb\r\n")
          .In("`include(mixed.uc)\r\n")
          .Out("//`include(mixed.uc)\r\na\nb\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Embedded text goes in ahead of the rest of the main text, and nothing is added at the seam. An
// embedded last line without a break therefore runs on into the next main line: "x `log(a"
// followed by "b)" becomes one line that logs "ab".
TEST(Embedding, LinesAcrossTheEndOfAnEmbeddedText) {
  // The two carriage-return cases differ in the form of the embedded file. "x\r\na\r" is a crlf
  // text, so its final "\r" is unfinished until the "\n" that starts the main text's second line
  // completes it. In "a\r" the "\r" is itself the line end and is normalized, so the same "\n"
  // stays as text in front of b. That makes four result lines in the first case and three in the
  // second, and the first counter expected is one past them: 5 and 4.
  const FPassCase Cases[] = {
      Case("as it is, without final line break: joins the next line")
          .File("tail.uc", "tail")
          .In("`include(tail.uc)\r\nnext\r\n")
          .Out("//`include(tail.uc)\r\ntailnext\r\n"),
      Case("processed, without final line break: one line")
          .File("tail.uc", "x `log(a")
          .In("`include(tail.uc,true)\r\nb)\r\nc\r\n")
          .Out("//`include(tail.uc,true)\r\nx //`log(ab)\r\nc\r\n")
          .Log({"...ab"}),
      Case("carriage return at the end, line feed after it")
          .File("cr.uc", "x\r\na\r")
          .In("`include(cr.uc,true)\r\n\nb=__RELATIVE_LINE__\r\n")
          .Out("//`include(cr.uc,true)\r\nx\r\na\r\nb=2\r\n")
          .Counters(5, 3, 2),
      Case("a cr file ends its own last line")
          .File("cr.uc", "a\r")
          .In("`include(cr.uc,true)\r\n\nb=__RELATIVE_LINE__\r\n")
          .Out("//`include(cr.uc,true)\r\na\r\n\nb=2\r\n")
          .Counters(4, 3, 2),
      Case("empty embedded text")
          .File("empty.uc", "")
          .In("`include(empty.uc,true)\r\nx=__LINE__ r=__RELATIVE_LINE__\r\n")
          .Out("//`include(empty.uc,true)\r\nx=2 r=2\r\n"),
      Case("embedded at the last line of a text without a final break")
          .File("k.uc", "k\r\n")
          .In("`include(k.uc,true)")
          .Out("//`include(k.uc,true)k\r\n"),
      // The line starts in the embedded text, so its block is that text's
      // and closes with it: the main text's "`endif" finds no block of its own.
      Case("an embedded text that ends in a directive line spanning into the main text")
          .File("open.uc", "`ifdef(")
          .In("`include(open.uc,true)\r\nNO)\r\nx\r\n`endif\r\n")
          .Out("//`include(open.uc,true)\r\n//`ifdef(NO)\r\nx\r\n//`endif\r\n")
          .Log({ErrorAt(1, "`ifdef(NO) is not closed", "open.uc"), WarningAt(4, "`endif without an open block")}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// EmbedFile compares S.Splices with MaxEmbeddedSplices before it hands over a text to be
// processed, so endless self-inclusion ends as a failed file. A text embedded as it is passes no
// such check, because its directives do not run and it cannot recurse.
TEST(Embedding, SelfInclusionStopsAtTheSpliceLimit) {
  // Serves as the main text and as the content of self.uc, so that each splice meets the same
  // directive again. The "true" is needed: without it the embedded directive would be written as
  // text and the test would end after one embedding.
  const std::string Directive = "`include(self.uc,true)\r\n";
  std::string Expected;
  for (int I = 0; I < 1000; ++I) Expected += "//" + Directive;
  // In the clean case the result is empty although self.uc also holds an "x" line. Each new copy
  // goes in ahead of the "x" of the copy before it, so the pass ends before any "x" is reached,
  // and the directive lines themselves are dropped.
  const FPassCase Cases[] = {
      Case("a file that embeds itself")
          .File("self.uc", Directive)
          .In(Directive)
          .Out(Expected)
          .FileError()
          .Log({"...ERROR: too many nested includes: Proj/self.uc",
                ErrorAt(1, "too many nested includes: Proj/self.uc", "self.uc")}),
      Case("the limit holds in clean mode too")
          .With(CLEAN)
          .File("self.uc", Directive + "x\r\n")
          .In(Directive)
          .Out("")
          .FileError()
          .Log({"...ERROR: too many nested includes: Proj/self.uc",
                ErrorAt(1, "too many nested includes: Proj/self.uc", "self.uc")}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Blocks belong to the text that opens them. At the end of an embedded text its open blocks are
// closed with an error at the line that opened them, in that file's own numbering, and the
// embedding file goes on in the state it had before. An "`else" or "`endif" in the embedded text
// likewise cannot reach a block outside it and gets a warning.
TEST(Embedding, BlocksCloseWhereTheyOpen) {
  const FPassCase Cases[] = {
      Case("a block left open in a header closes at its end, an error there")
          .File("inc/H.uci", "var int H;\r\n`ifdef(Y)\r\nvar int InH;\r\n")
          .In("`include(inc/H.uci,true)\r\nvar int Mine;\r\n")
          .Out("//`include(inc/H.uci,true)\r\nvar int H;\r\n//`ifdef(Y)\r\n//var int InH;\r\nvar int Mine;\r\n")
          .Log({ErrorAt(2, "`ifdef(Y) is not closed", "inc/H.uci")}),
      Case("the class after it is checked as written")
          .File("inc/H.uci", "`ifdef(Y)\r\n")
          .In("`include(inc/H.uci,true)\r\n`require(inc/Gone.uci)\r\n")
          .Out("//`include(inc/H.uci,true)\r\n//`ifdef(Y)\r\n")
          .FileError()
          .Log({ErrorAt(1, "`ifdef(Y) is not closed", "inc/H.uci"), "...ERROR: required file not found: Proj/inc/Gone.uci",
                ErrorAt(2, "required file not found: Proj/inc/Gone.uci")}),
      Case("the embedding file goes on in the branch it was in")
          .File("inc/H.uci", "`ifndef(NO)\r\n`else\r\n")
          .In("`ifdef(NO)\r\n`else\r\n`include(inc/H.uci,true)\r\nyes\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`else\r\n//`include(inc/H.uci,true)\r\n//`ifndef(NO)\r\n//`else\r\nyes\r\n//`endif\r\n")
          .Log({ErrorAt(1, "`ifndef(NO) is not closed", "inc/H.uci")}),
      Case("an endif or else of the embedded file closes none of the embedding file's blocks")
          .File("inc/H.uci", "`else\r\n`endif\r\n")
          .In("`ifdef(NO)\r\n`else\r\n`include(inc/H.uci,true)\r\nyes\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//`else\r\n//`include(inc/H.uci,true)\r\n//`else\r\n//`endif\r\nyes\r\n//`endif\r\n")
          .Log({WarningAt(1, "`else without an open block", "inc/H.uci"),
                WarningAt(2, "`endif without an open block", "inc/H.uci")}),
      Case("a removal block of the embedded file, and one of its own closed there")
          .File("inc/H.uci", "`ifdef(A)\r\n`endif\r\n`remove.start\r\ngone\r\n")
          .In("`include(inc/H.uci,true)\r\nkept\r\n")
          .Out("//`include(inc/H.uci,true)\r\n//`ifdef(A)\r\n//`endif\r\n//`remove.start\r\n//gone\r\nkept\r\n")
          .Log({ErrorAt(3, "`remove.start is not closed", "inc/H.uci")}),
      Case("a text whose last line embeds another ends after it")
          .File("inc/Outer.uci", "`ifdef(NO)\r\n`include(inc/Inner.uci,true)\r\n")
          .File("inc/Inner.uci", "`ifdef(NO)\r\nin\r\n")
          .In("`define(NO)\r\n`include(inc/Outer.uci,true)\r\nafter\r\n")
          .Out("//`define(NO)\r\n//`include(inc/Outer.uci,true)\r\n//`ifdef(NO)\r\n//`include(inc/Inner.uci,true)\r\n"
               "//`ifdef(NO)\r\nin\r\nafter\r\n")
          .Log({ErrorAt(1, "`ifdef(NO) is not closed", "inc/Inner.uci"),
                ErrorAt(1, "`ifdef(NO) is not closed", "inc/Outer.uci")}),
      Case("the same header twice: each embedding closes its own")
          .File("inc/H.uci", "`ifdef(Y)\r\n")
          .In("`include(inc/H.uci,true)\r\n`include(inc/H.uci,true)\r\nz\r\n")
          .Out("//`include(inc/H.uci,true)\r\n//`ifdef(Y)\r\n//`include(inc/H.uci,true)\r\n//`ifdef(Y)\r\nz\r\n")
          .Log({ErrorAt(1, "`ifdef(Y) is not closed", "inc/H.uci"), ErrorAt(1, "`ifdef(Y) is not closed", "inc/H.uci")}),
      Case("a header embedded as it is opens no block")
          .File("inc/H.uci", "`ifdef(Y)\r\n")
          .In("`include(inc/H.uci)\r\nz\r\n")
          .Out("//`include(inc/H.uci)\r\n`ifdef(Y)\r\nz\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
