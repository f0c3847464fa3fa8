#include "symbols/function_declaration.h"

#include "text/brackets.h"
#include "text/string_ops.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;

SFunctionDeclaration Refused(const FString& Key) {
  return {EFunctionDeclaration::NoDeclaration, FString::Printf(TEXT("%s is no function declaration"), Key)};
}

// The parameter names of List (the text between the brackets), trimmed;
// false when one of them is no name or a name comes twice.
bool ReadParams(std::u16string_view List, TArray<std::u16string_view>& Params) {
  if (TrimBlanks(List).empty()) return true;
  for (;;) {
    const size_t Comma = List.find(u',');
    const std::u16string_view Param = TrimBlanks(List.substr(0, Comma));
    if (!IsScriptName(Param)) return false;
    for (std::u16string_view Earlier : Params)
      if (Earlier == Param) return false;
    Params.push_back(Param);
    if (Comma == NoPos) return true;
    List.remove_prefix(Comma + 1);
  }
}

}  // namespace

bool IsScriptName(std::u16string_view Text) {
  if (Text.empty() || (Text[0] >= u'0' && Text[0] <= u'9')) return false;
  for (TCHAR C : Text)
    if (!IsNameChar(C)) return false;
  return true;
}

SFunctionDeclaration ParseFunctionDeclaration(const FString& Key, const FString& Body, SFunction& Out) {
  const std::u16string_view Text = TrimBlanks(Key.Raw());
  const size_t Open = Text.find(u'(');
  if (Open == NoPos || Text.back() != u')') return Refused(Key);
  const std::u16string_view Name = TrimBlanks(Text.substr(0, Open));
  // The first ")" is the last character: nothing follows the list, and no
  // bracket stands inside it.
  const std::u16string_view List = Text.substr(Open + 1, Text.size() - Open - 2);
  TArray<std::u16string_view> Params;
  if (!IsScriptName(Name) || List.find_first_of(u"()") != NoPos || !ReadParams(List, Params)) return Refused(Key);
  if (Params.size() > static_cast<size_t>(MaxFunctionParams))
    return {EFunctionDeclaration::TooManyParams,
            FString::Printf(TEXT("%s has more than %i parameters"), Key, MaxFunctionParams)};

  Out = SFunction();
  Out.Declaration = Key;
  Out.Key = FString(Name);
  Out.Value = Body;
  for (size_t I = 0; I < Params.size(); ++I) Out.Params[I] = FString(Params[I]);
  Out.NumParams = static_cast<INT>(Params.size());
  return {};
}
