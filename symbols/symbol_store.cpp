// The symbol store keeps its entries parsed, in definition order, with an
// index from name to entry. Removed entries are only marked; they leave the
// entry list when it is next read or when they outnumber the live ones. The
// text is kept up to date by appends and rebuilt on demand after a removal.
#include "symbols/symbol_store.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t NONE = 0xFFFFFFFFu;
constexpr std::u16string_view Terminator = u"||";

// Names are grouped for Candidates by their first two characters (or their
// one character), so a line is compared only with names that can start in it.
constexpr size_t PAIR_BUCKETS = 1024;
constexpr size_t CHAR_BUCKETS = 256;

size_t PairBucket(char16_t A, char16_t B) {
  const uint32_t Key = (static_cast<uint32_t>(A) << 16) | B;
  return static_cast<size_t>((Key * 2654435761u) >> 22);  // 10 bits
}

size_t CharBucket(char16_t A) { return PAIR_BUCKETS + (A & (CHAR_BUCKETS - 1)); }

size_t HashOf(std::u16string_view Name) { return std::hash<std::u16string_view>()(Name); }

size_t BucketOf(std::u16string_view Name) {
  return Name.size() >= 2 ? PairBucket(Name[0], Name[1]) : CharBucket(Name[0]);
}

}  // namespace

struct FSymbolStore::FImpl {
  struct FRec {
    bool bTerminated = true;  // the entry text ended with "||"
    bool bAlive = true;       // false once removed
    uint32_t NextSame = NONE; // next entry whose name has the same hash
    size_t Hash = 0;          // of the name
  };
  struct FChain {
    uint32_t Head, Tail;
  };
  // Where a name matched: the entries it covers and where its value starts
  // in the text of the last of them.
  struct FMatch {
    uint32_t First = NONE, Last = NONE;
    size_t ValueFrom = 0;
  };

  TArray<FEntry> Entries;  // removed ones included until compaction
  std::vector<FRec> Recs;  // parallel to Entries
  // Entries by the hash of their name; a chain is walked comparing names.
  std::unordered_map<size_t, FChain> ByName;
  size_t Dead = 0;
  uint32_t Open = NONE;  // the last entry when the text does not end with "||"
  FString Text;
  bool bTextStale = false;
  uint64_t Version = 0;

  // Changes whenever entries move to other positions; the buckets follow it.
  uint64_t Layout = 0;
  uint64_t BucketLayout = ~0ull;
  size_t Bucketed = 0;
  std::vector<std::vector<uint32_t>> Buckets;

  void Reset() {
    Entries.clear();
    Recs.clear();
    ByName.clear();
    Dead = 0;
    Open = NONE;
    Text.Empty();
    bTextStale = false;
    ++Layout;
    ++Version;
  }

  // The entry text without its terminator.
  std::u16string Content(uint32_t I) const {
    std::u16string Out = Entries[I].Name.Raw();
    if (Entries[I].bHasEquals) {
      Out += u'=';
      Out += Entries[I].Value.Raw();
    }
    return Out;
  }

  size_t RawLen(uint32_t I) const {
    return static_cast<size_t>(Entries[I].Name.Len()) + (Entries[I].bHasEquals ? 1 + Entries[I].Value.Len() : 0) +
           (Recs[I].bTerminated ? Terminator.size() : 0);
  }

  void Push(std::u16string_view Content, bool bTerminated) {
    FEntry E;
    const size_t Eq = Content.find(u'=');
    if (Eq == std::u16string_view::npos) {
      E.Name = FString(Content);
      E.Value = TEXT("null");
      E.bHasEquals = false;
    } else {
      E.Name = FString(Content.substr(0, Eq));
      E.Value = FString(Content.substr(Eq + 1));
    }
    Recs.push_back(FRec{bTerminated, true, NONE, HashOf(E.Name.Raw())});
    Entries.push_back(std::move(E));
    Link(static_cast<uint32_t>(Entries.size() - 1));
  }

