// The characters and names that can start work on a line.
#include "engine/work_chars.h"

#include "text/string_ops.h"

// Has to run before names are added: it drops those held so far and fills slot 0, without which
// the first namespace name would get index 0 and read as absent.
void FWorkChars::Reset(bool bDeleteLog) {
  LowKinds.fill(0);
  HighKinds.clear();
  LowSlots.fill(0);
  HighSlots.clear();
  NamespaceNames.assign(1, FNames());  // slot 0 stands for "no names"
  FunctionCalls = FNames();
  NamespacePairs.fill(0);
  FunctionPairs.fill(0);
  Mark(u'`', WORK_Backtick);
  Mark(u'_', WORK_Macro);
  Mark(u'\r', WORK_CarriageReturn);
  Mark(u'"', WORK_Literal);
  Mark(u'/', WORK_Literal | WORK_BlockMark);
  if (bDeleteLog) {
    Mark(u'l', WORK_LogCall);
    Mark(u'L', WORK_LogCall);
  }
}

void FWorkChars::Mark(TCHAR C, uint8_t Kind) {
  if (C < 256)
    LowKinds[C] |= Kind;
  else
    HighKinds[C] |= Kind;
}

void FWorkChars::AddNamespace(std::u16string_view Name) {
  // An empty name replaces nothing.
  if (Name.empty()) return;
  const TCHAR First = Name[0];
  Mark(First, WORK_Namespace);
  AddPair(NamespacePairs, Name);
  // A new character outside the table gets a zero entry in the map here, which the test below
  // takes as no slot yet.
  uint32_t& Slot = First < 256 ? LowSlots[First] : HighSlots[First];
  if (Slot == 0) {
    Slot = static_cast<uint32_t>(NamespaceNames.size());
    NamespaceNames.emplace_back();
  }
  FNames& Names = NamespaceNames[Slot];
  if (Names.bTooMany) return;
  // The 17th name drops the list, after which StartsAt accepts any text; repeated names count
  // towards the limit.
  if (Names.Names.size() == MaxNamesPerChar) {
    Names.bTooMany = true;
    Names.Names.clear();
    return;
  }
  Names.Names.emplace_back(Name);
}

void FWorkChars::AddFunction(std::u16string_view Key) {
  // A function with an empty key is never called.
  if (Key.empty()) return;
  Mark(Key[0], WORK_Function);
  // Keeping the parenthesis in the stored text lets "max" match "max(1)" but not "maximum(1)" or
  // "max = 1".
  std::u16string Call(Key);
  Call += u'(';
  AddPair(FunctionPairs, Call);
  FunctionCalls.Names.push_back(std::move(Call));
}

void FWorkChars::ClearNamespaces() {
  // Clears one bit only, since a character may also start a function key or a log call, and those
  // marks have to survive.
  for (uint8_t& K : LowKinds) K = static_cast<uint8_t>(K & ~WORK_Namespace);
  for (auto& Entry : HighKinds) Entry.second = static_cast<uint8_t>(Entry.second & ~WORK_Namespace);
  LowSlots.fill(0);
  HighSlots.clear();
  NamespaceNames.assign(1, FNames());
  NamespacePairs.fill(0);
}

void FWorkChars::AddPair(FPairBits& Bits, std::u16string_view Name) {
  if (Name.size() >= 2) {
    const unsigned Pair = PairIndex(Name[0], Name[1]);
    // The upper ten bits choose the word and the lower six the bit: "ab" gives 0x6162, so bit 34
    // of word 389.
    Bits[Pair >> 6] |= uint64_t(1) << (Pair & 63);
    return;
  }
  // The 256 pairs of one first character are four whole words.
  const unsigned Row = PairIndex(Name[0], 0) >> 6;
  // For "b" the row is 0x6200 / 64 = 392, so words 392 to 395 are filled.
  for (unsigned W = 0; W < 4; ++W) Bits[Row + W] = ~uint64_t(0);
}

const FWorkChars::FNames* FWorkChars::NamespacesStartingWith(TCHAR C) const {
  uint32_t Slot = 0;
  if (C < 256) {
    Slot = LowSlots[C];
  } else {
    auto It = HighSlots.find(C);
    if (It != HighSlots.end()) Slot = It->second;
  }
  return Slot == 0 ? nullptr : &NamespaceNames[Slot];
}

bool FWorkChars::StartsAt(const FNames& Names, std::u16string_view Text, size_t I) {
  if (Names.bTooMany) return true;
  const std::u16string_view Rest = Text.substr(I);
  for (const std::u16string& Name : Names.Names)
    if (Rest.size() >= Name.size() && Rest.compare(0, Name.size(), Name) == 0) return true;
  return false;
}

bool FWorkChars::LogCallStartsAt(std::u16string_view Text, size_t I) {
  // "log" in any letter case, blanks, "(": every log call begins so.
  if (I + 3 >= Text.size()) return false;
  // Setting bit 0x20 turns "O" into "o" and "G" into "g", and no other code unit into either. The
  // first letter is not tested, as Reset marks only "l" and "L".
  if ((Text[I + 1] | 0x20) != u'o' || (Text[I + 2] | 0x20) != u'g') return false;
  const size_t Open = SkipBlanks(Text, I + 3);
  return Open < Text.size() && Text[Open] == u'(';
}

uint8_t FWorkChars::RefineNames(std::u16string_view Text, size_t I, uint8_t K) const {
  // These two kinds follow from the character alone; the others have to be proved by the text
  // around it.
  uint8_t Out = static_cast<uint8_t>(K & (WORK_Backtick | WORK_Literal));
  if ((K & WORK_BlockMark) && BlockMarkAt(Text, I)) Out |= WORK_BlockMark;
  if ((K & WORK_Macro) && I + 1 < Text.size() && Text[I + 1] == u'_') Out |= WORK_Macro;
  if ((K & WORK_LogCall) && LogCallStartsAt(Text, I)) Out |= WORK_LogCall;
  if (K & WORK_Namespace) {
    const FNames* Names = NamespacesStartingWith(Text[I]);
    if (!Names || StartsAt(*Names, Text, I)) Out |= WORK_Namespace;
  }
  if ((K & WORK_Function) && StartsAt(FunctionCalls, Text, I)) Out |= WORK_Function;
  return Out;
}

uint8_t FWorkChars::Scan(std::u16string_view Text) const {
  uint8_t Found = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    // A kind already found needs no second look: long lines are scanned
    // again after every change.
    const uint8_t K = static_cast<uint8_t>(Of(Text[I]) & ~WORK_CarriageReturn & ~Found);
    // Once a slash has given WORK_Literal, a later one arrives with WORK_BlockMark alone; Refine
    // returns WORK_Literal for it again, which changes nothing in Found.
    if (K) Found |= Refine(Text, I, K);
  }
  return Found;
}
