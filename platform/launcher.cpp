/*
 * Cuts launch parameters into words and a byte stream into lines, holding an unfinished line back
 * between Add calls until its line end or Finish comes.
 */
#include "platform/launcher.h"

TArray<FString> appSplitLaunchWords(const FString& Params) {
  TArray<FString> Words;
  const std::u16string_view Text = Params.Raw();
  size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && Text[I] == u' ') ++I;
    if (I >= Text.size()) break;
    size_t End;
    if (Text[I] == u'"') {
      // A quoted word keeps its blanks; an unclosed quote runs to the end.
      End = Text.find(u'"', I + 1);
      if (End == std::u16string_view::npos) End = Text.size();
      Words.push_back(FString(Text.substr(I + 1, End - I - 1)));
      I = End + 1;
    } else {
      // A quote counts only where a word starts: a"b c" gives the two words a"b and c".
      End = Text.find(u' ', I);
      if (End == std::u16string_view::npos) End = Text.size();
      Words.push_back(FString(Text.substr(I, End - I)));
      I = End;
    }
  }
  return Words;
}

void FLineSplitter::Add(std::string_view Bytes, FLaunchListener& Listener) {
  for (;;) {
    const size_t End = Bytes.find('\n');
    if (End == std::string_view::npos) break;
    // A line that lies wholly within Bytes is handed on without a copy, as a view good only during
    // the call.
    if (Pending.empty()) {
      Listener.Output(Bytes.substr(0, End + 1));
    } else {
      Pending.append(Bytes.substr(0, End + 1));
      Listener.Output(Pending);
      Pending.clear();
    }
    Bytes.remove_prefix(End + 1);
  }
  Pending.append(Bytes);
}

void FLineSplitter::Finish(FLaunchListener& Listener) {
  if (!Pending.empty()) Listener.Output(Pending);
  Pending.clear();
}
