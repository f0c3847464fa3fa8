// Listings of the project-wide symbols, printed on request before the files
// are processed: global variables, global namespaces and the function table.
#include "symbols/file_scope.h"
#include "platform/guard.h"

namespace {

// One name line per entry, and a value line unless the value is "null" in
// any letter case. Values are printed as stored, macros unresolved.
void ListStore(const FSymbolStore& Store, const TCHAR* NameFormat, FOutputDevice& Log) {
  for (const FSymbolStore::FEntry& Entry : Store.Entries()) {
    Log.Logf(NameFormat, Entry.Name);
    if (Entry.Value != TEXT("null")) Log.Logf(TEXT("...value: %s "), Entry.Value);
  }
}

}  // namespace

void PrintGlobals(const FRunSettings& Settings, FOutputDevice& Log) {
  guard(PrintGlobals);
  ListStore(Settings.GlobalVariables, TEXT("variable: %s "), Log);
  unguard;
}

void PrintNamespace(const FRunSettings& Settings, FOutputDevice& Log) {
  guard(PrintNamespace);
  ListStore(Settings.GlobalNamespaces, TEXT("namespace: %s "), Log);
  unguard;
}

void PrintMacros(const FRunSettings& Settings, FOutputDevice& Log) {
  guard(PrintMacros);
  const INT Count = Settings.UsedFunctions();
  for (INT I = 0; I < Count; ++I) {
    const SFunction& F = Settings.Functions[I];
    Log.Logf(TEXT("macro: %s"), F.Declaration);
    Log.Logf(TEXT("...key: %s"), F.Key);
    Log.Logf(TEXT("...value: %s"), F.Value);
    Log.Logf(TEXT("...parameters: %i"), F.NumParams);
    const INT Params = F.NumParams < 0 ? 0 : (F.NumParams > MaxFunctionParams ? MaxFunctionParams : F.NumParams);
    for (INT J = 0; J < Params; ++J) Log.Logf(TEXT("......parameter(%i): %s"), J, F.Params[J]);
  }
  unguard;
}
