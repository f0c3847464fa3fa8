// The characters and names that can start work on a line.
#include "engine/pass_state.h"

void FWorkChars::Reset(bool bDeleteLog) {
  Table.fill(0);
  NamespaceSlot.fill(0);
  NamespaceNames.assign(1, FNames());  // slot 0 stands for "no names"
  FunctionCalls = FNames();
  Mark(u'`', WORK_Backtick);
  Mark(u'_', WORK_Macro);
  Mark(u'\r', WORK_CarriageReturn);
  if (bDeleteLog) Mark(u'l', WORK_LogCall);
}

void FWorkChars::AddNamespace(std::u16string_view Name) {
  // An empty name replaces nothing.
  if (Name.empty()) return;
  const TCHAR First = Name[0];
  Mark(First, WORK_Namespace);
  uint16_t Slot = NamespaceSlot[First];
  if (Slot == 0) {
    // Out of slots, the character alone reports the kind.
    if (NamespaceNames.size() > 0xFFFF) return;
    Slot = static_cast<uint16_t>(NamespaceNames.size());
    NamespaceNames.emplace_back();
    NamespaceSlot[First] = Slot;
  }
  FNames& Names = NamespaceNames[Slot];
  if (Names.bTooMany) return;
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
  std::u16string Call(Key);
  Call += u'(';
  FunctionCalls.Names.push_back(std::move(Call));
}

void FWorkChars::ClearNamespaces() {
  for (uint8_t& K : Table) K = static_cast<uint8_t>(K & ~WORK_Namespace);
  NamespaceSlot.fill(0);
  NamespaceNames.assign(1, FNames());
  // Function keys share the table: mark their characters again.
  for (const std::u16string& Call : FunctionCalls.Names) Mark(Call[0], WORK_Function);
}

bool FWorkChars::StartsAt(const FNames& Names, std::u16string_view Text, size_t I) {
  if (Names.bTooMany) return true;
  const std::u16string_view Rest = Text.substr(I);
  for (const std::u16string& Name : Names.Names)
    if (Rest.size() >= Name.size() && Rest.compare(0, Name.size(), Name) == 0) return true;
  return false;
}

uint8_t FWorkChars::Refine(std::u16string_view Text, size_t I, uint8_t K) const {
  uint8_t Out = static_cast<uint8_t>(K & WORK_Backtick);
  if ((K & WORK_Macro) && I + 1 < Text.size() && Text[I + 1] == u'_') Out |= WORK_Macro;
  if ((K & WORK_LogCall) && Text.substr(I, 4) == u"log(") Out |= WORK_LogCall;
  if (K & WORK_Namespace) {
    const uint16_t Slot = NamespaceSlot[Text[I]];
    if (Slot == 0 || StartsAt(NamespaceNames[Slot], Text, I)) Out |= WORK_Namespace;
  }
  if ((K & WORK_Function) && StartsAt(FunctionCalls, Text, I)) Out |= WORK_Function;
  return Out;
}

uint8_t FWorkChars::Scan(std::u16string_view Text) const {
  uint8_t Found = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const uint8_t K = static_cast<uint8_t>(Table[Text[I]] & ~WORK_CarriageReturn);
    if (K) Found |= Refine(Text, I, K);
  }
  return Found;
}
