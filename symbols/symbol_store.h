// A text store of named values: the entries "name=value||" concatenated in
// definition order, with nothing before the first entry. The text is what the
// listings and the namespace walk read; a side index keeps adds, lookups and
// removals fast for stores of any size.
//
// An entry is what the walk reads between two "||" terminators: the name is
// the text before its first "=", the value the text after it ("null" when the
// entry has no "="). A value written with "||" inside it therefore reads back
// as more than one entry.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/fstring.h"

class FSymbolStore {
 public:
  struct FEntry {
    FString Name;
    FString Value;
    bool bHasEquals = true;  // false for an entry text without "="
  };

  FSymbolStore();
  ~FSymbolStore();
  FSymbolStore(const FSymbolStore& Other);
  FSymbolStore& operator=(const FSymbolStore& Other);
  // Replaces the whole store by Text (in the store format).
  FSymbolStore& operator=(const FString& Text);

  // The store in its text format.
  const FString& Text() const;
  operator const FString&() const { return Text(); }
  bool IsEmpty() const;
  void Clear();

  // True when an entry with exactly this name (and an "=") exists.
  bool Has(std::u16string_view Name) const;
  // The value of the first entry with exactly this name; false when none.
  bool Find(std::u16string_view Name, FString& Value) const;
  // Appends "Name=Value||" (a Value holding "||" becomes several entries).
  void Append(const FString& Name, const FString& Value);
  // Removes the entry with exactly this name; false when there is none.
  bool Remove(std::u16string_view Name);

  // The entries in walk order.
  const TArray<FEntry>& Entries() const;
  // Changes whenever the store changes; lets callers cache what they derive.
  uint64_t Version() const;

 private:
  struct FImpl;
  std::unique_ptr<FImpl> Impl;
};
