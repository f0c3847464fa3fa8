#include "text/editor_lines.h"

INT CountEditorLines(std::u16string_view Text) {
  size_t Ends = 0;
  const size_t Size = Text.size();
  for (size_t I = 0; I < Size; ++I) {
    // A "\r" ends a line unless a "\n" follows, which then ends it.
    Ends += (Text[I] == u'\n') | ((Text[I] == u'\r') & (I + 1 == Size || Text[I + 1] != u'\n'));
  }
  const bool bOpenEnd = Size > 0 && Text[Size - 1] != u'\n' && Text[Size - 1] != u'\r';
  return static_cast<INT>(Ends + (bOpenEnd ? 1 : 0));
}
