// The search for calls of project functions in a line.
#include "core/parse.h"
#include "platform/guard.h"

INT UParse::FindFunctionCall(const FString& Line) {
  guard(UParse::FindFunctionCall);
  // A function is called where its name is directly followed by "(": the
  // key max is not called by maximum(1,2), and a record without a key is
  // never called.
  const INT Count = UsedFunctions();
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
