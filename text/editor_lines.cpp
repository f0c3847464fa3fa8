#include "text/editor_lines.h"

#include "text/unit_count.h"

namespace {

// The line ends before the last code unit of a non-empty Text: every "\n",
// and every "\r" that no "\n" follows.
size_t EndsBeforeLast(std::u16string_view Text) {
  return CountPositions(Text.data(), 0, Text.size() - 1, [](const TCHAR* Units, size_t I) {
    return (Units[I] == u'\n') + ((Units[I] == u'\r') & (Units[I + 1] != u'\n'));
  });
}

bool IsLineBreak(TCHAR C) { return C == u'\n' || C == u'\r'; }

}  // namespace

INT CountEditorLines(std::u16string_view Text) {
  if (Text.empty()) return 0;
  // The last unit ends a line when it is a line break; otherwise text runs
  // on behind the last line end, which is one more line. Either way the
  // text holds one line more than line ends before its last unit.
  return static_cast<INT>(EndsBeforeLast(Text) + 1);
}

INT CountEditorLineEnds(std::u16string_view Text) {
  if (Text.empty()) return 0;
  return static_cast<INT>(EndsBeforeLast(Text) + (IsLineBreak(Text.back()) ? 1 : 0));
}
