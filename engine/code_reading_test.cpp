// Only code is code: a backtick in a string, a name or a comment starts no
// directive, is no unknown directive, gets no "//" and changes no block, and
// a block comment runs on from line to line, skipped lines included, up to
// the end of its text. Value insertions (macros, namespaces, "`write") work
// everywhere, and the directive form "//`" and the marker work as before.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

// Several sources appear with and without CLEAN, because the two modes fail differently: a literal
// taken for a directive would gain a "//" in one and lose its line in the other. The expected log
// and locals show which directives ran, which the text alone cannot.
TEST(CodeReading, BackticksInStringsAndCommentsAreText) {
  const FPassCase Cases[] = {
      // UT99's Engine/Console.uc.
      Case("a backtick in a string is written as it stands")
          .In("\tif (Key != Asc(\"`\"))\r\n\t\treturn false;\r\n")
          .Out("\tif (Key != Asc(\"`\"))\r\n\t\treturn false;\r\n"),
      Case("a backtick in a string, clean")
          .With(CLEAN)
          .In("\tif (Key != Asc(\"`\"))\r\n\t\treturn false;\r\n")
          .Out("\tif (Key != Asc(\"`\"))\r\n\t\treturn false;\r\n"),
      Case("a directive in a string opens no block")
          .In("function f()\r\n{\r\n\ts2 = \"`ifdef(X)\";\r\n}\r\n")
          .Out("function f()\r\n{\r\n\ts2 = \"`ifdef(X)\";\r\n}\r\n"),
      Case("a directive in a string opens no block, clean")
          .With(CLEAN)
          .In("function f()\r\n{\r\n\ts2 = \"`ifdef(X)\";\r\n}\r\n")
          .Out("function f()\r\n{\r\n\ts2 = \"`ifdef(X)\";\r\n}\r\n"),
      Case("a directive in a line comment opens no block")
          .In("// old: `ifdef(OLD)\r\nx = 1;\r\n")
          .Out("// old: `ifdef(OLD)\r\nx = 1;\r\n"),
      Case("a directive in a line comment opens no block, clean")
          .With(CLEAN)
          .In("class A;\r\n// old: `ifdef(OLD)\r\nx = 1;\r\n")
          .Out("class A;\r\n// old: `ifdef(OLD)\r\nx = 1;\r\n"),
      Case("a closer in a block comment closes nothing")
          .In("`ifdef(NO)\r\na\r\n/* `endif */\r\nb\r\n`endif\r\nc\r\n")
          .Out("//`ifdef(NO)\r\n//a\r\n///* `endif */\r\n//b\r\n//`endif\r\nc\r\n"),
      Case("an escaped quote does not end the string")
          .In("s = \"a\\\"`log(x)\"; t = 1;\r\n")
          .Out("s = \"a\\\"`log(x)\"; t = 1;\r\n"),
      Case("a string without its closing quote ends at the line end")
          .In("s = \"`log(x)\r\n`log(y)\r\n")
          .Out("s = \"`log(x)\r\n//`log(y)\r\n")
          .Log({"...y"}),
      Case("a directive after a string of the line is commented out, the string is not")
          .In("s = \"`b\"; `log(a)\r\n")
          .Out("s = \"`b\"; //`log(a)\r\n")
          .Log({"...a"}),
      Case("a directive's argument keeps the backtick of its string")
          .In("`log(say \"`hi\")\r\n")
          .Out("//`log(say \"`hi\")\r\n")
          .Log({"...say \"`hi\""}),
      Case("the directive in code runs, not the one in the string before it")
          .In("s = \"`define(A)\"; `define(B)\r\n")
          .Out("s = \"`define(A)\"; //`define(B)\r\n")
          .Locals("B=null||"),
      Case("a quote that opens no name literal leaves the backtick in code")
          .In("x = '`log(a)\r\n")
          .Out("x = '//`log(a)\r\n")
          .Log({"...a"}),
      Case("the directive form //` is still a directive")
          .In("//`ifdef(NO)\r\nx\r\n//`endif\r\ny\r\n")
          .Out("//`ifdef(NO)\r\n//x\r\n//`endif\r\ny\r\n"),
      Case("only right after the // that opens the comment")
          .In("// see //`ifdef(NO)\r\nx\r\n")
          .Out("// see //`ifdef(NO)\r\nx\r\n"),
      Case("the marker counts in a comment, as it always did")
          .In("// `process\r\nx\r\n")
          .Out("// //`process\r\nx\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The comment state is carried from line to line separately for each text. Skipped lines have to
// be read for it too, or a closer inside their comment would end the block too early.
TEST(CodeReading, BlockCommentsRunAcrossLines) {
  const FPassCase Cases[] = {
      Case("directives inside a block comment of several lines are text")
          .In("/*\r\n`define(A)\r\n`ifdef(NO)\r\n*/ `log(after)\r\nx\r\n")
          .Out("/*\r\n`define(A)\r\n`ifdef(NO)\r\n*/ //`log(after)\r\nx\r\n")
          .Log({"...after"})
          .Locals(""),
      Case("also across skipped lines: the closer in the comment closes nothing")
          .In("`ifdef(NO)\r\n/*\r\n`endif\r\n*/\r\n`endif\r\ny\r\n")
          .Out("//`ifdef(NO)\r\n///*\r\n//`endif\r\n//*/\r\n//`endif\r\ny\r\n"),
      Case("so a closer in a comment that a skipped line opened leaves the block open")
          .In("`ifdef(NO)\r\n/* open\r\n`endif\r\n`log(hidden) */ x\r\n")
          .Out("//`ifdef(NO)\r\n///* open\r\n//`endif\r\n//`log(hidden) */ x\r\n")
          .Log({ErrorAt(1, "`ifdef(NO) is not closed")}),
      Case("/* in a string opens no comment")
          .In("s = \"/*\";\r\n`log(x)\r\n")
          .Out("s = \"/*\";\r\n//`log(x)\r\n")
          .Log({"...x"}),
      Case("/* behind // opens no comment")
          .In("// a /* b\r\n`log(x)\r\n")
          .Out("// a /* b\r\n//`log(x)\r\n")
          .Log({"...x"}),
      Case("a comment open at the end of an embedded text ends there")
          .File("inc/Open.uci", "var int A; /* open\r\n`log(in)\r\n")
          .In("`include(inc/Open.uci,true)\r\n`log(out)\r\n")
          .Out("//`include(inc/Open.uci,true)\r\nvar int A; /* open\r\n`log(in)\r\n//`log(out)\r\n")
          .Log({"...out"}),
      Case("an embedded text starts outside a comment, the embedding text reads on in its own")
          .File("inc/Plain.uci", "`log(in)\r\n")
          .In("`include(inc/Plain.uci,true) /* note\r\n`log(hidden) */ `log(out)\r\n")
          .Out("//`include(inc/Plain.uci,true) /* note\r\n//`log(in)\r\n`log(hidden) */ //`log(out)\r\n")
          .Log({"...in", "...out"}),
      Case("a directive in a comment embeds nothing")
          .File("inc/Plain.uci", "`log(in)\r\n")
          .In("/* `include(inc/Plain.uci,true)\r\n`include(inc/Plain.uci,true) */\r\n")
          .Out("/* `include(inc/Plain.uci,true)\r\n`include(inc/Plain.uci,true) */\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Literals and comments hold back directives, not values, so a line whose backticks are all plain
// text must still go through the replacements.
TEST(CodeReading, ValueInsertionsWorkEverywhere) {
  // `write starts with a backtick like a directive but is replaced by its value even inside
  // quotes, twice on one line here. In the last case the backtick of "`x" is kept as text while
  // __LINE__ behind it becomes 1: hiding the one must not skip the other.
  const FPassCase Cases[] = {
      Case("built-in macros in a string and a comment")
          .In("\tLog(\"__CLASS__: hit\"); // line __LINE__\r\n/* __FILE__ */\r\n")
          .Out("\tLog(\"Test: hit\"); // line 1\r\n/* Test.uc */\r\n"),
      Case("namespaces in a string and a block comment")
          .Namespace("TAG", "MyTag")
          .In("s = \"TAG\"; /*\r\nTAG */\r\n")
          .Out("s = \"MyTag\"; /*\r\nMyTag */\r\n"),
      Case("write in a string and in a comment")
          .Global("USER", "Ann")
          .In("\tName=\"`write(USER)\"; // by `write(USER)\r\n")
          .Out("\tName=\"Ann\"; // by Ann\r\n"),
      Case("a line whose only directive stands in a string gets its macros")
          .In("\"`x\" __LINE__\r\n")
          .Out("\"`x\" 1\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
