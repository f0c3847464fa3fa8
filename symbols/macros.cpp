// Built-in macros: inserted into lines and texts, and resolved in condition operands.
#include "core/parse.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "symbols/macro_table.h"
#include "text/string_ops.h"

bool UParse::InsertMacros(FString& Text, const EMacro* First, const EMacro* Last, bool bLog,
                          bool bOutsideDirectives) {
  bool bChanged = false;
  for (const EMacro* M = First; M != Last; ++M) {
    const FMacroRow& Row = MacroRow(*M);
    if (!Text.Contains(Row.Name) || (bOutsideDirectives && IsDirective(Text))) continue;
    const FString Value = Row.Value(*this);
    Text = FStrReplace(Text, Row.Name, Value);
    bChanged = true;
    if (bLog && bDebug) GWarn->Logf(Row.Message, Value);
  }
  return bChanged;
}

FString UParse::MacroReplace(FString& Line) {
  guard(UParse::MacroReplace);
  InsertMacros(Line, GExpansionMacroOrder, true, false);
  return Line;
  unguard;
}

void UParse::MacroCheck(FString& Value) {
  guard(UParse::MacroCheck);
  // The operand must name the macro as a whole, in any letter case. The
  // first macro it names is resolved; "__DATE__" stays the literal text.
  for (EMacro M : GExpansionMacroOrder) {
    const FMacroRow& Row = MacroRow(M);
    if (!Row.ConditionMessage || Value != Row.Name) continue;
    const FString Resolved = Row.Value(*this);
    // A line counter replaces only its upper-case name inside the operand.
    Value = Row.bCounter ? FStrReplace(Value, Row.Name, Resolved) : Resolved;
    if (bDebug) GWarn->Logf(Row.ConditionMessage, Resolved);
    return;
  }
  unguard;
}
