// Which characters of a line can start work, so that a line without any
// is copied to the output without a search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/fstring.h"

// Kinds of work that a character of a line may start. A line in which no
// character has a kind is copied to the output without any search.
enum EWorkKind : uint8_t {
  WORK_Backtick = 1,        // a directive
  WORK_Macro = 2,           // "__": a built-in macro
  WORK_Namespace = 4,       // first character of a namespace name
  WORK_Function = 8,        // first character of a function key
  WORK_LogCall = 16,        // "log" (any case), blanks, "(" while log calls are deleted
  WORK_CarriageReturn = 32, // only for finding line ends
  // The line may hold a string literal or a comment ('"' or "/"), so parts
  // of it may be plain text. Starts no work of its own: a line with only
  // this kind is copied like one without any.
  WORK_Literal = 64,
  // "/*" or "*/": the line may open or close a block comment, which changes
  // how the lines after it read.
  WORK_BlockMark = 128
};

// The kinds that tell how a line reads rather than what it asks for.
constexpr uint8_t WORK_Reading = WORK_Literal | WORK_BlockMark;

// Which characters may start work, by code unit, and the names that start
// work where they occur. A kind that is reported may still find nothing; a
// kind that is not reported rules the work out for certain.
class FWorkChars {
 public:
  // Forgets every name and marks the fixed characters (the backtick, "_",
  // '"' and "/"); the "l" and "L" of a log call only when log calls are
  // deleted.
  void Reset(bool bDeleteLog);
  // A namespace name or a function key (the call is the key and "(").
  void AddNamespace(std::u16string_view Name);
  void AddFunction(std::u16string_view Key);
  // Forgets the namespace names.
  void ClearNamespaces();
  uint8_t Of(TCHAR C) const {
    if (C < 256) return LowKinds[C];
    if (HighKinds.empty()) return 0;
    auto It = HighKinds.find(C);
    return It == HighKinds.end() ? 0 : It->second;
  }
  // The kinds of work that Text may hold.
  uint8_t Scan(std::u16string_view Text) const;
  // The kinds of work that start at I of Text, whose character has the
  // kinds K (not zero).
  uint8_t Refine(std::u16string_view Text, size_t I, uint8_t K) const {
    // A quote or a slash, the common case among these, is told at once.
    if (!(K & ~WORK_Reading))
      return static_cast<uint8_t>(WORK_Literal | ((K & WORK_BlockMark) && BlockMarkAt(Text, I) ? WORK_BlockMark : 0));
    // Names begin with common letters, so a name's first character shows up
    // in most lines; its first two characters rarely do, and they are looked
    // up before any name is compared.
    if ((K & (WORK_Namespace | WORK_Function)) && I + 1 < Text.size()) {
      const unsigned Pair = PairIndex(Text[I], Text[I + 1]);
      if (!HasPair(NamespacePairs, Pair)) K = static_cast<uint8_t>(K & ~WORK_Namespace);
      if (!HasPair(FunctionPairs, Pair)) K = static_cast<uint8_t>(K & ~WORK_Function);
      if (!K) return 0;
    }
    return RefineNames(Text, I, K);
  }

 private:
  // Pairs of characters that begin some name, by the low bytes of the two
  // characters: pairs of other names may share a bit, which only lets the
  // exact comparison decide.
  typedef std::array<uint64_t, 65536 / 64> FPairBits;
  static unsigned PairIndex(TCHAR First, TCHAR Second) { return ((First & 0xFFu) << 8) | (Second & 0xFFu); }
  static bool HasPair(const FPairBits& Bits, unsigned Pair) { return (Bits[Pair >> 6] >> (Pair & 63)) & 1; }
  // Marks the pair that Name begins with; a one-character name begins
  // every pair of its character.
  static void AddPair(FPairBits& Bits, std::u16string_view Name);
  // A log call may start at I, whose character is an "l" or "L".
  static bool LogCallStartsAt(std::u16string_view Text, size_t I);
  // Refine after the pair test: compares the names themselves.
  uint8_t RefineNames(std::u16string_view Text, size_t I, uint8_t K) const;
  // A "/" at I is part of "/*" or "*/".
  static bool BlockMarkAt(std::u16string_view Text, size_t I) {
    return (I + 1 < Text.size() && Text[I + 1] == u'*') || (I > 0 && Text[I - 1] == u'*');
  }

  // More names than this with one first character are not told apart: the
  // character alone then reports the kind.
  static constexpr size_t MaxNamesPerChar = 16;
  struct FNames {
    TArray<std::u16string> Names;
    bool bTooMany = false;
  };
  static bool StartsAt(const FNames& Names, std::u16string_view Text, size_t I);
  void Mark(TCHAR C, uint8_t Kind);
  // The names that begin with C; null when there are none.
  const FNames* NamespacesStartingWith(TCHAR C) const;

  // Kinds by character: a table for the 8-bit range, which is nearly all
  // of a source text, and a map for the few other characters that start
  // anything.
  std::array<uint8_t, 256> LowKinds{};
  std::unordered_map<TCHAR, uint8_t> HighKinds;
  // Namespace names by their first character.
  std::array<uint32_t, 256> LowSlots{};  // index into NamespaceNames, 0 for none
  std::unordered_map<TCHAR, uint32_t> HighSlots;
  TArray<FNames> NamespaceNames;
  // Function keys followed by "(".
  FNames FunctionCalls;
  // The first two characters of every namespace name and function call.
  FPairBits NamespacePairs{};
  FPairBits FunctionPairs{};
};
