#include "text/editor_lines.h"

#include <cstdint>

INT CountEditorLines(std::u16string_view Text) {
  // Every "\n" ends a line, and every "\r" that no "\n" follows. They are
  // counted in a plain loop that the compiler vectorises; the count of a
  // block fits the 16 bits of a code unit, so the vector lanes stay that wide.
  constexpr size_t Block = 32767;
  const TCHAR* Units = Text.data();
  const size_t Size = Text.size();
  size_t Ends = 0;
  for (size_t From = 0; From + 1 < Size; From += Block) {
    const size_t To = Size - 1 - From < Block ? Size - 1 : From + Block;
    uint16_t InBlock = 0;
    for (size_t I = From; I < To; ++I)
      InBlock += (Units[I] == u'\n') + ((Units[I] == u'\r') & (Units[I + 1] != u'\n'));
    Ends += InBlock;
  }
  // The last unit ends a line when it is a line break; otherwise text runs
  // on behind the last line end, which is one more line.
  return static_cast<INT>(Ends + (Size > 0 ? 1 : 0));
}

INT CountEditorLineEnds(std::u16string_view Text) {
  INT Ends = 0;
  for (size_t I = 0; I < Text.size(); ++I)
    Ends += (Text[I] == u'\n') + (Text[I] == u'\r' && (I + 1 == Text.size() || Text[I + 1] != u'\n'));
  return Ends;
}
