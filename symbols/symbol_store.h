// A text store of named values: the entries "name=value||" concatenated in
// definition order, with nothing before the first entry. The text is what the
// listings and the namespace walk read; a side index keeps adds, lookups and
// removals fast for stores of any size.
//
// An entry is what the walk reads between two "||" terminators: the name is
// the text before its first "=", the value the text after it ("null" when the
// entry has no "="). A value written with "||" inside it therefore reads back
// as more than one entry.
//
// Names are matched exactly (letter case matters) and only where an entry
// begins: "DEBUG" is not found inside the entry "NODEBUG=null||", nor "B"
// inside "AB=1||".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/fstring.h"
#include "symbols/definition_place.h"

class FSymbolStore {
 public:
  struct FEntry {
    FString Name;
    FString Value;
    bool bHasEquals = true;  // false for an entry text without "="
    SDefinitionPlace Place;  // where it was defined; Nowhere for entries read from text
  };

  FSymbolStore();
  ~FSymbolStore();
  FSymbolStore(const FSymbolStore& Other);
  FSymbolStore& operator=(const FSymbolStore& Other);
  // Replaces the whole store by Text (in the store format).
  FSymbolStore& operator=(const FString& Text);

  // The store in its text format; built on demand after removals.
  const FString& Text() const;
  operator const FString&() const { return Text(); }
  bool IsEmpty() const;
  void Clear();

  // True when the store already holds Name: an entry begins with "Name="
  // (what Find finds), or an entry is exactly Name without "=". A second
  // definition of such a name is refused, so the first one wins.
  bool Has(std::u16string_view Name) const;
  // The value behind the first "Name=" that begins an entry, up to the
  // entry's "||"; false (Value untouched) when there is none.
  bool Find(std::u16string_view Name, FString& Value) const;
  // Appends "Name=Value||" (a Value holding "||" becomes several entries);
  // the entry named Name keeps Place.
  void Append(const FString& Name, const FString& Value, SDefinitionPlace Place = SDefinitionPlace());
  // Appends Name and Value unless Name is empty or Has(Name): the first
  // definition of a name wins. True when it was appended.
  bool AppendNew(const FString& Name, const FString& Value, SDefinitionPlace Place = SDefinitionPlace()) {
    if (Name.IsEmpty() || Has(Name.Raw())) return false;
    Append(Name, Value, std::move(Place));
    return true;
  }
  // Where the entry that Find(Name) reads was defined; nullopt when there
  // is none (an entry read from text has the place Nowhere).
  std::optional<SDefinitionPlace> PlaceOf(std::u16string_view Name) const;
  // Removes the entry that Find(Name) reads; false when there is none.
  bool Remove(std::u16string_view Name);

  // The entries in walk order. The reference stays valid until the store
  // changes.
  const TArray<FEntry>& Entries() const;
  // Positions in Entries(), from First on and ascending, of the entries
  // whose name may occur in Text: every entry whose name does occur is among
  // them, an entry with an empty name never. Lets a walk over a large store
  // skip the entries that cannot apply to a line.
  void Candidates(std::u16string_view Text, size_t First, TArray<uint32_t>& Out) const;
  // Changes whenever the store changes; lets callers cache what they derive.
  uint64_t Version() const;
  // Brings what the store derives from its entries up to date (removed
  // entries dropped, its text and its index of names built), which the
  // const members otherwise do when first asked. After it, and until the
  // store changes, the const members change nothing, so several threads
  // may call them at once.
  void Settle() const;

 private:
  struct FImpl;
  std::unique_ptr<FImpl> Impl;
};
