// The names of the directive language, for telling a mistyped directive from
// a real one.
#pragma once

#include <string_view>

#include "platform/fstring.h"

// Calls Found(Name) for every backtick of Line that stands outside string
// and name literals and comments ("//" to the end of the line, "/* */"
// within it) and is followed by a word (letters, digits, "_", ".") that
// names no directive; Name is that word.
template <typename FFound>
void ForEachUnknownDirective(std::u16string_view Line, FFound&& Found);

// True when Word (without its backtick) is a directive of the language.
bool IsDirectiveName(std::u16string_view Word);

// Letters, digits, "_" and ".": the characters of a directive's name.
inline bool IsDirectiveNameChar(TCHAR C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_' || C == u'.';
}

template <typename FFound>
void ForEachUnknownDirective(std::u16string_view Line, FFound&& Found) {
  TCHAR Quote = 0;  // the quote of the literal the walk is in
  for (size_t I = 0; I < Line.size(); ++I) {
    const TCHAR C = Line[I];
    const TCHAR Next = I + 1 < Line.size() ? Line[I + 1] : 0;
    if (Quote) {
      if (C == u'\\') ++I;
      else if (C == Quote) Quote = 0;
    } else if (C == u'"' || C == u'\'') {
      Quote = C;
    } else if (C == u'/' && Next == u'/') {
      return;
    } else if (C == u'/' && Next == u'*') {
      const size_t End = Line.find(u"*/", I + 2);
      if (End == std::u16string_view::npos) return;
      I = End + 1;
    } else if (C == u'`') {
      size_t End = I + 1;
      while (End < Line.size() && IsDirectiveNameChar(Line[End])) ++End;
      const std::u16string_view Word = Line.substr(I + 1, End - I - 1);
      if (!Word.empty() && !IsDirectiveName(Word)) Found(Word);
      I = End - 1;
    }
  }
}
