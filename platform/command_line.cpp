#include "platform/command_line.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

FString& CmdLine() {
  static FString Line;
  return Line;
}

inline TCHAR Upper(TCHAR C) {
  if (C >= u'a' && C <= u'z') return static_cast<TCHAR>(C - 32);
  if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return static_cast<TCHAR>(C - 32);
  return C;
}

}  // namespace

const FString& appCmdLine() { return CmdLine(); }
void appSetCmdLine(const FString& Line) { CmdLine() = Line; }

FString appJoinWords(const TArray<FString>& Words) {
  FString Out;
  for (size_t I = 0; I < Words.size(); ++I) {
    if (I) Out += u' ';
    if (Words[I].Contains(u" ")) {
      Out += u'"';
      Out += Words[I];
      Out += u'"';
    } else {
      Out += Words[I];
    }
  }
  return Out;
}

const TCHAR* appStrfind(const TCHAR* Str, const TCHAR* Find) {
  if (!Str || !Find) return nullptr;
  if (!*Find) return Str;
  for (const TCHAR* S = Str; *S; ++S) {
    const TCHAR* A = S;
    const TCHAR* B = Find;
    while (*A && *B && Upper(*A) == Upper(*B)) {
      ++A;
      ++B;
    }
    if (!*B) return S;
  }
  return nullptr;
}

bool Parse(const TCHAR* Stream, const TCHAR* Match, FString& Value) {
  const TCHAR* Found = appStrfind(Stream, Match);
  if (!Found) return false;
  const TCHAR* Start = Found + std::char_traits<TCHAR>::length(Match);
  const TCHAR* End = Start;
  // The host wraps a whole word that holds a blank in double quotes
  // ("project=My Project"), so a quote in front of the key opens the value too.
  if (Found > Stream && Found[-1] == u'"' && *Start != u'"') {
    while (*End && *End != u'"') ++End;
  } else if (*Start == u'"') {
    ++Start;
    End = Start;
    while (*End && *End != u'"') ++End;
  } else {
    while (*End && *End != u' ') ++End;
  }
  Value = FString(Start, static_cast<size_t>(End - Start));
  return true;
}

float appAtof(const TCHAR* Text) {
  if (!Text) return 0;
  // Collect the leading number as ASCII and let strtod read it; strtod stops
  // at the first character that does not fit, which is the rule wanted here.
  std::string Ascii;
  const TCHAR* P = Text;
  while (*P == u' ' || *P == u'\t' || *P == u'\r' || *P == u'\n' || *P == u'\v' || *P == u'\f') ++P;
  for (; *P && Ascii.size() < 512; ++P) {
    TCHAR C = *P;
    bool Fits = (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || C == u'.' || C == u'e' || C == u'E';
    if (!Fits) break;
    Ascii += static_cast<char>(C);
  }
  if (Ascii.empty()) return 0;
  // Hexadecimal, infinity and NaN spellings are no numbers here.
  const char* Begin = Ascii.c_str();
  char* End = nullptr;
  double Value = std::strtod(Begin, &End);
  if (End == Begin || !std::isfinite(Value)) return std::isfinite(Value) ? 0.0f : static_cast<float>(Value);
  return static_cast<float>(Value);
}