  // Adds the newest entry to the chain of its name's hash.
  void Link(uint32_t I) {
    auto Found = ByName.try_emplace(Recs[I].Hash, FChain{I, I});
    if (!Found.second) {
      Recs[Found.first->second.Tail].NextSame = I;
      Found.first->second.Tail = I;
    }
    if (!Recs[I].bTerminated) Open = I;
  }

  // The first entry of the chain that Name's entries are on. Removed
  // entries at its head are dropped from it here, so removing the entries
  // of one name one after the other does not walk the removed ones again.
  uint32_t ChainOf(std::u16string_view Name) {
    const auto Found = ByName.find(HashOf(Name));
    if (Found == ByName.end()) return NONE;
    FChain& Chain = Found->second;
    while (Chain.Head != NONE && !Recs[Chain.Head].bAlive) Chain.Head = Recs[Chain.Head].NextSame;
    if (Chain.Head != NONE) return Chain.Head;
    ByName.erase(Found);
    return NONE;
  }

  // Reads Text entry by entry: each entry runs up to and including the next
  // "||", the last one to the end of the text.
  void Parse(std::u16string_view Source) {
    size_t Pos = 0;
    while (Pos < Source.size()) {
      const size_t Bar = Source.find(Terminator, Pos);
      if (Bar == std::u16string_view::npos) {
        Push(Source.substr(Pos), false);
        break;
      }
      Push(Source.substr(Pos, Bar - Pos), true);
      Pos = Bar + Terminator.size();
    }
  }

  void Kill(uint32_t I) {
    Recs[I].bAlive = false;
    ++Dead;
    if (Open == I) Open = NONE;
  }

  void Compact() {
    if (Dead == 0) return;
    TArray<FEntry> OldEntries;
    std::vector<FRec> OldRecs;
    OldEntries.swap(Entries);
    OldRecs.swap(Recs);
    ByName.clear();
    Open = NONE;
    Dead = 0;
    Entries.reserve(OldEntries.size());
    Recs.reserve(OldRecs.size());
    for (size_t I = 0; I < OldEntries.size(); ++I) {
      if (!OldRecs[I].bAlive) continue;
      Recs.push_back(FRec{OldRecs[I].bTerminated, true, NONE, OldRecs[I].Hash});
      Entries.push_back(std::move(OldEntries[I]));
      Link(static_cast<uint32_t>(Entries.size() - 1));
    }
    ++Layout;
  }

  void RebuildText() {
    Compact();
    std::u16string Out;
    size_t Size = 0;
    for (uint32_t I = 0; I < Entries.size(); ++I) Size += RawLen(I);
    Out.reserve(Size);
    for (uint32_t I = 0; I < Entries.size(); ++I) {
      Out += Entries[I].Name.Raw();
      if (Entries[I].bHasEquals) {
        Out += u'=';
        Out += Entries[I].Value.Raw();
      }
      if (Recs[I].bTerminated) Out += Terminator;
    }
    Text = FString(std::move(Out));
    bTextStale = false;
  }

  uint32_t NextAlive(uint32_t I) const {
    do {
      ++I;
    } while (I < Recs.size() && !Recs[I].bAlive);
    return I < Recs.size() ? I : NONE;
  }

  // Key (a name followed by "=") compared with the store text from the start
  // of entry First on; only a name holding "||" reaches past that entry.
  bool MatchFrom(const std::u16string& Key, uint32_t First, FMatch& M) const {
    size_t Done = 0;
    for (uint32_t R = First; R != NONE; R = NextAlive(R)) {
      std::u16string Raw = Content(R);
      if (Recs[R].bTerminated) Raw += Terminator;
      const size_t Left = Key.size() - Done;
      if (Left <= Raw.size()) {
        if (Raw.compare(0, Left, Key, Done, Left) != 0) return false;
        M = FMatch{First, R, Left};
        return true;
      }
      if (Key.compare(Done, Raw.size(), Raw) != 0) return false;
      Done += Raw.size();
    }
    return false;
  }

