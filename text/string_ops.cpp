#include "text/string_ops.h"

#include "platform/guard.h"

INT FStringDivide(FString Text, const FString& Delim, FString& Before, FString& After) {
  guard(FStringDivide);
  INT P = Text.InStr(Delim);
  if (P == -1) return 0;
  Before = Text.Left(P);
  After = Text.Mid(P + Delim.Len());
  return 1;
  unguard;
}

FString FStrReplace(std::u16string_view Text, std::u16string_view Find, std::u16string_view Replacement) {
  guard(FStrReplace);
  if (Find.empty()) return FString(Text);
  size_t P = Text.find(Find);
  if (P == std::u16string_view::npos) return FString(Text);
  std::u16string Out;
  Out.reserve(Text.size());
  size_t Start = 0;
  while (P != std::u16string_view::npos) {
    Out.append(Text.substr(Start, P - Start));
    Out.append(Replacement);
    Start = P + Find.size();
    P = Text.find(Find, Start);
  }
  Out.append(Text.substr(Start));
  return FString(std::move(Out));
  unguard;
}

namespace {
FString RemoveChar(std::u16string_view Text, TCHAR C) {
  std::u16string Out;
  Out.reserve(Text.size());
  for (TCHAR T : Text)
    if (T != C) Out += T;
  return FString(std::move(Out));
}
}  // namespace

FString RemoveSpaces(std::u16string_view Text) {
  guard(RemoveSpaces);
  return RemoveChar(Text, u' ');
  unguard;
}

FString FStrRTrim(std::u16string_view Text) {
  size_t End = Text.size();
  while (End > 0 && Text[End - 1] == u' ') --End;
  return FString(Text.substr(0, End));
}

FString FStrTrim(std::u16string_view Text) {
  guard(FStrTrim);
  size_t End = Text.size();
  while (End > 0 && Text[End - 1] == u' ') --End;
  size_t Start = 0;
  while (Start < End && Text[Start] == u' ') ++Start;
  return FString(Text.substr(Start, End - Start));
  unguard;
}

std::u16string_view TrimBlanks(std::u16string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

FString FStrTrimBlanks(FString Text) {
  // Trimmed where it stands: directive arguments are trimmed on many lines.
  std::u16string& Raw = Text.Raw();
  size_t End = Raw.size();
  while (End > 0 && IsBlank(Raw[End - 1])) --End;
  size_t Start = 0;
  while (Start < End && IsBlank(Raw[Start])) ++Start;
  Raw.erase(End);
  Raw.erase(0, Start);
  return Text;
}

INT FStringExtract(FString Text, const FString& Open, const FString& Close, FString& Out) {
  guard(FStringExtract);
  INT S = Text.InStr(Open);
  if (S == -1) return 0;
  INT From = S + Open.Len();
  INT E = Text.InStr(Close, From);
  if (E == -1) return 0;
  Out = Text.Mid(From, E - From);
  return 1;
  unguard;
}

INT FStringAdvExtract(FString Text, const FString& Open, const FString& Close, FString& Out, const FString& Nest) {
  guard(FStringAdvExtract);
  INT S = Text.InStr(Open);
  if (S == -1) return 0;
  // Every copy of the text up to and including the first Open is removed,
  // not only the leading one.
  FString Rest = FStrReplace(Text, Text.Left(S + Open.Len()), u"");
  INT C = Rest.InStr(Close);
  INT N = Rest.InStr(Nest);
  if (N != -1 && N < C) {
    // A nesting marker before the first closing marker: walk the rest, each
    // nesting marker opens a level, a closing marker at level 0 ends the
    // argument, a closing marker at a higher level closes that level.
    C = -1;
    INT Depth = 0;
    std::u16string_view View(Rest.Raw());
    std::u16string_view CloseView(Close.Raw()), NestView(Nest.Raw());
    // One walk from the start; every marker met is one step.
    INT Steps = 0;
    for (size_t Pos = 0; Pos < View.size() && Steps < 2000;) {
      std::u16string_view Here = View.substr(Pos);
      if (!NestView.empty() && Here.substr(0, NestView.size()) == NestView) {
        ++Depth;
        ++Steps;
        Pos += NestView.size();
      } else if (!CloseView.empty() && Here.substr(0, CloseView.size()) == CloseView) {
        ++Steps;
        if (Depth == 0) {
          C = static_cast<INT>(Pos);
          break;
        }
        --Depth;
        Pos += CloseView.size();
      } else {
        ++Pos;
      }
    }
  }
  if (C == -1) return 0;
  Out = Rest.Left(C);
  return 1;
  unguard;
}

FString AddSlashes(const FString& Base, const FString& Path) {
  guard(AddSlashes);
  FString Joined = Base;
  if (!Path.IsEmpty()) Joined += Path;
  return FStrReplace(Joined, u"/", u"//");
  unguard;
}
