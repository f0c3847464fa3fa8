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
  if (End == ELineEnd::CrLf) return Text;
  const TCHAR Break = End == ELineEnd::Cr ? u'\r' : u'\n';
  const std::u16string& Raw = Text.Raw();
  size_t Breaks = 0;
  for (TCHAR C : Raw) Breaks += C == Break;
  std::u16string Out;
  Out.reserve(Raw.size() + Breaks);
  for (TCHAR C : Raw) {
    if (End == ELineEnd::Lf && C == u'\n') Out += u'\r';
    Out += C;
    if (End == ELineEnd::Cr && C == u'\r') Out += u'\n';
  }
  return FString(std::move(Out));
}

void RestoreLineEnds(FString& Text, ELineEnd End) {
  if (End == ELineEnd::CrLf) return;
  // The text only shrinks: the runs between the "\r\n" move forward whole,
  // each of its line ends becomes the one kept character.
  const TCHAR Kept = End == ELineEnd::Cr ? u'\r' : u'\n';
  std::u16string& Raw = Text.Raw();
  TCHAR* const Units = &Raw[0];
  const size_t Size = Raw.size();
  size_t To = 0, From = 0;
  while (From < Size) {
    // The next "\r\n": a "\r" right before a "\n".
    size_t Lf = From;
    while (Lf < Size && !(Units[Lf] == u'\n' && Lf > From && Units[Lf - 1] == u'\r')) {
      const TCHAR* Next = std::char_traits<TCHAR>::find(Units + Lf + 1, Size - Lf - 1, u'\n');
      Lf = Next ? static_cast<size_t>(Next - Units) : Size;
    }
    const size_t RunEnd = Lf < Size ? Lf - 1 : Size;
    if (To != From) std::char_traits<TCHAR>::move(Units + To, Units + From, RunEnd - From);
    To += RunEnd - From;
    if (Lf >= Size) break;
    Units[To++] = Kept;
    From = Lf + 1;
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
