// Removal blocks and the deletion of UnrealScript log calls, end to end on
// the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
const char* const Removed = "`remove.start\r\na\r\nb\r\n`remove.end\r\nc=__LINE__\r\n";
const char* const Deleted = "...UScript log function found and deleted.";
}  // namespace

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
      Case("a remove.end ends an inactive ifdef block too")
          .In("`ifdef(NO)\r\na\r\n`remove.end\r\nb\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//a\r\n//`remove.end\r\nb\r\n//`endif\r\n"),
      Case("a defined ifdef inside a removal block writes its lines")
          .Global("A", "1")
          .In("`remove.start\r\n`ifdef(A)\r\nx\r\n`endif\r\ny\r\n")
          .Out("//`remove.start\r\n//`ifdef(A)\r\nx\r\n//`endif\r\ny\r\n"),
      Case("a missing end leaves the rest removed").In("`remove.start\r\na\r\nb").Out("//`remove.start\r\n//a\r\n//b"),
      Case("a stray end changes nothing").In("`remove.end\r\na\r\n").Out("//`remove.end\r\na\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

TEST(CodeRemoval, LogCalls) {
  const FPassCase Cases[] = {
      Case("a call alone on its line goes with the line")
          .With(DELETELOG)
          .In("    log(Msg);\r\nx=__LINE__\r\n")
          .Out("x=2\r\n")
          .Log({Deleted}),
      Case("a call between code").With(DELETELOG).In("x = 1; log(Msg); y = 2;\r\n").Out("x = 1;  y = 2;\r\n").Log({Deleted}),
      Case("a tab keeps the line").With(DELETELOG).In("\tlog(Msg);\r\n").Out("\t\r\n").Log({Deleted}),
      Case("every copy of the call goes").With(DELETELOG).In("log(a); x; log(a);\r\n").Out(" x; \r\n").Log({Deleted}),
      Case("any name ending in log").With(DELETELOG).In("dolog(x);\r\n").Out("do\r\n").Log({Deleted}),
      Case("in a skipped line: deleted, rest commented")
          .With(DELETELOG)
          .In("`ifdef(NO)\r\na; log(M);\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//a; \r\n//`endif\r\n")
          .Log({Deleted}),
      Case("an emptied skipped line is not written nor counted")
          .With(DELETELOG)
          .In("`ifdef(NO)\r\n  log(M);\r\nz=__LINE__\r\n`endif\r\n")
          .Out("//`ifdef(NO)\r\n//z=2\r\n//`endif\r\n")
          .Log({Deleted}),
      Case("a call continued on the next line is kept")
          .With(DELETELOG)
          .In("log(a,\r\n  b);\r\n")
          .Out("log(a,\r\n  b);\r\n"),
      Case("log directives keep working").With(DELETELOG).In("`log(hi)\r\n").Out("//`log(hi)\r\n").Log({"...hi"}),
      Case("without the setting nothing is deleted").In("log(Msg);\r\n").Out("log(Msg);\r\n"),
      Case("in a removal block, clean").With(DELETELOG | CLEAN).In("`remove.start\r\nlog(a);\r\n`remove.end\r\n").Out("").Log({Deleted}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