  // The first entry that begins with Name + "=".
  bool Match(std::u16string_view Name, FMatch& M) {
    const size_t NameBar = Name.find(Terminator);
    const size_t NameEq = Name.find(u'=');
    if (NameBar == std::u16string_view::npos && NameEq == std::u16string_view::npos) {
      // The usual name: the entry is named by exactly Name.
      for (uint32_t C = ChainOf(Name); C != NONE; C = Recs[C].NextSame)
        if (Recs[C].bAlive && Entries[C].bHasEquals && Entries[C].Name.Raw() == Name) {
          M = FMatch{C, C, Name.size() + 1};
          return true;
        }
      return false;
    }
    std::u16string Key(Name);
    Key += u'=';
    // The entry that such a text begins is named by what stands before its
    // first "=", or before its first "||" when that comes first.
    const size_t Bar = Key.find(Terminator);
    const size_t Eq = Key.find(u'=');
    const bool bNeedEquals = Bar == std::u16string::npos || Eq < Bar;
    const std::u16string_view First = std::u16string_view(Key).substr(0, bNeedEquals ? Eq : Bar);
    for (uint32_t C = ChainOf(First); C != NONE; C = Recs[C].NextSame) {
      if (!Recs[C].bAlive || Entries[C].bHasEquals != bNeedEquals || Entries[C].Name.Raw() != First) continue;
      if (MatchFrom(Key, C, M)) return true;
    }
    return false;
  }

  FString ValueOf(const FMatch& M) const {
    if (M.ValueFrom == static_cast<size_t>(Entries[M.Last].Name.Len()) + 1 && Entries[M.Last].bHasEquals)
      return Entries[M.Last].Value;
    return FString(Content(M.Last).substr(M.ValueFrom));
  }

  void UpdateBuckets() {
    if (BucketLayout != Layout) {
      Buckets.assign(PAIR_BUCKETS + CHAR_BUCKETS, {});
      Bucketed = 0;
      BucketLayout = Layout;
    }
    for (; Bucketed < Entries.size(); ++Bucketed) {
      const std::u16string& Name = Entries[Bucketed].Name.Raw();
      if (!Name.empty()) Buckets[BucketOf(Name)].push_back(static_cast<uint32_t>(Bucketed));
    }
  }
};

FSymbolStore::FSymbolStore() : Impl(std::make_unique<FImpl>()) {}
FSymbolStore::~FSymbolStore() = default;
FSymbolStore::FSymbolStore(const FSymbolStore& Other) : Impl(std::make_unique<FImpl>(*Other.Impl)) {}

FSymbolStore& FSymbolStore::operator=(const FSymbolStore& Other) {
  if (this != &Other) {
    const uint64_t Next = Impl->Version + 1;
    *Impl = *Other.Impl;
    ++Impl->Layout;
    Impl->Version = std::max(Next, Impl->Version + 1);
  }
  return *this;
}

FSymbolStore& FSymbolStore::operator=(const FString& Text) {
  const FString Copy = Text;  // Text may be this store's own text
  Impl->Reset();
  Impl->Parse(Copy.Raw());
  Impl->Text = Copy;
  return *this;
}

const FString& FSymbolStore::Text() const {
  if (Impl->bTextStale) Impl->RebuildText();
  return Impl->Text;
}

bool FSymbolStore::IsEmpty() const { return Impl->Recs.size() == Impl->Dead; }

void FSymbolStore::Clear() { Impl->Reset(); }

bool FSymbolStore::Has(std::u16string_view Name) const {
  FImpl& I = *Impl;
  // An entry without "=" holds its whole text as its name; one with "="
  // holds Name when it begins with "Name=".
  for (uint32_t C = I.ChainOf(Name); C != NONE; C = I.Recs[C].NextSame)
    if (I.Recs[C].bAlive && I.Entries[C].Name.Raw() == Name) return true;
  FImpl::FMatch M;
  return Name.find(Terminator) != std::u16string_view::npos || Name.find(u'=') != std::u16string_view::npos
             ? I.Match(Name, M)
             : false;
}

