/*
 * Decides what the text at a backtick is: a directive, a definition or a macro use, plain or in
 * braces. The functions work only on the text and position passed in and keep no state between
 * calls. ReadMacroUse rules out directive names and condition tests before it accepts a word as a
 * macro name, so a name added to IsDirectiveName can no longer be used as a plain macro.
 */
#include "engine/directive_names.h"

#include "text/brackets.h"

using namespace std::string_view_literals;

bool IsDirectiveName(std::u16string_view Word) {
  // Searched for at nearly every backtick: the length leaves a name or two
  // to compare.
  switch (Word.size()) {
    case 2: return Word == u"if"sv;
    case 3: return Word == u"log"sv;
    case 4: return Word == u"else"sv || Word == u"warn"sv;
    case 5:
      return Word == u"undef"sv || Word == u"ifdef"sv || Word == u"endif"sv || Word == u"write"sv ||
             Word == u"error"sv;
    case 6: return Word == u"define"sv || Word == u"ifndef"sv || Word == u"import"sv;
    case 7: return Word == u"include"sv || Word == u"require"sv || Word == u"process"sv;
    case 8: return Word == u"undefine"sv;
    case 9: return Word == u"namespace"sv;
    case 10: return Word == u"remove.end"sv;
    case 12: return Word == u"remove.start"sv;
    default: return false;
  }
}

// "else", "endif", "process", "remove.start" and "remove.end" are directive names but are absent
// here, so a new directive with an argument belongs in both lists.
bool TakesParenthesis(std::u16string_view Word) {
  static const std::u16string_view Names[] = {u"define",  u"undef", u"undefine",  u"ifdef", u"ifndef", u"if",
                                              u"include", u"require", u"write", u"import", u"namespace", u"log",
                                              u"warn",    u"error"};
  for (std::u16string_view Name : Names)
    if (Word == Name) return true;
  return false;
}

bool IsConditionTest(std::u16string_view Word) { return Word == u"isdefined"sv || Word == u"notdefined"sv; }

bool InCondition(std::u16string_view Line, size_t Pos) {
  for (std::u16string_view Trigger : {std::u16string_view(u"`if("), std::u16string_view(u"`else if(")}) {
    // The search goes on past a condition that closes before Pos, since a later one may still
    // enclose it.
    for (size_t At = Line.find(Trigger); At != std::u16string_view::npos && At < Pos; At = Line.find(Trigger, At + 1)) {
      // Read as the condition is read: parentheses nested, strings not skipped.
      const size_t Open = At + Trigger.size() - 1;
      const size_t Close = MatchingParen(Line, Open, false);
      if (Close != std::u16string_view::npos && Pos > Open && Pos < Close) return true;
    }
  }
  return false;
}

// Returns the length with both braces, or 0 for no name: "{AB}" gives 4, "{}" gives 0.
size_t BracedNameAt(std::u16string_view Line, size_t Pos) {
  if (Pos >= Line.size() || Line[Pos] != u'{') return 0;
  size_t End = Pos + 1;
  while (End < Line.size() && IsNameChar(Line[End])) ++End;
  return End > Pos + 1 && End < Line.size() && Line[End] == u'}' ? End + 1 - Pos : 0;
}

bool ReadMacroUse(std::u16string_view Text, size_t At, SMacroUse& Use) {
  if (At + 1 < Text.size() && Text[At + 1] == u'{') {
    const size_t Braced = BracedNameAt(Text, At + 1);
    if (Braced) Use = {At + 1 + Braced, Text.substr(At + 2, Braced - 2), true, false};
    return Braced != 0;
  }
  // The whole word is compared with the directives first; the macro name is then cut from it with
  // the narrower name characters.
  size_t End = At + 1;
  while (End < Text.size() && IsDirectiveNameChar(Text[End])) ++End;
  const std::u16string_view Word = Text.substr(At + 1, End - At - 1);
  // Directive names come first.
  if (Word.empty() || IsDirectiveName(Word) || IsConditionTest(Word)) return false;
  size_t NameEnd = At + 1;
  while (NameEnd < End && IsNameChar(Text[NameEnd])) ++NameEnd;
  if (NameEnd == At + 1) return false;
  Use = {NameEnd, Text.substr(At + 1, NameEnd - At - 1), false, NameEnd < Text.size() && Text[NameEnd] == u'('};
  return true;
}

bool IsDefinitionAt(std::u16string_view Line, size_t At) {
  constexpr size_t Length = 7;  // "`define"
  // Requiring a character after the seven of "`define" lets callers index At + 7 unchecked.
  if (At + Length >= Line.size() || Line[At + 1] != u'd' || Line.compare(At, Length, u"`define"sv) != 0) return false;
  const size_t After = At + Length;
  if (Line[After] == u'(') return true;
  const size_t Name = SkipBlanks(Line, After);
  // At least one blank must part the name from the directive, so "`defined" is no definition while
  // "`define X" is.
  return Name > After && Name < Line.size() && IsNameChar(Line[Name]);
}
