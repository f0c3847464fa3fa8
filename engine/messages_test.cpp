// Messages and errors written in a source, end to end on the pass.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

// A row without Log() still checks the log: the default is empty and ExpectPass compares it whole,
// so the skipped-block row proves silence. Likewise, a row without FileError() or StopAll()
// expects that result to be 0.
TEST(Definitions, Messages) {
  // The error rows expect only the text before the error's line: "a", the error and "b" give
  // "a\r\n", with no commented-out directive. In "Broken, true" the flag keeps its blank, so it
  // does not equal "true" and the run stops, not just the file.
  const FPassCase Cases[] = {
      Case("log and warn print in every mode").In("`log(hello)\r\n`warn(careful)\r\n").Out("//`log(hello)\r\n//`warn(careful)\r\n").Log({"...hello", "...WARNING: careful", WarningAt(2, "careful")}),
      Case("log in clean mode").With(CLEAN).In("`log(hello)\r\nx\r\n").Out("x\r\n").Log({"...hello"}),
      Case("no closing parenthesis: empty message").In("`warn(careful\r\n").Out("//`warn(careful\r\n").Log({"...WARNING: ", WarningAt(1, "")}),
      Case("messages in a skipped block print nothing").In("`ifdef(NO)\r\n`log(a)\r\n`warn(b)\r\n`error(c)\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//`log(a)\r\n//`warn(b)\r\n//`error(c)\r\n//`endif\r\n"),
      Case("error stops the run").In("a\r\n`error(Broken)\r\nb\r\n").Out("a\r\n").Log({"...CRITICAL ERROR: Broken", ErrorAt(2, "Broken")}).StopAll(),
      Case("error with true stops this file").In("a\r\n`error(Broken,true)\r\nb\r\n").Out("a\r\n").Log({"...ERROR: Broken", ErrorAt(2, "Broken")}).FileError(),
      Case("the flag ignores case").In("`error(Broken,TRUE)\r\n").Out("").Log({"...ERROR: Broken", ErrorAt(1, "Broken")}).FileError(),
      Case("a blank before true is another flag").In("`error(Broken, true)\r\n").Out("").Log({"...CRITICAL ERROR: Broken", ErrorAt(1, "Broken")}).StopAll(),
      Case("error in clean mode").With(CLEAN).In("`error(E,true)\r\n").Out("").Log({"...ERROR: E", ErrorAt(1, "E")}).FileError(),
      Case("directives before error on the line run, later ones do not")
          .In("`log(x) `define(A) `error(E)\r\n")
          .Out("")
          .Log({"...CRITICAL ERROR: E", ErrorAt(1, "E")})
          .StopAll()
          .Locals("A=null||"),
  };
  // A mismatch does not end the loop, so later rows still run.
  for (const FPassCase& C : Cases) ExpectPass(C);
}
