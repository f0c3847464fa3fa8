// Listings of the project-wide symbols, printed on request before the files
// are processed: global variables, global namespaces and the function table.
#include "core/parse.h"
#include "platform/globals.h"
#include "platform/guard.h"

namespace {

// One name line per entry, and a value line unless the value is "null" in
// any letter case. Values are printed as stored, macros unresolved.
void ListStore(const FSymbolStore& Store, const TCHAR* NameFormat) {
  for (const FSymbolStore::FEntry& Entry : Store.Entries()) {
    GWarn->Logf(NameFormat, Entry.Name);
    if (Entry.Value != TEXT("null")) GWarn->Logf(TEXT("...value: %s "), Entry.Value);
  }
}

}  // namespace

void UParse::PrintGlobals() {
  guard(UParse::PrintGlobals);
  ListStore(GlobalVariables, TEXT("variable: %s "));
  unguard;
}

void UParse::PrintNamespace() {
  guard(UParse::PrintNamespace);
  ListStore(GlobalNamespaces, TEXT("namespace: %s "));
  unguard;
}

void UParse::PrintMacros() {
  guard(UParse::PrintMacros);
  const INT Count = UsedFunctions();
  for (INT I = 0; I < Count; ++I) {
    const SFunction& F = Functions[I];
    GWarn->Logf(TEXT("macro: %s"), F.Declaration);
    GWarn->Logf(TEXT("...key: %s"), F.Key);
    GWarn->Logf(TEXT("...value: %s"), F.Value);
    GWarn->Logf(TEXT("...parameters: %i"), F.NumParams);
    const INT Params = F.NumParams < 0 ? 0 : (F.NumParams > MaxFunctionParams ? MaxFunctionParams : F.NumParams);
    for (INT J = 0; J < Params; ++J) GWarn->Logf(TEXT("......parameter(%i): %s"), J, F.Params[J]);
  }
  unguard;
}
