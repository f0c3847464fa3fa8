/*
 * Converts text between 8-bit bytes, UTF-8 and 16-bit code units, and searches, cuts, compares and
 * formats it. The byte conversions work one unit at a time, while the UTF-8 ones join or split
 * surrogate pairs for characters above U+FFFF. Cuts return new strings and leave the source
 * unchanged. Printf packs its arguments into an array, and Format_ then walks the format once,
 * taking them in order.
 */
#include "platform/fstring.h"

#include <cstdio>
#include <ostream>

namespace {

// Letter case folding for comparisons: ASCII and the Latin-1 letters, which is
// what 8-bit source files can hold.
inline TCHAR FoldCase(TCHAR C) {
  if (C >= u'a' && C <= u'z') return static_cast<TCHAR>(C - 32);
  // 0xF7, the division sign, is left out because subtracting 32 would turn it into 0xD7, the
  // multiplication sign.
  if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return static_cast<TCHAR>(C - 32);
  return C;
}

void AppendUtf8(std::string& Out, uint32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

void AppendAscii(std::u16string& Out, const char* Text) {
  for (; *Text; ++Text) Out += static_cast<TCHAR>(static_cast<unsigned char>(*Text));
}

}  // namespace

FString FString::FromBytes(std::string_view Bytes) {
  std::u16string Out;
  Out.resize(Bytes.size());
  // The unsigned cast keeps byte 0xE9 as unit 0x00E9; a signed char would be sign-extended to
  // 0xFFE9.
  for (size_t I = 0; I < Bytes.size(); ++I) Out[I] = static_cast<unsigned char>(Bytes[I]);
  return FString(std::move(Out));
}

FString FString::FromUtf8(std::string_view Utf8) {
  std::u16string Out;
  Out.reserve(Utf8.size());
  size_t I = 0;
  while (I < Utf8.size()) {
    unsigned char B = static_cast<unsigned char>(Utf8[I]);
    uint32_t C = B;
    size_t Extra = 0;
    // The lead byte supplies the top bits and the number of bytes that must follow. E2 82 AC
    // starts with C = 2 and Extra = 2, then C grows to 0x82 and to 0x20AC.
    if (B >= 0xF0 && B < 0xF8) { C = B & 0x07; Extra = 3; }
    else if (B >= 0xE0) { C = B & 0x0F; Extra = 2; }
    else if (B >= 0xC2 && B < 0xE0) { C = B & 0x1F; Extra = 1; }
    bool Valid = Extra != 0 || B < 0x80;
    for (size_t K = 1; Valid && K <= Extra; ++K) {
      if (I + K >= Utf8.size()) { Valid = false; break; }
      unsigned char N = static_cast<unsigned char>(Utf8[I + K]);
      if ((N & 0xC0) != 0x80) { Valid = false; break; }
      C = (C << 6) | (N & 0x3F);
    }
    if (!Valid) {
      // Not UTF-8: keep the byte as one character, as an 8-bit text would.
      Out += static_cast<TCHAR>(B);
      // Moves on by a single byte, so the bytes after a bad lead are tried again as starts of
      // their own.
      ++I;
      continue;
    }
    if (C >= 0x10000) {
      // U+1F600 leaves 0xF600 here; its upper bits 0x3D give 0xD83D and its low ten bits 0x200
      // give 0xDE00.
      C -= 0x10000;
      Out += static_cast<TCHAR>(0xD800 + (C >> 10));
      Out += static_cast<TCHAR>(0xDC00 + (C & 0x3FF));
    } else {
      Out += static_cast<TCHAR>(C);
    }
    I += Extra + 1;
  }
  return FString(std::move(Out));
}

std::string FString::ToBytes() const {
  std::string Out;
  Out.reserve(Data.size());
  for (TCHAR C : Data) {
    if (C < 0x100) Out += static_cast<char>(C);
    else AppendUtf8(Out, C);
  }
  return Out;
}

std::string FString::ToUtf8() const {
  std::string Out;
  Out.reserve(Data.size());
  for (size_t I = 0; I < Data.size(); ++I) {
    uint32_t C = Data[I];
    if (C >= 0xD800 && C < 0xDC00 && I + 1 < Data.size() && Data[I + 1] >= 0xDC00 && Data[I + 1] < 0xE000) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Data[I + 1] - 0xDC00);
      ++I;
    }
    AppendUtf8(Out, C);
  }
  return Out;
}

