// Removal blocks and the deletion of UnrealScript log calls, end to end on
// the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
const char* const Removed = "`remove.start\r\na\r\nb\r\n`remove.end\r\nc=__LINE__\r\n";
// The text HandleLogCall reports, spelled as there. It comes once for a line that lost calls, not
// once per call, so a case lists it as many times as it has such lines.
const char* const Deleted = "...UScript log function found and deleted.";
}  // namespace

// HandleRemoveStart pushes a block and switches it off whatever the region around it is;
// HandleRemoveEnd pops the innermost block through the same CloseBlock that "`endif" uses. That is
// why mismatched, missing and stray ends are tried here together with conditional blocks.
TEST(CodeRemoval, Blocks) {
  const FPassCase Cases[] = {
      Case("removed lines stay visible as comments")
          .In(Removed)
          .Out("//`remove.start\r\n//a\r\n//b\r\n//`remove.end\r\nc=5\r\n"),
      Case("clean mode writes none of the block, counts the end line").With(CLEAN).In(Removed).Out("c=2\r\n"),
      Case("messages")
          .With(DEBUG)
          .In("`remove.start\r\n`remove.end\r\n")
          .Out("//`remove.start\r\n//`remove.end\r\n")
          .Log({"...directive `remove.start found - deleting code started",
                "...directive `remove.end found - deleting code ended"}),
      Case("a define inside defines nothing").In("`remove.start\r\n`define(A)\r\n`remove.end\r\n").Out("//`remove.start\r\n//`define(A)\r\n//`remove.end\r\n").Locals(""),
      Case("a remove.end ends an inactive ifdef block too").Log({WarningAt(3, "`remove.end closes `ifdef"), WarningAt(5, "`endif without an open block")})
          .In("`ifdef(NO)\r\na\r\n`remove.end\r\nb\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//a\r\n//`remove.end\r\nb\r\n//`endif\r\n"),
      Case("a defined ifdef inside a removal block is removed too").Log({ErrorAt(1, "`remove.start is not closed")})
          .Global("A", "1")
          .In("`remove.start\r\n`ifdef(A)\r\nx\r\n`endif\r\ny\r\n")
          .Out("//`remove.start\r\n//`ifdef(A)\r\n//x\r\n//`endif\r\n//y\r\n"),
      Case("a missing end leaves the rest removed").Log({ErrorAt(1, "`remove.start is not closed")}).In("`remove.start\r\na\r\nb").Out("//`remove.start\r\n//a\r\n//b"),
      Case("a stray end changes nothing").Log({WarningAt(1, "`remove.end without an open block")}).In("`remove.end\r\na\r\n").Out("//`remove.end\r\na\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Deletion rewrites the text of a line but never removes the line, which keeps the numbers of
// later lines right: after "    log(Msg);" the next "__LINE__" is still 2. Lines in skipped
// regions are rewritten too, before they are commented out or dropped.
TEST(CodeRemoval, LogCalls) {
  // In "log(a); x; log(a);" the calls span [0, 7) and [11, 18); the text between them is copied,
  // which gives "; x; ;". In "dolog(x);" the "o" before "log" makes LogWordAt refuse it. The clean
  // removal block writes nothing, yet still expects the message, because the deletion runs on
  // removed lines as well.
  const FPassCase Cases[] = {
      Case("a call alone on its line leaves the line")
          .With(DELETELOG)
          .In("    log(Msg);\r\nx=__LINE__\r\n")
          .Out("    ;\r\nx=2\r\n")
          .Log({Deleted}),
      Case("a call between code").With(DELETELOG).In("x = 1; log(Msg); y = 2;\r\n").Out("x = 1; ; y = 2;\r\n").Log({Deleted}),
      Case("a tab keeps the line").With(DELETELOG).In("\tlog(Msg);\r\n").Out("\t;\r\n").Log({Deleted}),
      Case("every call goes").With(DELETELOG).In("log(a); x; log(a);\r\n").Out("; x; ;\r\n").Log({Deleted}),
      Case("a name ending in log is no log call").With(DELETELOG).In("dolog(x);\r\n").Out("dolog(x);\r\n"),
      Case("in a skipped line: deleted, rest commented")
          .With(DELETELOG)
          .In("`ifdef(NO)\r\na; log(M);\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//a; ;\r\n//`endif\r\n")
          .Log({Deleted}),
      Case("a skipped line with a call is still written and counted")
          .With(DELETELOG)
          .In("`ifdef(NO)\r\n  log(M);\r\nz=__LINE__\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//  ;\r\n//z=3\r\n//`endif\r\n")
          .Log({Deleted}),
      Case("a call continued on the next line is kept").Log({WarningAt(1, "log call not deleted: it continues on the next line")})
          .With(DELETELOG)
          .In("log(a,\r\n  b);\r\n")
          .Out("log(a,\r\n  b);\r\n"),
      Case("log directives keep working").With(DELETELOG).In("`log(hi)\r\n").Out("//`log(hi)\r\n").Log({"...hi"}),
      Case("without the setting nothing is deleted").In("log(Msg);\r\n").Out("log(Msg);\r\n"),
      Case("in a removal block, clean").With(DELETELOG | CLEAN).In("`remove.start\r\nlog(a);\r\n`remove.end\r\n").Out("").Log({Deleted}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// These cases fix where a call begins and ends. Without the ";" left behind, the "if (Other ==
// None)" of the first case would take Other.Destroy() on the next line as its body.
TEST(CodeRemoval, LogCallsLeaveAnEmptyStatement) {
  // In the nested case the two ")" inside the string are not code and are passed over; the depth
  // goes 1, 2, 3 at the opening brackets and back to 0 at the last ")". "log2(x)" passes LogWordAt
  // but has "2" where "(" is needed. In "log(a); log(b," the search fails at the second call,
  // after the first was found, and HandleLogCall returns before it rewrites anything, so log(a)
  // stays too.
  const FPassCase Cases[] = {
      Case("a guarded call keeps the guard on its own statement")
          .With(DELETELOG)
          .In("if (Other == None)\r\n\tlog(\"touched by nothing\");\r\nOther.Destroy();\r\n")
          .Out("if (Other == None)\r\n\t;\r\nOther.Destroy();\r\n")
          .Log({Deleted}),
      Case("on one line with its guard").With(DELETELOG).In("if (x) log(m);\r\n").Out("if (x) ;\r\n").Log({Deleted}),
      Case("any letter case, blanks before the parenthesis and the semicolon")
          .With(DELETELOG)
          .In("Log(\"a\"); LOG (b) ; lOg\t(c);\r\n")
          .Out("; ; ;\r\n")
          .Log({Deleted}),
      Case("names ending in log, member calls and directives are kept")
          .With(DELETELOG)
          .In("ServerLog(x); Self.Log(x); my_log(x); log2(x); `log(hi)\r\n")
          .Out("ServerLog(x); Self.Log(x); my_log(x); log2(x); //`log(hi)\r\n")
          .Log({"...hi"}),
      Case("nested parentheses and strings inside the call")
          .With(DELETELOG)
          .In("log(\"a);\\\")\" $ f(g(1))); x = 1;\r\n")
          .Out("; x = 1;\r\n")
          .Log({Deleted}),
      Case("calls in strings and after a comment are text")
          .With(DELETELOG)
          .In("s = \"log(x);\"; // log(y);\r\n")
          .Out("s = \"log(x);\"; // log(y);\r\n"),
      Case("a call without its semicolon is no statement to delete")
          .With(DELETELOG)
          .In("if (log(x)) y;\r\n")
          .Out("if (log(x)) y;\r\n"),
      Case("a call continued on the next line leaves the whole line").Log({WarningAt(1, "log call not deleted: it continues on the next line")})
          .With(DELETELOG)
          .In("log(a); log(b,\r\n  c);\r\n")
          .Out("log(a); log(b,\r\n  c);\r\n"),
      Case("one message per line")
          .With(DELETELOG)
          .In("log(a); log(b);\r\nlog(c);\r\nx=__LINE__\r\n")
          .Out("; ;\r\n;\r\nx=3\r\n")
          .Log({Deleted, Deleted}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(CodeRemoval, LogCallsOfCodeAfterExpansion) {
  // The body has no ";" of its own. The one after the written call completes it, so
  // "Dbg(PostBeginPlay);" becomes a whole log statement that FindLogCalls accepts.
  const FFunctionDef Dbg{"Dbg(Msg)", "Dbg", "Log(\"__CLASS__: Msg\")", {"Msg"}};
  // Two calls in one body: "Trace(1,2);" expands to "log(1); log(2);", the last ";" again coming
  // from the line. With the written log(x), three calls go under one message.
  const FFunctionDef Trace{"Trace(a,b)", "Trace", "log(a); log(b)", {"a", "b"}};
  const FPassCase Cases[] = {
      Case("a function whose body is a log call goes too")
          .With(DELETELOG)
          .Function(Dbg)
          .In("\tDbg(PostBeginPlay);\r\n")
          .Out("\t;\r\n")
          .Log({Deleted}),
      Case("bodies and written calls of one line: one message")
          .With(DELETELOG)
          .Function(Trace)
          .In("log(x); Trace(1,2); y = 1;\r\n")
          .Out("; ; ; y = 1;\r\n")
          .Log({Deleted}),
      Case("a call with the wrong count keeps its log call")
          .With(DELETELOG)
          .Function(Dbg)
          .In("Dbg(a,b);\r\n")
          .Out("Dbg(a,b);\r\n")
          .Log({ErrorAt(1, "Dbg takes 1 argument(s), 2 given")}),
      Case("the declaration of the engine's Log stays")
          .With(DELETELOG)
          .In("native(231) final static function Log( coerce string S, optional name Tag );\r\n")
          .Out("native(231) final static function Log( coerce string S, optional name Tag );\r\n"),
      Case("declarations with a return type, as an event, in any letter case")
          .With(DELETELOG)
          .In("function string Log(int A);\r\nsimulated event log(string S);\r\nFUNCTION LOG();\r\n")
          .Out("function string Log(int A);\r\nsimulated event log(string S);\r\nFUNCTION LOG();\r\n"),
      Case("a call after a declaration's line is still a call")
          .With(DELETELOG)
          .In("function f() { log(a); }\r\nx = functions; log(b);\r\n")
          .Out("function f() { ; }\r\nx = functions; ;\r\n")
          .Log({Deleted, Deleted}),
      Case("calls in a block comment of several lines stay")
          .With(DELETELOG)
          .In("/* log(a);\r\nlog(b); */ log(c);\r\n")
          .Out("/* log(a);\r\nlog(b); */ ;\r\n")
          .Log({Deleted}),
      Case("a closing parenthesis in a comment does not end the call")
          .With(DELETELOG)
          .In("log(a /* ) */);\r\n")
          .Out(";\r\n")
          .Log({Deleted}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
