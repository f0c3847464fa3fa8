// Fuzz target: the text primitives, the string type and the text-file forms,
// each checked against the contract it states.
//
// Input: one byte that gives a position or count, then up to four texts
// separated by the byte 0x1e (one character per byte):
//   [N] Text 0x1e A 0x1e B 0x1e C
// Every operation runs on every input; A, B and C serve as search text,
// replacement, markers or second operand.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/command_line.h"
#include "platform/file_text.h"
#include "platform/fstring.h"
#include "text/class_name.h"
#include "text/lines.h"
#include "text/paths.h"
#include "text/string_ops.h"
#include "text/timestamp.h"

namespace {

using std::u16string;

// A text for a failure message: printable ASCII as is, everything else as \xNN.
std::string Show(std::u16string_view Text) {
  std::string Out = "'";
  for (TCHAR C : Text) {
    if (C >= 0x20 && C < 0x7f && C != '\\') {
      Out += static_cast<char>(C);
    } else {
      char Buffer[12];
      std::snprintf(Buffer, sizeof Buffer, "\\x%02x", static_cast<unsigned>(C));
      Out += Buffer;
    }
  }
  return Out + "'";
}

std::string Show(std::u16string_view A, std::u16string_view B, std::u16string_view C = u"") {
  return Show(A) + " " + Show(B) + " " + Show(C);
}

// ---- Reference models, written as plainly as possible ----

u16string ReplaceModel(const u16string& Text, const u16string& Find, const u16string& Replacement) {
  if (Find.empty()) return Text;
  u16string Out;
  size_t I = 0;
  while (I < Text.size()) {
    if (Text.compare(I, Find.size(), Find) == 0) {
      Out += Replacement;
      I += Find.size();
    } else {
      Out += Text[I++];
    }
  }
  return Out;
}

u16string WithoutChars(const u16string& Text, std::u16string_view Chars) {
  u16string Out;
  for (TCHAR C : Text)
    if (Chars.find(C) == std::u16string_view::npos) Out += C;
  return Out;
}

bool SharesUnit(const u16string& A, const u16string& B) {
  for (TCHAR C : A)
    if (B.find(C) != u16string::npos) return true;
  return false;
}

INT FindModel(const u16string& Text, const u16string& Sub, size_t From = 0) {
  for (size_t I = From; I + Sub.size() <= Text.size(); ++I)
    if (Text.compare(I, Sub.size(), Sub) == 0) return static_cast<INT>(I);
  return -1;
}

INT NumLinesModel(const u16string& Text) {
  INT Breaks = 0;
  size_t LastEnd = 0;
  for (size_t I = 0; I + 1 < Text.size(); ++I) {
    if (Text[I] == u'\r' && Text[I + 1] == u'\n') {
      ++Breaks;
      LastEnd = I + 2;
      ++I;
    }
  }
  return Breaks + (LastEnd < Text.size() ? 1 : 0);
}

bool IsAscii(const u16string& Text) {
  for (TCHAR C : Text)
    if (C >= 0x80) return false;
  return true;
}

u16string AsciiLower(u16string Text) {
  for (TCHAR& C : Text)
    if (C >= u'A' && C <= u'Z') C = static_cast<TCHAR>(C + 32);
  return Text;
}

INT Clamp(INT N, INT Len) { return N < 0 ? 0 : (N > Len ? Len : N); }

// ---- The checks ----

void CheckStringType(const FString& T, const FString& A, INT N, std::string_view Bytes) {
  const u16string& Raw = T.Raw();
  const INT Len = T.Len();
  // Left, Right and Mid are clamped to the text.
  FUZZ_CHECK(T.Left(N).Raw() == Raw.substr(0, static_cast<size_t>(Clamp(N, Len))), Show(Raw) + " " + std::to_string(N));
  FUZZ_CHECK(T.Right(N).Raw() == Raw.substr(static_cast<size_t>(Len - Clamp(N, Len))), Show(Raw) + " " + std::to_string(N));
  INT Start = Clamp(N, Len);
  FUZZ_CHECK(T.Mid(Start).Raw() == Raw.substr(static_cast<size_t>(Start)), Show(Raw) + " " + std::to_string(N));
  FUZZ_CHECK(T.Mid(Start, N & 7).Raw() == Raw.substr(static_cast<size_t>(Start), static_cast<size_t>(N & 7)), Show(Raw));
  FUZZ_CHECK(T.Mid(0, MAXINT).Raw() == Raw, Show(Raw));
  // InStr: the first exact occurrence; a start position is clamped at 0.
  FUZZ_CHECK(T.InStr(A) == FindModel(Raw, A.Raw()), Show(Raw, A.Raw()));
  FUZZ_CHECK(T.InStr(A, N - 4) == FindModel(Raw, A.Raw(), static_cast<size_t>(N - 4 < 0 ? 0 : N - 4)),
             Show(Raw, A.Raw()) + " " + std::to_string(N - 4));
  // Equality ignores letter case: reflexive, symmetric, and for ASCII texts
  // the same as comparing lower-case forms.
  FUZZ_CHECK(T == T && (T == A) == (A == T), Show(Raw, A.Raw()));
  if (IsAscii(Raw) && IsAscii(A.Raw()))
    FUZZ_CHECK((T == A) == (AsciiLower(Raw) == AsciiLower(A.Raw())), Show(Raw, A.Raw()));
  FUZZ_CHECK(T.Exact(A.Raw()) == (Raw == A.Raw()), Show(Raw, A.Raw()));
  // 8-bit bytes come back as they were; UTF-8 of 8-bit text reads back.
  FUZZ_CHECK(FString::FromBytes(Bytes).ToBytes() == Bytes, Show(Raw));
  FUZZ_CHECK(FString::FromUtf8(T.ToUtf8()).Raw() == Raw, Show(Raw));
  // Any byte sequence reads as some text, valid UTF-8 or not.
  (void)FString::FromUtf8(Bytes);
  // A format is any text: it must format without running past its arguments.
  FString Formatted = FString::Printf(*T, 7, TEXT("s"), 1.5);
  if (!T.Contains(u"%")) FUZZ_CHECK(Formatted.Raw() == u16string(Raw.c_str()), Show(Raw, Formatted.Raw()));
  (void)FString::Printf(*T);
}

void CheckDivide(const FString& T, const FString& D) {
  FString Before = TEXT("<before>"), After = TEXT("<after>");
  INT Found = FStringDivide(T, D, Before, After);
  INT P = FindModel(T.Raw(), D.Raw());
  FUZZ_CHECK(Found == (P != -1 ? 1 : 0), Show(T.Raw(), D.Raw()));
  if (Found) {
    // Before, the delimiter and After give the text back; Before holds no
    // delimiter, so the split is at the first one.
    FUZZ_CHECK((Before.Raw() + D.Raw() + After.Raw()) == T.Raw(), Show(T.Raw(), D.Raw()));
    FUZZ_CHECK(D.IsEmpty() || FindModel(Before.Raw(), D.Raw()) == -1, Show(T.Raw(), D.Raw()));
  } else {
    FUZZ_CHECK(Before.Exact(u"<before>") && After.Exact(u"<after>"), Show(T.Raw(), D.Raw()));
  }
}

void CheckReplace(const FString& T, const FString& F, const FString& R) {
  FString Out = FStrReplace(T, F, R);
  FUZZ_CHECK(Out.Raw() == ReplaceModel(T.Raw(), F.Raw(), R.Raw()), Show(T.Raw(), F.Raw(), R.Raw()));
  // No occurrence of Find is left when the replacement cannot make a new
  // one: a non-empty replacement that shares no character with Find (an
  // occurrence cannot use its characters and cannot bridge two pieces of the
  // input), or a one-character Find that the replacement does not hold.
  bool CannotCreate = (!R.IsEmpty() && !SharesUnit(R.Raw(), F.Raw())) ||
                      (F.Len() == 1 && R.Raw().find(F.Raw()[0]) == u16string::npos);
  if (!F.IsEmpty() && CannotCreate) FUZZ_CHECK(!Out.Contains(F), Show(T.Raw(), F.Raw(), R.Raw()));
  // Replacing a text by itself changes nothing.
  FUZZ_CHECK(FStrReplace(T, F, F).Raw() == T.Raw(), Show(T.Raw(), F.Raw()));
  FUZZ_CHECK(RemoveSpaces(T).Raw() == WithoutChars(T.Raw(), u" "), Show(T.Raw()));
}

void CheckTrims(const FString& T) {
  const u16string& Raw = T.Raw();
  u16string R = FStrRTrim(T).Raw(), B = FStrTrim(T).Raw();
  // RTrim drops exactly the trailing spaces: what is left is a prefix of the
  // text, does not end with a space, and only spaces were dropped.
  FUZZ_CHECK(R.empty() || R.back() != u' ', Show(Raw));
  FUZZ_CHECK(Raw.compare(0, R.size(), R) == 0, Show(Raw));
  FUZZ_CHECK(WithoutChars(Raw.substr(R.size()), u" ").empty(), Show(Raw));
  // Trim is both; only U+0020 is a blank.
  FUZZ_CHECK(B.size() <= R.size() && R.compare(R.size() - B.size(), B.size(), B) == 0, Show(Raw));
  FUZZ_CHECK(WithoutChars(R.substr(0, R.size() - B.size()), u" ").empty(), Show(Raw));
  FUZZ_CHECK(B.empty() || (B.front() != u' ' && B.back() != u' '), Show(Raw));
}

void CheckExtract(const FString& T, const FString& Open, const FString& Close) {
  FString Out = TEXT("<out>");
  INT Got = FStringExtract(T, Open, Close, Out);
  INT S = FindModel(T.Raw(), Open.Raw());
  INT E = S == -1 ? -1 : FindModel(T.Raw(), Close.Raw(), static_cast<size_t>(S + Open.Len()));
  FUZZ_CHECK(Got == (E != -1 ? 1 : 0), Show(T.Raw(), Open.Raw(), Close.Raw()));
  if (Got) {
    FUZZ_CHECK(Out.Raw() == T.Raw().substr(static_cast<size_t>(S + Open.Len()), static_cast<size_t>(E - S - Open.Len())),
               Show(T.Raw(), Open.Raw(), Close.Raw()));
  } else {
    FUZZ_CHECK(Out.Exact(u"<out>"), Show(T.Raw(), Open.Raw(), Close.Raw()));
  }
}

// The argument of FStringAdvExtract: the text after every copy of the prefix
// up to and including the first Open is removed.
u16string AdvRest(const FString& T, const FString& Open) {
  INT S = FindModel(T.Raw(), Open.Raw());
  return ReplaceModel(T.Raw(), T.Raw().substr(0, static_cast<size_t>(S + Open.Len())), u"");
}

void CheckAdvExtract(const FString& T, const FString& Open, const FString& Close, const FString& Nest) {
  if (Open.IsEmpty() || Close.IsEmpty() || Nest.IsEmpty()) return;  // the callers never pass empty markers
  FString Out = TEXT("<out>");
  INT Got = FStringAdvExtract(T, Open, Close, Out, Nest);
  const std::string What = Show(T.Raw(), Open.Raw(), Close.Raw()) + " " + Show(Nest.Raw());
  if (FindModel(T.Raw(), Open.Raw()) == -1) {
    FUZZ_CHECK(Got == 0, What);
  }
  if (!Got) {
    FUZZ_CHECK(Out.Exact(u"<out>"), What);
    return;
  }
  // The result is a prefix of the argument text and stops right before a
  // closing marker; without a nesting marker in front of the first closing
  // marker it is the text up to that first closing marker.
  u16string Rest = AdvRest(T, Open);
  const u16string& Got16 = Out.Raw();
  FUZZ_CHECK(Rest.compare(0, Got16.size(), Got16) == 0, What);
  FUZZ_CHECK(Rest.compare(Got16.size(), Close.Raw().size(), Close.Raw()) == 0, What);
  INT C = FindModel(Rest, Close.Raw()), N = FindModel(Rest, Nest.Raw());
  if (N == -1 || N >= C) FUZZ_CHECK(Got16 == Rest.substr(0, static_cast<size_t>(C)), What);
}

// The inline-write caller: "`write(" with "(" nesting. The argument keeps
// parenthesised text whole, so its parentheses balance and never close more
// than they opened.
void CheckWriteArgument(const FString& T) {
  FString Out;
  if (!FStringAdvExtract(T, TEXT("`write("), TEXT(")"), Out, TEXT("("))) return;
  INT Depth = 0;
  for (TCHAR C : Out.Raw()) {
    if (C == u'(') ++Depth;
    if (C == u')') --Depth;
    FUZZ_CHECK(Depth >= 0, Show(T.Raw(), Out.Raw()));
  }
  FUZZ_CHECK(Depth == 0, Show(T.Raw(), Out.Raw()));
}

void CheckPathsAndLines(const FString& T, const FString& A) {
  const u16string& Raw = T.Raw();
  FUZZ_CHECK(AddSlashes(T, A).Raw() == ReplaceModel(Raw + A.Raw(), u"/", u"//"), Show(Raw, A.Raw()));
  u16string Converted = ConvertSlash(T).Raw();
  FUZZ_CHECK(Converted == ReplaceModel(Raw, u"\\", u"/"), Show(Raw));
  u16string Dir = WithTrailingSlash(T).Raw();
  FUZZ_CHECK(Dir == (!Raw.empty() && Raw.back() == u'/' ? Raw : Raw + u"/"), Show(Raw));

  FUZZ_CHECK(NumLines(T) == NumLinesModel(Raw), Show(Raw));
  u16string Normal = NormalizeEOL(T).Raw();
  u16string Expected = Raw.find(u"\r\n") != u16string::npos ? Raw
                       : Raw.find(u'\r') != u16string::npos ? ReplaceModel(Raw, u"\r", u"\r\n")
                                                            : ReplaceModel(Raw, u"\n", u"\r\n");
  FUZZ_CHECK(Normal == Expected, Show(Raw));
  // Normalising twice changes nothing more.
  FUZZ_CHECK(NormalizeEOL(FString(Normal)).Raw() == Normal, Show(Raw));
  FUZZ_CHECK(RemoveLineBreaks(T).Raw() == WithoutChars(Raw, u"\r\n"), Show(Raw));
  // A text taken into the pass's form and back is the text itself.
  FString Back(Normal);
  RestoreLineEnds(Back, LineEndOf(Raw));
  FUZZ_CHECK(Back.Raw() == Raw, Show(Raw));
}

void CheckClassName(const FString& T) {
  FString Name = ClassNameOfText(T);
  FUZZ_CHECK(!Name.Contains(u" "), Show(T.Raw(), Name.Raw()));
  if (!T.Contains(u"extends") && !T.Contains(u"expands")) FUZZ_CHECK(Name.Exact(u"xx"), Show(T.Raw(), Name.Raw()));
  // The name comes from one line: it never holds a line end of the text's form.
  FUZZ_CHECK(!Name.Contains(LineEndText(LineEndOf(T.Raw()))), Show(T.Raw(), Name.Raw()));
}

void CheckTimestamp(std::string_view Bytes) {
  if (Bytes.size() < 5) return;
  FSystemTime Time;
  Time.Day = 1 + static_cast<unsigned char>(Bytes[0]) % 31;
  Time.Month = 1 + static_cast<unsigned char>(Bytes[1]) % 12;
  Time.Year = 1990 + static_cast<unsigned char>(Bytes[2]);
  Time.Hour = static_cast<unsigned char>(Bytes[3]) % 24;
  Time.Minute = static_cast<unsigned char>(Bytes[4]) % 60;
  char Expected[40];
  std::snprintf(Expected, sizeof Expected, "%02d-%02d-%d %d:%02d", Time.Day, Time.Month, Time.Year, Time.Hour,
                Time.Minute);
  FUZZ_CHECK(FormatTimestamp(Time).ToUtf8() == Expected, Expected);
}

void CheckCommandLine(const FString& T, const FString& A) {
  const TCHAR* Found = appStrfind(*T, *A);
  // Searches stop at a NUL, as C strings do.
  u16string Stream(T.Raw().c_str()), Key(A.Raw().c_str());
  if (IsAscii(Stream) && IsAscii(Key)) {
    INT P = FindModel(AsciiLower(Stream), AsciiLower(Key));
    FUZZ_CHECK((Found != nullptr) == (P != -1), Show(Stream, Key));
    if (Found) FUZZ_CHECK(Found - *T == P, Show(Stream, Key));
  }
  FString Value = TEXT("<value>");
  bool Got = Parse(*T, *A, Value);
  FUZZ_CHECK(Got == (Found != nullptr), Show(Stream, Key));
  if (!Got) {
    FUZZ_CHECK(Value.Exact(u"<value>"), Show(Stream, Key));
  } else {
    // A value in double quotes, or in a word that the host wrapped in quotes
    // ("key=a b"), ends at the next quote, blanks included; any other value
    // ends at the next blank.
    const TCHAR* Start = Found + Key.size();
    if (Found > *T && Found[-1] == u'"' && *Start != u'"') {
      FUZZ_CHECK(!Value.Contains(u"\""), Show(Stream, Key, Value.Raw()));
      FUZZ_CHECK(Value.Raw() == u16string(Start).substr(0, static_cast<size_t>(Value.Len())), Show(Stream, Key, Value.Raw()));
    } else if (*Start == u'"') {
      FUZZ_CHECK(!Value.Contains(u"\""), Show(Stream, Key, Value.Raw()));
      FUZZ_CHECK(Value.Raw() == u16string(Start + 1).substr(0, static_cast<size_t>(Value.Len())), Show(Stream, Key, Value.Raw()));
    } else {
      FUZZ_CHECK(!Value.Contains(u" "), Show(Stream, Key, Value.Raw()));
      FUZZ_CHECK(Value.Raw() == u16string(Start).substr(0, static_cast<size_t>(Value.Len())), Show(Stream, Key, Value.Raw()));
    }
  }
  FUZZ_CHECK(!std::isnan(appAtof(*T)), Show(Stream));
}

void CheckTextForms(std::string_view Bytes) {
  // Whatever bytes a file holds, loading and saving them unchanged gives the
  // same bytes back.
  FTextForm Form;
  FString Decoded = DecodeText(Bytes, Form);
  FUZZ_CHECK(EncodeText(Decoded, Form) == Bytes, Show(FString::FromBytes(Bytes).Raw()));
  // A text with characters above 255 is saved in a form that reads it back.
  FString Wide = Decoded + FString(u"\u20ac");
  FTextForm WideForm = Form;
  std::string Saved = EncodeText(Wide, WideForm);
  FTextForm Again;
  FUZZ_CHECK(DecodeText(Saved, Again).Raw() == Wide.Raw(), Show(Wide.Raw()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const INT N = static_cast<INT>(static_cast<int8_t>(Data[0]));
  std::string_view Rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  std::vector<std::string_view> Parts = fuzz::SplitParts(Rest, 4);
  const FString T = fuzz::Text(Parts[0]), A = fuzz::Text(Parts[1]), B = fuzz::Text(Parts[2]), C = fuzz::Text(Parts[3]);

  CheckStringType(T, A, N, Parts[0]);
  CheckDivide(T, A);
  CheckReplace(T, A, B);
  CheckTrims(T);
  CheckExtract(T, A, B);
  CheckAdvExtract(T, A, B, C);
  CheckAdvExtract(T, TEXT("../"), TEXT("/"), TEXT("/"));
  CheckWriteArgument(T);
  CheckPathsAndLines(T, A);
  CheckClassName(T);
  CheckTimestamp(Parts[1]);
  CheckCommandLine(T, A);
  CheckTextForms(Parts[0]);
  return 0;
}
