#include "text/lines.h"

#include "platform/guard.h"
#include "text/string_ops.h"

FString NormalizeEOL(const FString& Text) {
  guard(UParse::NormalizeEOL);
  if (Text.Contains(u"\r\n")) return Text;
  if (Text.Contains(u"\r")) return FStrReplace(Text, u"\r", u"\r\n");
  if (Text.Contains(u"\n")) return FStrReplace(Text, u"\n", u"\r\n");
  return Text;
  unguard;
}

FString NormalizeEOL2(std::u16string_view Text) {
  std::u16string Out;
  Out.reserve(Text.size());
  for (TCHAR C : Text)
    if (C != u'\r' && C != u'\n') Out += C;
  return FString(std::move(Out));
}

INT NumLines(std::u16string_view Text) {
  INT Count = 0;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    ++Count;
    size_t P = Text.find(u"\r\n", Pos);
    if (P == std::u16string_view::npos) break;
    Pos = P + 2;
  }
  return Count;
}
