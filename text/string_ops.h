// String primitives that every other room does its text work with. Pure
// functions of their arguments: which occurrence wins, what a missing marker
// does and which characters count as blanks is fixed here.
//
// Int-returning operations return 1 on success and 0 otherwise; on 0 their
// output references keep what the caller put in them, so callers preset them
// with defaults.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/fstring.h"

// A blank between tokens and around names and values: a space or a tab.
inline bool IsBlank(TCHAR C) { return C == u' ' || C == u'\t'; }
// The first position at or after I that holds no blank (the size of Text
// when blanks run to its end).
inline size_t SkipBlanks(std::u16string_view Text, size_t I) {
  while (I < Text.size() && IsBlank(Text[I])) ++I;
  return I;
}
// Text without the blanks before and after it.
std::u16string_view TrimBlanks(std::u16string_view Text);

// Splits Text at the first Delim into Before and After.
INT FStringDivide(FString Text, const FString& Delim, FString& Before, FString& After);
// Replaces every occurrence of Find, left to right, never rescanning inserted
// text; an empty Find returns Text unchanged. Matching is exact.
FString FStrReplace(std::u16string_view Text, std::u16string_view Find, std::u16string_view Replacement);
// Every space (U+0020) removed.
FString RemoveSpaces(std::u16string_view Text);
// Trailing / both spaces removed; only U+0020 counts as a blank.
FString FStrRTrim(std::u16string_view Text);
FString FStrTrim(std::u16string_view Text);
// Leading and trailing blanks and tabs removed: names and values that users
// write with room around them ("`define(A, 1)").
FString FStrTrimBlanks(FString Text);
// The text strictly between the first Open and the first Close after it.
INT FStringExtract(FString Text, const FString& Open, const FString& Close, FString& Out);
// The argument behind the first Open, up to the Close that ends it; a Nest
// marker before the first Close opens a nested level that a Close closes.
INT FStringAdvExtract(FString Text, const FString& Open, const FString& Close, FString& Out, const FString& Nest);
// Base followed by Path, with every "/" doubled.
FString AddSlashes(const FString& Base, const FString& Path);
