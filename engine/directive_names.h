// The names of the directive language, for telling a mistyped directive from
// a real one.
#pragma once

#include <string_view>

#include "platform/fstring.h"
#include "text/code_regions.h"
#include "text/string_ops.h"

// What is wrong with a directive as written.
enum class EDirectiveMistake {
  UnknownName,  // the word after the backtick names no directive
  SpacedParen,  // blanks stand between the name and its "(" (which the
                // name must touch to be the directive)
};

// Calls Found(Name, Mistake) for every backtick of Line that stands in code
// by Regions (the regions of Line, text/code_regions.h; empty for a line
// that is all code) and is followed by a word (letters, digits, "_", ".")
// that names no directive, or by "{", a name and "}" (a macro use no name
// answers), or by the name of a directive that takes its argument in
// parentheses and then blanks before the "(". Name is the word as it stands
// in Line ("{NAME}" with its braces; "else if" for that directive).
// Backticks of strings, names and comments are text, the directive form
// "//`" included. The caller passes over the uses it can insert.
template <typename FFound>
void ForEachDirectiveMistake(std::u16string_view Line, const TArray<SCodeRegion>& Regions, FFound&& Found);

// True when Word (without its backtick) is a directive of the language.
bool IsDirectiveName(std::u16string_view Word);
// True when the directive Word takes its argument in parentheses.
bool TakesParenthesis(std::u16string_view Word);
// True for "isdefined" and "notdefined": the tests that a condition of
// "`if(" may write with a backtick, and so never the name of a macro use.
bool IsConditionTest(std::u16string_view Word);
// True when Pos of Line stands inside the condition of a "`if(" or
// "`else if(" of the line: after its "(", before the ")" that matches it
// (a condition without one cannot be read, and holds nothing). There a
// backtick only marks a name (symbols/condition_grammar.cpp).
bool InCondition(std::u16string_view Line, size_t Pos);
// The length of "{NAME}" at Pos of Line (NAME one or more letters, digits
// and "_"), the form of a macro use inside a word; 0 when none stands there.
size_t BracedNameAt(std::u16string_view Line, size_t Pos);

// A macro use as it stands at a backtick of a text.
struct SMacroUse {
  size_t End = 0;            // the use runs from its backtick to End; a call's arguments follow
  std::u16string_view Name;  // letters, digits and "_"
  bool bBraced = false;      // "`{NAME}"
  bool bOpen = false;        // a "(" follows the name
};
// The use at the backtick At of Text: "`{NAME}", or "`" followed by a word
// that names no directive (nor a test of conditions), NAME being its
// letters, digits and "_" up to the first other character ("`Obj.Health"
// uses Obj); false when none stands there.
bool ReadMacroUse(std::u16string_view Text, size_t At, SMacroUse& Use);
// True when a definition directive stands at At of Line: "`define"
// followed by "(", or by blanks and a name.
bool IsDefinitionAt(std::u16string_view Line, size_t At);

// True when Rest (what follows a directive's name) is blanks and then "(".
inline bool IsSpacedParenthesis(std::u16string_view Rest) {
  const size_t I = SkipBlanks(Rest, 0);
  return I > 0 && I < Rest.size() && Rest[I] == u'(';
}

// True when Rest (what follows "`else") is an "if" with its "(" written
// otherwise than " if(": blanks, "if", blanks, "(".
inline bool IsSpacedElseIf(std::u16string_view Rest) {
  if (Rest.substr(0, 4) == u" if(") return false;
  const size_t If = SkipBlanks(Rest, 0);
  if (If == 0 || Rest.substr(If, 2) != u"if") return false;
  const size_t Open = SkipBlanks(Rest, If + 2);
  return Open < Rest.size() && Rest[Open] == u'(';
}

// Letters, digits, "_" and ".": the characters of a directive's name.
inline bool IsDirectiveNameChar(TCHAR C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_' || C == u'.';
}

template <typename FFound>
void ForEachDirectiveMistake(std::u16string_view Line, const TArray<SCodeRegion>& Regions, FFound&& Found) {
  for (size_t I = Line.find(u'`'); I != std::u16string_view::npos; I = Line.find(u'`', I + 1)) {
    if (!IsCodeAt(Regions, I)) continue;
    size_t End = I + 1;
    while (End < Line.size() && IsDirectiveNameChar(Line[End])) ++End;
    const std::u16string_view Word = Line.substr(I + 1, End - I - 1);
    const std::u16string_view Rest = Line.substr(End);
    if (Word.empty()) {
      if (const size_t Braced = BracedNameAt(Line, I + 1)) Found(Line.substr(I + 1, Braced), EDirectiveMistake::UnknownName);
    } else if (!IsDirectiveName(Word)) {
      Found(Word, EDirectiveMistake::UnknownName);
    } else if (TakesParenthesis(Word) && IsSpacedParenthesis(Rest)) {
      Found(Word, EDirectiveMistake::SpacedParen);
    } else if (Word == u"else" && IsSpacedElseIf(Rest)) {
      Found(std::u16string_view(u"else if"), EDirectiveMistake::SpacedParen);
    }
  }
}
