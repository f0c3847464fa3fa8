// Built-in macros: inserted into lines and texts, and resolved in condition operands.
#include "symbols/file_scope.h"
#include "platform/guard.h"
#include "symbols/macro_table.h"
#include "text/string_ops.h"
#include "text/timestamp.h"

bool FFileScope::InsertMacros(FString& Text, const EMacro* First, const EMacro* Last, bool bLog,
                          bool bOutsideDirectives) {
  bool bChanged = false;
  for (const EMacro* M = First; M != Last; ++M) {
    const FMacroRow& Row = MacroRow(*M);
    if (!Text.Contains(Row.Name) || (bOutsideDirectives && IsDirective(Text))) continue;
    const FString Value = Row.Value(*this);
    Text = FStrReplace(Text, Row.Name, Value);
    bChanged = true;
    if (bLog && Settings.bDebug) Report.Logf(Row.Message, Value);
  }
  return bChanged;
}

FString FFileScope::MacroReplace(FString& Line) {
  guard(FFileScope::MacroReplace);
  InsertMacros(Line, GExpansionMacroOrder, true, false);
  return Line;
  unguard;
}

void FFileScope::MacroCheck(FString& Value) {
  guard(FFileScope::MacroCheck);
  // The operand must name the macro as a whole, in any letter case. The
  // first macro it names is resolved; "__DATE__" stays the literal text.
  for (EMacro M : GExpansionMacroOrder) {
    const FMacroRow& Row = MacroRow(M);
    if (!Row.ConditionMessage || Value != Row.Name) continue;
    const FString Resolved = Row.Value(*this);
    // A line counter replaces only its upper-case name inside the operand.
    Value = Row.bCounter ? FStrReplace(Value, Row.Name, Resolved) : Resolved;
    if (Settings.bDebug) Report.Logf(Row.ConditionMessage, Resolved);
    return;
  }
  unguard;
}

FString FFileScope::GetTime() {
  guard(FFileScope::GetTime);
  return FormatTimestamp(Clock.SystemTime());
  unguard;
}

INT IsDirective(const FString& Line) {
  INT First = Line.InStr(u"`");
  if (First == -1) return 0;
  return (First <= 1 || Line.Contains(u"`write")) ? 1 : 0;
}