INT FString::InStr(std::u16string_view Sub) const {
  size_t P = std::u16string_view(Data).find(Sub);
  return P == std::u16string_view::npos ? -1 : static_cast<INT>(P);
}

INT FString::InStr(std::u16string_view Sub, INT From) const {
  if (From < 0) From = 0;
  // From equal to the length passes, so an empty Sub is still found there.
  if (static_cast<size_t>(From) > Data.size()) return -1;
  size_t P = std::u16string_view(Data).find(Sub, static_cast<size_t>(From));
  return P == std::u16string_view::npos ? -1 : static_cast<INT>(P);
}

FString FString::Left(INT Count) const {
  if (Count <= 0) return FString();
  if (static_cast<size_t>(Count) >= Data.size()) return *this;
  return FString(std::u16string_view(Data).substr(0, static_cast<size_t>(Count)));
}

FString FString::Right(INT Count) const {
  if (Count <= 0) return FString();
  if (static_cast<size_t>(Count) >= Data.size()) return *this;
  return FString(std::u16string_view(Data).substr(Data.size() - static_cast<size_t>(Count)));
}

FString FString::Mid(INT Start, INT Count) const {
  if (Start < 0) {
    // The part before the text uses up count: Mid(-2, 4) becomes Mid(0, 2).
    Count += Start;
    Start = 0;
  }
  if (Count <= 0 || static_cast<size_t>(Start) >= Data.size()) return FString();
  // substr clamps the count itself, so MAXINT works without Start and Count ever being added.
  return FString(std::u16string_view(Data).substr(static_cast<size_t>(Start), static_cast<size_t>(Count)));
}

bool FString::EqualsIgnoreCase(std::u16string_view A, std::u16string_view B) {
  // Folding maps one unit to one unit, so texts of different lengths can't match.
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I] != B[I] && FoldCase(A[I]) != FoldCase(B[I])) return false;
  return true;
}

FString FString::Format_(const TCHAR* Format, const FFormatArg* Args, size_t Count) {
  std::u16string Out;
  size_t Next = 0;
  for (const TCHAR* P = Format; *P; ++P) {
    // A percent sign that ends the format has no conversion and is copied as it stands.
    if (*P != u'%' || P[1] == 0) {
      Out += *P;
      continue;
    }
    TCHAR Conversion = *++P;
    if (Conversion == u'%') {
      Out += u'%';
      continue;
    }
    if (Next >= Count) continue;  // a format without its argument prints nothing
    const FFormatArg& Arg = Args[Next++];
    char Buffer[64];
    switch (Conversion) {
      case u's':
        if (Arg.Kind == FFormatArg::Text) {
          Out += Arg.TextValue;
        } else if (Arg.Kind == FFormatArg::Int) {
          std::snprintf(Buffer, sizeof Buffer, "%lld", Arg.IntValue);
          AppendAscii(Out, Buffer);
        } else {
          std::snprintf(Buffer, sizeof Buffer, "%f", Arg.FloatValue);
          AppendAscii(Out, Buffer);
        }
        break;
      case u'i':
      case u'd':
        // A float is cut towards zero; a text prints 0, because its IntValue keeps the default.
        std::snprintf(Buffer, sizeof Buffer, "%lld",
                      Arg.Kind == FFormatArg::Float ? static_cast<long long>(Arg.FloatValue) : Arg.IntValue);
        AppendAscii(Out, Buffer);
        break;
      case u'f':
        std::snprintf(Buffer, sizeof Buffer, "%f",
                      Arg.Kind == FFormatArg::Int ? static_cast<double>(Arg.IntValue) : Arg.FloatValue);
        AppendAscii(Out, Buffer);
        break;
      default:
        Out += u'%';
        Out += Conversion;
        // Gives the argument back for the next conversion: "%x=%i" with 7 prints "%x=7".
        --Next;
        break;
    }
  }
  return FString(std::move(Out));
}

std::ostream& operator<<(std::ostream& Out, const FString& Text) { return Out << Text.ToUtf8(); }
