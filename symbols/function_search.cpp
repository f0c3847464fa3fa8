// The search for calls of project functions in a line.
#include "symbols/file_scope.h"
#include "platform/guard.h"

INT FFileScope::FindFunctionCall(const FString& Line) const {
  guard(FFileScope::FindFunctionCall);
  // A function is called where its name is directly followed by "(": the
  // key max is not called by maximum(1,2), and a record without a key is
  // never called.
  const INT Count = Settings.UsedFunctions();
  std::u16string Call;
  for (INT I = 0; I < Count; ++I) {
    const FString& Key = Settings.Functions[I].Key;
    if (Key.IsEmpty()) continue;
    Call.assign(Key.Raw());
    Call += u'(';
    if (Line.Contains(Call)) return I;
  }
  return -1;
  unguard;
}
