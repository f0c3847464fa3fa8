#include "text/lines.h"

#include <cstdint>

#include "platform/guard.h"
#include "text/string_ops.h"

FString NormalizeEOL(FString Text) {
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
  // Every "\n" right after a "\r" ends a line. They are counted in a plain
  // loop over the code units that the compiler vectorises (a search for the
  // two-unit pattern stops at every match); the count of a block fits the
  // 16 bits of a code unit, so the vector lanes stay that wide.
  constexpr size_t Block = 65535;
  const TCHAR* Units = Text.data();
  const size_t Size = Text.size();
  size_t Ends = 0;
  for (size_t From = 1; From < Size; From += Block) {
    const size_t To = Size - From < Block ? Size : From + Block;
    uint16_t InBlock = 0;
    for (size_t I = From; I < To; ++I) InBlock += (Units[I] == u'\n') & (Units[I - 1] == u'\r');
    Ends += InBlock;
  }
  // Text behind the last line end is one more line.
  const bool bOpenEnd = Size > 0 && !(Size >= 2 && Units[Size - 2] == u'\r' && Units[Size - 1] == u'\n');
  return static_cast<INT>(Ends + (bOpenEnd ? 1 : 0));
}
