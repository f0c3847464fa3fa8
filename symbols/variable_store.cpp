// Global and local variables: named texts that conditions, definition tests
// and inline writes resolve, global first, then local, else the name itself.
#include <utility>

#include "symbols/file_scope.h"
#include "platform/guard.h"
#include "text/string_ops.h"

namespace {
const TCHAR* const NumerateFragment = TEXT("__NUMERATE_CPP__");
}  // namespace

INT AddLocalVar(const FString& Name, const FString& Value, FSymbolStore& Store, SDefinitionPlace Place) {
  guard(AddLocalVar);
  // The first definition of a name wins; a name the store already holds
  // is refused, and so is the empty name.
  return Store.AppendNew(Name, Value, std::move(Place)) ? 1 : 0;
  unguard;
}

INT FFileScope::FindLocalVar(const FString& Name, FString& Value, const FSymbolStore& Store) const {
  guard(FFileScope::FindLocalVar);
  const FSymbolStore& Searched = Store.IsEmpty() ? LocalVariables : Store;
  return Searched.Find(Name, Value) ? 1 : 0;
  unguard;
}

INT FFileScope::DelLocalVar(const FString& Name) {
  guard(FFileScope::DelLocalVar);
  return LocalVariables.Remove(Name) ? 1 : 0;
  unguard;
}

void FFileScope::ResetFileState(size_t SourceChars, INT Lines) {
  LocalVariables.Clear();
  LocalNamespaces.Clear();
  LocalFunctions.clear();
  NamespaceWork = 0;
  NamespaceBudget = NamespaceWorkBase + NamespaceWorkPerChar * SourceChars;
  LineNumber = 1;
  RelativeLine = 1;
  TotalLines = Lines;
}

INT FFileScope::GetVariable(const FString& Name, SVars& Out) {
  guard(FFileScope::GetVariable);
  if (Name.IsEmpty()) return 0;
  FString Value;
  // An empty global store makes the first search one of the locals, which
  // gives the same outcome as the second.
  if (FindLocalVar(Name, Value, Settings.GlobalVariables) || FindLocalVar(Name, Value, LocalVariables)) {
    Out.Name = Name;
    Out.Value = Value;
    return 1;
  }
  Out.Name = Name;
  if (Name.Contains(NumerateFragment)) {
    // Every lookup of a numbered name uses up one number, however often
    // the fragment occurs in it.
    Out.Value = FStrReplace(Name, NumerateFragment, FString::Printf(TEXT("%i"), NativeOffset));
    NativeOffset += 1;
    return 1;
  }
  Out.Value = Name;
  return 0;
  unguard;
}
