#include "text/class_name.h"

#include "text/lines.h"
#include "text/string_ops.h"

namespace {

// Name without the line ends of the text's form that removing its spaces
// made out of a bare "\r" and a bare "\n" (the line holds no real one): the
// "\r" goes, so that a name put into the output never breaks its line.
FString WithoutFormedBreaks(FString Name, std::u16string_view Break) {
  if (Break != u"\r\n") return Name;
  std::u16string& Units = Name.Raw();
  for (size_t At = Units.find(Break); At != std::u16string::npos; At = Units.find(Break, At)) Units.erase(At, 1);
  return Name;
}

}  // namespace

FString ClassNameOfText(const FString& Text) {
  std::u16string_view All(Text.Raw());
  // Lines are split as the pass splits them, so the declaration line of an
  // LF or CR file is a line of its own too.
  const std::u16string_view Break = LineEndText(LineEndOf(All));
  size_t Pos = 0;
  while (Pos < All.size()) {
    size_t End = All.find(Break, Pos);
    End = End == std::u16string_view::npos ? All.size() : End + Break.size();
    std::u16string_view Line = All.substr(Pos, End - Pos);
    Pos = End;
    size_t T = Line.find(u"extends");
    if (T == std::u16string_view::npos) T = Line.find(u"expands");
    if (T == std::u16string_view::npos) continue;
    // The first line with a keyword decides; without "class" in front of the
    // keyword (a comment that mentions it) there is no name.
    size_t R = Line.find(u"class");
    if (R == std::u16string_view::npos || R >= T) return FString(TEXT("xx"));
    long long Count = static_cast<long long>(T) - static_cast<long long>(R) - 6;
    if (Count <= 0) return FString();
    return WithoutFormedBreaks(RemoveSpaces(Line.substr(R + 5, static_cast<size_t>(Count))), Break);
  }
  return FString(TEXT("xx"));
}
