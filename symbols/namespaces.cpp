// Namespaces: names replaced by their value wherever they occur in a line,
// inside longer words too. Global ones come from the project and resolve
// their built-in macros each time they apply; local ones are defined in the
// file and resolve them once, when defined.
#include <algorithm>
#include <iterator>
#include <utility>

#include "symbols/file_scope.h"
#include "platform/guard.h"
#include "symbols/macro_table.h"

INT AddNamespaceGlobal(const FString& Name, const FString& Value, FSymbolStore& Store, SDefinitionPlace Place) {
  guard(AddNamespaceGlobal);
  // Stored as written: its macros are resolved when it is applied.
  return Store.AppendNew(Name, Value, std::move(Place)) ? 1 : 0;
  unguard;
}

INT FFileScope::AddNamespace(const FString& Name, FString Value, FSymbolStore& Store, SDefinitionPlace Place) {
  guard(FFileScope::AddNamespace);
  // A local namespace never shadows a global one.
  if (Name.IsEmpty() || Store.Has(Name) || Settings.GlobalNamespaces.Has(Name)) return 0;
  Store.Append(Name, ResolveNamespaceValue(std::move(Value)), std::move(Place));
  return 1;
  unguard;
}

FString FFileScope::ResolveNamespaceValue(FString Value) {
  guard(FFileScope::ResolveNamespaceValue);
  // A value is read only for a macro that the text holds, so the clock is
  // read only when the date is asked for.
  InsertMacros(Value, GNamespaceMacroOrder, false, false);
  return Value;
  unguard;
}

namespace {

// Finds a name in a line. Long names, which a file that embeds itself can
// pile up, are searched in time linear in the text and the name
// (Knuth-Morris-Pratt), where the plain search can take their product.
class FNameSearch {
 public:
  explicit FNameSearch(std::u16string_view InName) : Name(InName) {
    if (Name.size() <= 64) return;
    Border.assign(Name.size(), 0);
    for (size_t I = 1, K = 0; I < Name.size(); ++I) {
      while (K > 0 && Name[I] != Name[K]) K = Border[K - 1];
      if (Name[I] == Name[K]) ++K;
      Border[I] = K;
    }
  }
  // The first occurrence at or after From; npos when there is none.
  size_t Find(std::u16string_view Text, size_t From) const {
    if (Border.empty() || From >= Text.size()) return Text.find(Name, From);
    for (size_t I = From, K = 0; I < Text.size(); ++I) {
      while (K > 0 && Text[I] != Name[K]) K = Border[K - 1];
      if (Text[I] == Name[K]) ++K;
      if (K == Name.size()) return I + 1 - K;
    }
    return std::u16string_view::npos;
  }

 private:
  std::u16string_view Name;
  TArray<size_t> Border;
};

// Appends to Out the pieces of Line around every copy of Value that starts at
// one of Starts: the value and one character on either side, so that a name
// that only the replacement can have made is found by its first characters.
void AppendChangedText(const std::u16string& Line, const TArray<size_t>& Starts, size_t ValueLen,
                       std::u16string& Out) {
  for (size_t Start : Starts) {
    const size_t From = Start > 0 ? Start - 1 : 0;
    const size_t To = std::min(Line.size(), Start + ValueLen + 1);
    Out.append(Line, From, To - From);
  }
}

// Text with every occurrence of the name that Search finds, the first at P,
// replaced by Value, into Changed, with where each inserted copy starts;
// false as soon as Changed grows beyond Limit characters.
bool ReplaceEveryOccurrence(std::u16string_view Text, const FNameSearch& Search, size_t NameLen, size_t P,
                            std::u16string_view Value, size_t Limit, std::u16string& Changed, TArray<size_t>& Starts) {
  Changed.clear();
  Starts.clear();
  size_t From = 0;
  for (; P != std::u16string_view::npos; P = Search.Find(Text, From)) {
    Changed.append(Text.substr(From, P - From));
    Starts.push_back(Changed.size());
    Changed.append(Value);
    From = P + NameLen;
    if (Changed.size() > Limit) return false;
  }
  Changed.append(Text.substr(From));
  return true;
}

// Adds to the entries still to be looked at (Picked from K on) the entries
// after At that Added names; the merged list starts again at 0.
void MergeCandidates(TArray<uint32_t>& Picked, size_t& K, const TArray<uint32_t>& Added, TArray<uint32_t>& Merged) {
  Merged.clear();
  std::set_union(Picked.begin() + static_cast<std::ptrdiff_t>(K), Picked.end(), Added.begin(), Added.end(),
                 std::back_inserter(Merged));
  Picked.swap(Merged);
  K = 0;
}

}  // namespace

ENamespaceStop FFileScope::ApplyNamespaces(FString& Line, const FSymbolStore& Store, INT bGlobal, size_t Limit) {
  guard(FFileScope::ApplyNamespaces);
  if (Store.IsEmpty()) return NS_None;
  const TArray<FSymbolStore::FEntry>& Entries = Store.Entries();
  // Each entry works on the line as the entries before it left it. Only the
  // entries whose name can occur in the line are looked at: those picked
  // from the line at the start, and after a change those that the inserted
  // text can have brought in (the rest of the line did not change).
  TArray<uint32_t> Picked, Added, Merged;
  NamespaceWork += Line.Raw().size();
  Store.Candidates(Line.Raw(), 0, Picked);
  TArray<size_t> Starts;
  std::u16string Changed;
  size_t K = 0;
  while (K < Picked.size()) {
    const uint32_t At = Picked[K++];
    const FSymbolStore::FEntry& Entry = Entries[At];
    const std::u16string_view Name(Entry.Name.Raw());
    const std::u16string_view Text(Line.Raw());
    NamespaceWork += Text.size() + Name.size();
    if (NamespaceBudget && NamespaceWork > NamespaceBudget) return NS_Budget;
    if (Name.empty()) continue;
    const FNameSearch Search(Name);
    const size_t First = Search.Find(Text, 0);
    if (First == std::u16string_view::npos) continue;
    // A stored value never holds "||": that ends its entry.
    const FString Value = bGlobal ? ResolveNamespaceValue(Entry.Value) : Entry.Value;
    if (!ReplaceEveryOccurrence(Text, Search, Name.size(), First, Value.Raw(), Limit, Changed, Starts)) return NS_Growth;
    if (Settings.bDebug && !FString::EqualsIgnoreCase(Changed, Line.Raw()))
      Report.Logf(bGlobal ? TEXT("...global namespace detected. Value inserted: %s")
                          : TEXT("...namespace detected. Value inserted: %s"),
                  Value);
    if (Changed == Line.Raw()) continue;
    Line.Raw().swap(Changed);
    std::u16string Around;
    AppendChangedText(Line.Raw(), Starts, Value.Raw().size(), Around);
    NamespaceWork += Around.size();
    Store.Candidates(Around, At + 1, Added);
    if (!Added.empty()) MergeCandidates(Picked, K, Added, Merged);
  }
  return NS_None;
  unguard;
}

SReplacedText FFileScope::ReplaceNamespaceBounded(FString Line) {
  guard(FFileScope::ReplaceNamespaceBounded);
  const size_t Limit = Line.Raw().size() + MaxNamespaceGrowth;
  SReplacedText Out{std::move(Line), NS_None};
  Out.Stop = ApplyNamespaces(Out.Text, Settings.GlobalNamespaces, 1, Limit);
  if (Out.Stop == NS_None) Out.Stop = ApplyNamespaces(Out.Text, LocalNamespaces, 0, Limit);
  return Out;
  unguard;
}
