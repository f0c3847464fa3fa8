// STUB: replaced by the symbols room (simple, unindexed).
#include "symbols/symbol_store.h"
struct FSymbolStore::FImpl { FString Text; TArray<FEntry> Entries; uint64_t Version = 0; };
FSymbolStore::FSymbolStore() : Impl(std::make_unique<FImpl>()) {}
FSymbolStore::~FSymbolStore() = default;
FSymbolStore::FSymbolStore(const FSymbolStore& O) : Impl(std::make_unique<FImpl>(*O.Impl)) {}
FSymbolStore& FSymbolStore::operator=(const FSymbolStore& O) { *Impl = *O.Impl; return *this; }
FSymbolStore& FSymbolStore::operator=(const FString& T) { Impl->Text = T; ++Impl->Version; return *this; }
const FString& FSymbolStore::Text() const { return Impl->Text; }
bool FSymbolStore::IsEmpty() const { return Impl->Text.IsEmpty(); }
void FSymbolStore::Clear() { Impl->Text.Empty(); Impl->Entries.clear(); ++Impl->Version; }
bool FSymbolStore::Has(std::u16string_view) const { return false; }
bool FSymbolStore::Find(std::u16string_view, FString&) const { return false; }
void FSymbolStore::Append(const FString& N, const FString& V) { Impl->Text += N + TEXT("=") + V + TEXT("||"); ++Impl->Version; }
bool FSymbolStore::Remove(std::u16string_view) { return false; }
const TArray<FSymbolStore::FEntry>& FSymbolStore::Entries() const { return Impl->Entries; }
uint64_t FSymbolStore::Version() const { return Impl->Version; }
