// The functions a file defines for itself ("`define(NAME(p1,...),body)" and
// "`define NAME(p1,...) body"): held for the rest of the file being
// processed, whatever embeds the definition, and looked up after the
// project's functions.
#include "symbols/file_scope.h"
#include "platform/guard.h"

ELocalFunction FFileScope::AddLocalFunction(SFunction F) {
  guard(FFileScope::AddLocalFunction);
  // The first definition of a name holds, as for variables; a project
  // function is looked up first and so is never shadowed.
  if (FindFunctionNamed(F.Key.Raw())) return ELocalFunction::AlreadyDefined;
  if (LocalFunctions.size() >= static_cast<size_t>(MaxLocalFunctions)) return ELocalFunction::TableFull;
  LocalFunctions.push_back(std::move(F));
  return ELocalFunction::Added;
  unguard;
}

const SFunction* FFileScope::FindFunctionNamed(std::u16string_view Name) const {
  if (Name.empty()) return nullptr;
  const INT Count = Settings.UsedFunctions();
  for (INT I = 0; I < Count; ++I)
    if (Settings.Functions[I].Key.Raw() == Name) return &Settings.Functions[I];
  for (const SFunction& F : LocalFunctions)
    if (F.Key.Raw() == Name) return &F;
  return nullptr;
}

bool FFileScope::RemoveLocalFunction(std::u16string_view Name) {
  guard(FFileScope::RemoveLocalFunction);
  for (size_t I = 0; I < LocalFunctions.size(); ++I) {
    if (LocalFunctions[I].Key.Raw() != Name) continue;
    LocalFunctions.erase(LocalFunctions.begin() + static_cast<std::ptrdiff_t>(I));
    return true;
  }
  return false;
  unguard;
}
