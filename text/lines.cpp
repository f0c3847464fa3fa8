#include "text/lines.h"

#include <cstdint>
#include <utility>

#include "platform/guard.h"
#include "text/string_ops.h"
#include "text/unit_count.h"

ELineEnd LineEndOf(std::u16string_view Text) {
  if (Text.find(u"\r\n") != std::u16string_view::npos) return ELineEnd::CrLf;
  if (Text.find(u'\r') != std::u16string_view::npos) return ELineEnd::Cr;
  if (Text.find(u'\n') != std::u16string_view::npos) return ELineEnd::Lf;
  return ELineEnd::CrLf;
}

std::u16string_view LineEndText(ELineEnd End) {
  return End == ELineEnd::CrLf ? u"\r\n" : End == ELineEnd::Cr ? u"\r" : u"\n";
}

FString ToCrLf(FString Text, ELineEnd End) {
  switch (End) {
    case ELineEnd::Cr: return FStrReplace(Text.Raw(), u"\r", u"\r\n");
    case ELineEnd::Lf: return FStrReplace(Text.Raw(), u"\n", u"\r\n");
    default: return Text;
  }
}

void RestoreLineEnds(FString& Text, ELineEnd End) {
  if (End == ELineEnd::CrLf) return;
  // The text only shrinks: one pass that moves every kept code unit forward.
  const TCHAR Kept = End == ELineEnd::Cr ? u'\r' : u'\n';
  std::u16string& Raw = Text.Raw();
  size_t To = 0;
  for (size_t From = 0; From < Raw.size(); ++From) {
    if (Raw[From] == u'\r' && From + 1 < Raw.size() && Raw[From + 1] == u'\n') {
      Raw[To++] = Kept;
      ++From;
    } else {
      Raw[To++] = Raw[From];
    }
  }
  Raw.resize(To);
}

FString NormalizeEOL(FString Text) {
  guard(NormalizeEOL);
  const ELineEnd End = LineEndOf(Text.Raw());
  return ToCrLf(std::move(Text), End);
  unguard;
}

FString RemoveLineBreaks(std::u16string_view Text) {
  std::u16string Out;
  Out.reserve(Text.size());
  for (TCHAR C : Text)
    if (C != u'\r' && C != u'\n') Out += C;
  return FString(std::move(Out));
}

INT NumLines(std::u16string_view Text) {
  // Every "\n" right after a "\r" ends a line, counted in a loop that the
  // compiler vectorises (a search for the two-unit pattern stops at every
  // match).
  const size_t Size = Text.size();
  const size_t Ends = CountPositions(Text.data(), 1, Size, [](const TCHAR* Units, size_t I) {
    return (Units[I] == u'\n') & (Units[I - 1] == u'\r');
  });
  // Text behind the last line end is one more line.
  const bool bOpenEnd = Size > 0 && !(Size >= 2 && Text[Size - 2] == u'\r' && Text[Size - 1] == u'\n');
  return static_cast<INT>(Ends + (bOpenEnd ? 1 : 0));
}
