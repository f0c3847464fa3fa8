/*
 * Scans forward for the end of a string literal or a parenthesis group; the group scan uses the
 * string scan to jump over quoted text.
 */
#include "text/brackets.h"

size_t SkipStringLiteral(std::u16string_view Text, size_t Quote) {
  for (size_t I = Quote + 1; I < Text.size(); ++I) {
    if (Text[I] == u'\\') {
      ++I;
    } else if (Text[I] == u'"') {
      return I + 1;
    }
  }
  return std::u16string_view::npos;
}

size_t MatchingParen(std::u16string_view Text, size_t Open, bool bStrings) {
  size_t Depth = 0;
  for (size_t I = Open; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'(') {
      ++Depth;
    } else if (C == u')') {
      if (--Depth == 0) return I;
    } else if (C == u'"' && bStrings) {
      // The result is one past the closing quote; stepping back below offsets the loop's own
      // increment.
      I = SkipStringLiteral(Text, I);
      if (I == std::u16string_view::npos) return I;
      --I;
    }
  }
  return std::u16string_view::npos;
}
