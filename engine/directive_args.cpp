/*
 * Cuts a directive's argument out of its line, then divides it at the first comma and trims both
 * halves for the handlers.
 */
#include "engine/directive_args.h"

#include <utility>

#include "text/plain_backticks.h"
#include "text/string_ops.h"

FString LineWithoutBreak(const FString& Line) { return FStrReplace(Line, u"\r\n", u""); }

FString DirectiveArgument(const FString& Line, const TCHAR* Trigger) {
  FString Argument;
  FStringExtract(LineWithoutBreak(Line), FString(Trigger), FString(TEXT(")")), Argument);
  return Revealed(std::move(Argument));
}

void SplitArgument(const FString& Argument, FString& First, FString& Second) {
  First = Argument;
  FString Before, After;
  // "A,1,2" gives "A" and "1,2"; later commas stay in Second.
  if (FStringDivide(Argument, FString(TEXT(",")), Before, After)) {
    First = Before;
    Second = After;
  }
}

void SplitTrimmedArgument(const FString& Argument, FString& First, FString& Second) {
  SplitArgument(Argument, First, Second);
  // Trimming before the split would leave blanks beside the comma.
  First = FStrTrimBlanks(std::move(First));
  Second = FStrTrimBlanks(std::move(Second));
}
