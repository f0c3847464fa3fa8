#include "platform/windows_path.h"

namespace {

bool IsSeparator(char16_t C) { return C == u'/' || C == u'\\'; }

// Length of the run of separators that starts at From.
size_t RunLength(const std::u16string& Text, size_t From) {
  size_t End = From;
  while (End < Text.size() && IsSeparator(Text[End])) ++End;
  return End - From;
}

}  // namespace

std::u16string WindowsText(const FString& Text) { return FString::FromUtf8(Text.ToBytes()).Raw(); }

std::u16string WindowsPath(const FString& Path) {
  if (Path.IsEmpty()) return u".";
  const std::u16string Text = WindowsText(Path);

  size_t Lead = RunLength(Text, 0);
  bool bJoined = false;
  for (size_t I = Lead; I < Text.size() && !bJoined; ++I) {
    if (IsSeparator(Text[I])) {
      size_t Run = RunLength(Text, I);
      bJoined = Run >= 2;
      I += Run - 1;
    }
  }
  if (bJoined) Lead = (Lead + 1) / 2;

  std::u16string Out(Lead >= 2 ? 2 : Lead, u'\\');
  Out.reserve(Text.size());
  for (size_t I = RunLength(Text, 0); I < Text.size(); ++I) {
    if (IsSeparator(Text[I])) {
      Out += u'\\';
      I += RunLength(Text, I) - 1;
    } else {
      Out += Text[I];
    }
  }
  return Out;
}

FString FromWindowsText(std::u16string_view Units) { return FString::FromBytes(FString(Units).ToUtf8()); }