bool FSymbolStore::Find(std::u16string_view Name, FString& Value) const {
  FImpl::FMatch M;
  if (!Impl->Match(Name, M)) return false;
  Value = Impl->ValueOf(M);
  return true;
}

void FSymbolStore::Append(const FString& Name, const FString& Value, SDefinitionPlace Place) {
  FImpl& I = *Impl;
  std::u16string Piece;
  Piece.reserve(static_cast<size_t>(Name.Len() + Value.Len()) + 3);
  Piece += Name.Raw();
  Piece += u'=';
  Piece += Value.Raw();
  Piece += Terminator;
  if (!I.bTextStale) I.Text += std::u16string_view(Piece);
  // A text that did not end with "||" continues its last entry.
  if (I.Open != NONE) {
    const uint32_t Last = I.Open;
    Piece = I.Content(Last) + Piece;
    I.Kill(Last);
  }
  const size_t First = I.Entries.size();
  I.Parse(Piece);
  if (Place.In != EDefinedIn::Nowhere) {
    for (size_t E = First; E < I.Entries.size(); ++E)
      if (I.Entries[E].Name.Raw() == Name.Raw()) {
        I.Entries[E].Place = std::move(Place);
        break;
      }
  }
  ++I.Version;
}

std::optional<SDefinitionPlace> FSymbolStore::PlaceOf(std::u16string_view Name) const {
  FImpl::FMatch M;
  if (!Impl->Match(Name, M)) return std::nullopt;
  return Impl->Entries[M.First].Place;
}

bool FSymbolStore::Remove(std::u16string_view Name) {
  FImpl& I = *Impl;
  FImpl::FMatch M;
  if (!I.Match(Name, M)) return false;
  size_t Removed = 0;
  for (uint32_t R = M.First; R != NONE; R = R == M.Last ? NONE : I.NextAlive(R)) {
    Removed += I.RawLen(R);
    I.Kill(R);
  }
  if (!I.bTextStale && M.Last + 1 == I.Recs.size())
    I.Text.Raw().resize(I.Text.Raw().size() - Removed);  // the entries stood at the end of the text
  else
    I.bTextStale = true;
  if (I.Dead > 64 && I.Dead * 2 > I.Recs.size()) I.Compact();
  ++I.Version;
  return true;
}

const TArray<FSymbolStore::FEntry>& FSymbolStore::Entries() const {
  Impl->Compact();
  return Impl->Entries;
}

void FSymbolStore::Candidates(std::u16string_view Text, size_t First, TArray<uint32_t>& Out) const {
  Out.clear();
  FImpl& I = *Impl;
  I.Compact();
  if (Text.empty() || First >= I.Entries.size()) return;
  I.UpdateBuckets();
  // The buckets taken for this text: a scratch of each thread, so that a
  // settled store may answer several threads at once.
  thread_local std::vector<uint64_t> Seen;
  Seen.assign((PAIR_BUCKETS + CHAR_BUCKETS + 63) / 64, 0);
  auto Take = [&](size_t Bucket) {
    uint64_t& Word = Seen[Bucket / 64];
    const uint64_t Bit = uint64_t(1) << (Bucket % 64);
    if (Word & Bit) return;
    Word |= Bit;
    const std::vector<uint32_t>& List = I.Buckets[Bucket];
    Out.insert(Out.end(), std::lower_bound(List.begin(), List.end(), static_cast<uint32_t>(First)), List.end());
  };
  for (size_t P = 0; P < Text.size(); ++P) {
    Take(CharBucket(Text[P]));
    if (P + 1 < Text.size()) Take(PairBucket(Text[P], Text[P + 1]));
  }
  std::sort(Out.begin(), Out.end());
}

uint64_t FSymbolStore::Version() const { return Impl->Version; }

void FSymbolStore::Settle() const {
  FImpl& I = *Impl;
  I.Compact();
  if (I.bTextStale) I.RebuildText();
  I.UpdateBuckets();
}
