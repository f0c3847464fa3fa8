// Reading parenthesised text the way the script language nests it: calls
// inside calls, and double-quoted strings in which a ")" or "," is only text.
#pragma once

#include <cstddef>
#include <string_view>

// The position after the string literal whose opening quote stands at
// Quote (a \" or \\ inside it does not end it); npos when the line ends
// first.
size_t SkipStringLiteral(std::u16string_view Text, size_t Quote);
// The position of the ")" that closes the "(" at Open, parentheses nested;
// with bStrings, strings are skipped. npos when the text ends first.
size_t MatchingParen(std::u16string_view Text, size_t Open, bool bStrings);
// A character that may stand inside a name: a letter, digit or "_".
inline bool IsNameChar(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_';
}
