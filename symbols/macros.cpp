// Built-in macros and the search for project functions in a line.
#include "core/parse.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

namespace {

// The built-in macros that MacroReplace inserts, in the order it applies them.
enum EMacro { M_Line, M_RelativeLine, M_TotalLines, M_File, M_Class, M_Date, M_Self, M_EngineVersion, M_Count };

const TCHAR* const MacroNames[M_Count] = {
    TEXT("__LINE__"),  TEXT("__RELATIVE_LINE__"), TEXT("__TOTAL_LINES__"), TEXT("__FILE__"),
    TEXT("__CLASS__"), TEXT("__DATE__"),          TEXT("__SELF__"),        TEXT("__UENGINEVERSION__")};

const TCHAR* const MacroMessages[M_Count] = {
    TEXT("...macro __LINE__ found. Value inserted: %s"),
    TEXT("...macro __RELATIVE_LINE__ found. Value inserted: %s"),
    TEXT("...macro __TOTAL_LINES__ found. Value inserted: %s"),
    TEXT("...macro __FILE__ found. Value inserted: %s"),
    TEXT("...macro __CLASS__ found. Value inserted: %s"),
    TEXT("...macro __DATE__ found. Value inserted: %s"),
    TEXT("...macro __SELF__ found. Value inserted: %s"),
    TEXT("...macro __UENGINEVERSION__ found. Value inserted: %s")};

}  // namespace

FString UParse::MacroReplace(FString& Line) {
  guard(UParse::MacroReplace);
  for (INT M = 0; M < M_Count; ++M) {
    // A value inserted by an earlier macro is searched by the later ones.
    if (!Line.Contains(MacroNames[M])) continue;
    FString Value;
    switch (M) {
      case M_Line: Value = FString::Printf(TEXT("%i"), LineNumber); break;
      case M_RelativeLine: Value = FString::Printf(TEXT("%i"), RelativeLine); break;
      case M_TotalLines: Value = FString::Printf(TEXT("%i"), TotalLines); break;
      case M_File: Value = FileName; break;
      case M_Class: Value = ClassName; break;
      case M_Date: Value = GetTime(); break;
      case M_Self: Value = PackageName; break;
      default: Value = EngineVersionText; break;
    }
    Line = FStrReplace(Line, MacroNames[M], Value);
    if (bDebug) GWarn->Logf(MacroMessages[M], Value);
  }
  return Line;
  unguard;
}

void UParse::MacroCheck(FString& Value) {
  guard(UParse::MacroCheck);
  // The line counters: the value names the macro as a whole (in any letter
  // case); the upper-case name inside it is what gets replaced.
  const struct {
    const TCHAR* Name;
    INT Number;
    const TCHAR* Message;
  } Counters[] = {
      {MacroNames[M_Line], LineNumber, MacroMessages[M_Line]},
      {MacroNames[M_RelativeLine], RelativeLine, MacroMessages[M_RelativeLine]},
      {MacroNames[M_TotalLines], TotalLines, MacroMessages[M_TotalLines]},
  };
  for (const auto& Counter : Counters) {
    if (Value != Counter.Name) continue;
    const FString Number = FString::Printf(TEXT("%i"), Counter.Number);
    Value = FStrReplace(Value, Counter.Name, Number);
    if (bDebug) GWarn->Logf(Counter.Message, Number);
  }
  // The names of the file and the project: the first that the value names
  // replaces it as a whole. "__DATE__" stays the literal text.
  if (Value == TEXT("__FILE__")) {
    Value = FileName;
    if (bDebug) GWarn->Logf(TEXT("......macro __FILE__ found. Value inserted: %s"), Value);
  } else if (Value == TEXT("__CLASS__")) {
    Value = ClassName;
    if (bDebug) GWarn->Logf(TEXT("......macro __CLASS__ found in directive `if. Value used: %s"), Value);
  } else if (Value == TEXT("__SELF__")) {
    Value = PackageName;
    if (bDebug) GWarn->Logf(TEXT("......macro __SELF__ found in directive `if. Value used: %s"), Value);
  } else if (Value == TEXT("__UENGINEVERSION__")) {
    Value = EngineVersionText;
    if (bDebug) GWarn->Logf(TEXT("......macro __UENGINEVERSION__ found in directive `if. Value used: %s"), Value);
  }
  unguard;
}

INT UParse::FindFunctionCall(const FString& Line) {
  guard(UParse::FindFunctionCall);
  // A function is called where its name is directly followed by "(": the
  // key max is not called by maximum(1,2), and a record without a key is
  // never called.
  const INT Count = NumFunctions < 0 ? 0 : (NumFunctions > 32 ? 32 : NumFunctions);
  std::u16string Call;
  for (INT I = 0; I < Count; ++I) {
    const FString& Key = Functions[I].Key;
    if (Key.IsEmpty()) continue;
    Call.assign(Key.Raw());
    Call += u'(';
    if (Line.Contains(Call)) return I;
  }
  return -1;
  unguard;
}

INT UParse::HasMacros(const FString& Line, INT& Index) {
  guard(UParse::HasMacros);
  const INT Found = FindFunctionCall(Line);
  if (Found == -1) return 0;
  Index = Found;
  return 1;
  unguard;
}

INT UParse::MacroPos(const FString& Line) {
  guard(UParse::MacroPos);
  return FindFunctionCall(Line);
  unguard;
}
