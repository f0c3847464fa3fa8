// Namespaces: names replaced by their value wherever they occur in a line,
// inside longer words too. Global ones come from the project and resolve
// their built-in macros each time they apply; local ones are defined in the
// file and resolve them once, when defined.
#include "core/parse.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/string_ops.h"

INT UParse::AddNamespaceGlobal(const FString& Name, const FString& Value, FSymbolStore& Store) {
  guard(UParse::AddNamespaceGlobal);
  // Stored as written: its macros are resolved when it is applied.
  if (Name.IsEmpty() || Store.Has(Name)) return 0;
  Store.Append(Name, Value);
  return 1;
  unguard;
}

INT UParse::AddNamespace(const FString& Name, FString Value, FSymbolStore& Store) {
  guard(UParse::AddNamespace);
  // A local namespace never shadows a global one.
  if (Name.IsEmpty() || Store.Has(Name) || GlobalNamespaces.Has(Name)) return 0;
  Store.Append(Name, ResolveNamespaceValue(std::move(Value)));
  return 1;
  unguard;
}

FString UParse::ResolveNamespaceValue(FString Value) {
  guard(UParse::ResolveNamespaceValue);
  Value = FStrReplace(Value, u"__FILE__", FileName);
  Value = FStrReplace(Value, u"__CLASS__", ClassName);
  // The clock is read only when the date is asked for.
  if (Value.Contains(u"__DATE__")) Value = FStrReplace(Value, u"__DATE__", GetTime());
  Value = FStrReplace(Value, u"__SELF__", PackageName);
  return Value;
  unguard;
}

FString UParse::ApplyNamespaces(FString Line, const FSymbolStore& Store, INT bGlobal) {
  guard(UParse::ApplyNamespaces);
  if (Store.IsEmpty()) return Line;
  const TArray<FSymbolStore::FEntry>& Entries = Store.Entries();
  // Each entry works on the line as the entries before it left it. Only the
  // entries whose name can occur in the line are looked at; after a change
  // the rest are picked anew from the changed line.
  TArray<uint32_t> Picked;
  Store.Candidates(Line.Raw(), 0, Picked);
  size_t K = 0;
  while (K < Picked.size()) {
    const uint32_t At = Picked[K++];
    const FSymbolStore::FEntry& Entry = Entries[At];
    if (!Line.Contains(Entry.Name)) continue;
    // A stored value never holds "||": that ends its entry.
    const FString Value = bGlobal ? ResolveNamespaceValue(Entry.Value) : Entry.Value;
    FString Changed = FStrReplace(Line, Entry.Name, Value);
    if (bDebug && Changed != Line) {
      if (bGlobal)
        GWarn->Logf(TEXT("...global namespace detected. Value inserted: %s"), Value);
      else
        GWarn->Logf(TEXT("...namespace detected. Value inserted: %s"), Value);
    }
    if (Changed.Exact(Line)) continue;
    Line = std::move(Changed);
    Store.Candidates(Line.Raw(), At + 1, Picked);
    K = 0;
  }
  return Line;
  unguard;
}

FString UParse::ReplaceNamespace(FString Line) {
  guard(UParse::ReplaceNamespace);
  Line = ApplyNamespaces(std::move(Line), GlobalNamespaces, 1);
  return ApplyNamespaces(std::move(Line), LocalNamespaces, 0);
  unguard;
}
