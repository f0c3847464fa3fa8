// FString: the wide-character string that holds all text of the system.
//
// Code units are 16 bits wide (TCHAR), like the engine's wide build. The
// behaviour the rest of the system relies on:
//   - InStr finds the first occurrence, compares code units exactly and
//     returns -1 when there is none;
//   - Left, Right and Mid are clamped to the text;
//   - == and != compare whole texts ignoring letter case (ASCII and Latin-1);
//   - positions are 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef char16_t TCHAR;
typedef int32_t INT;
typedef uint8_t BYTE;

// Wide literal, as in the engine: TEXT("abc") is a const TCHAR*.
#define TEXT(s) u##s

// The largest count that Mid accepts; takes everything up to the end.
constexpr INT MAXINT = 2147483647;

template <class T>
using TArray = std::vector<T>;

class FString;

// One argument of a Printf format: an integer, a floating-point number or a
// text. Built implicitly from the argument types that the formats use.
struct FFormatArg {
  enum EKind { Int, Float, Text };
  EKind Kind;
  long long IntValue = 0;
  double FloatValue = 0;
  std::u16string_view TextValue;

  FFormatArg(int V) : Kind(Int), IntValue(V) {}
  FFormatArg(long V) : Kind(Int), IntValue(V) {}
  FFormatArg(long long V) : Kind(Int), IntValue(V) {}
  FFormatArg(unsigned V) : Kind(Int), IntValue(V) {}
  FFormatArg(unsigned long V) : Kind(Int), IntValue(static_cast<long long>(V)) {}
  FFormatArg(unsigned long long V) : Kind(Int), IntValue(static_cast<long long>(V)) {}
  FFormatArg(float V) : Kind(Float), FloatValue(V) {}
  FFormatArg(double V) : Kind(Float), FloatValue(V) {}
  FFormatArg(const TCHAR* V) : Kind(Text), TextValue(V ? V : u"") {}
  FFormatArg(const FString& V);
  FFormatArg(std::u16string_view V) : Kind(Text), TextValue(V) {}
};

class FString {
 public:
  FString() = default;
  FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
  FString(const TCHAR* Text, size_t Count) : Data(Text, Count) {}
  FString(std::u16string_view Text) : Data(Text) {}
  explicit FString(std::u16string&& Text) : Data(std::move(Text)) {}
  explicit FString(const std::u16string& Text) : Data(Text) {}

  // Text from 8-bit bytes, one character per byte (the code unit is the byte).
  static FString FromBytes(std::string_view Bytes);
  // Text from UTF-8 (for command-line words and literals written in UTF-8).
  static FString FromUtf8(std::string_view Utf8);
  // Code units up to 255 become that byte, higher ones their UTF-8 form; the
  // inverse of FromBytes for 8-bit text. Used at the boundary to the OS.
  std::string ToBytes() const;
  // UTF-8 of the text (every code unit above 127 encoded); for diagnostics.
  std::string ToUtf8() const;

  INT Len() const { return static_cast<INT>(Data.size()); }
  bool IsEmpty() const { return Data.empty(); }
  void Empty() { Data.clear(); }
  const TCHAR* operator*() const { return Data.c_str(); }
  TCHAR operator[](INT Index) const { return Data[static_cast<size_t>(Index)]; }

  // First occurrence of Sub, exact; -1 when there is none. An empty Sub is
  // found at 0.
  INT InStr(std::u16string_view Sub) const;
  // First occurrence of Sub that begins at or after From (clamped at 0).
  INT InStr(std::u16string_view Sub, INT From) const;
  bool Contains(std::u16string_view Sub) const { return InStr(Sub) != -1; }

  FString Left(INT Count) const;
  FString Right(INT Count) const;
  FString Mid(INT Start, INT Count = MAXINT) const;

  // Whole-text comparison ignoring letter case.
  friend bool operator==(const FString& A, const FString& B) { return EqualsIgnoreCase(A.Data, B.Data); }
  friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
  friend bool operator==(const FString& A, const TCHAR* B) { return EqualsIgnoreCase(A.Data, B); }
  friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
  // Exact comparison (letter case matters).
  bool Exact(std::u16string_view Other) const { return Data == Other; }
  static bool EqualsIgnoreCase(std::u16string_view A, std::u16string_view B);

  FString& operator+=(const FString& Other) { Data += Other.Data; return *this; }
  FString& operator+=(const TCHAR* Other) { Data += Other; return *this; }
  FString& operator+=(std::u16string_view Other) { Data += Other; return *this; }
  FString& operator+=(TCHAR Char) { Data += Char; return *this; }
  friend FString operator+(FString A, const FString& B) { A += B; return A; }
  friend FString operator+(FString A, const TCHAR* B) { A += B; return A; }
  friend FString operator+(const TCHAR* A, const FString& B) { FString R(A); R += B; return R; }

  operator std::u16string_view() const { return Data; }
  std::u16string& Raw() { return Data; }
  const std::u16string& Raw() const { return Data; }

  // Formats "%s" (text), "%i" / "%d" (integer), "%f" (six decimals) and "%%".
  template <class... A>
  static FString Printf(const TCHAR* Format, const A&... Args) {
    const FFormatArg List[] = {FFormatArg(Args)..., FFormatArg(0)};
    return Format_(Format, List, sizeof...(Args));
  }

 private:
  static FString Format_(const TCHAR* Format, const FFormatArg* Args, size_t Count);
  std::u16string Data;
};

inline FFormatArg::FFormatArg(const FString& V) : Kind(Text), TextValue(V.Raw()) {}

// For test failure messages and diagnostics.
std::ostream& operator<<(std::ostream& Out, const FString& Text);
