#include "engine/directive_names.h"

#include "text/brackets.h"

bool IsDirectiveName(std::u16string_view Word) {
  static const std::u16string_view Names[] = {
      u"process", u"define", u"undef", u"undefine", u"ifdef",   u"ifndef", u"if",  u"else",         u"endif",
      u"include", u"require", u"write", u"import", u"namespace", u"log", u"warn", u"error", u"remove.start", u"remove.end"};
  for (std::u16string_view Name : Names)
    if (Word == Name) return true;
  return false;
}

bool TakesParenthesis(std::u16string_view Word) {
  static const std::u16string_view Names[] = {u"define",  u"undef", u"undefine",  u"ifdef", u"ifndef", u"if",
                                              u"include", u"require", u"write", u"import", u"namespace", u"log",
                                              u"warn",    u"error"};
  for (std::u16string_view Name : Names)
    if (Word == Name) return true;
  return false;
}

bool IsConditionTest(std::u16string_view Word) { return Word == u"isdefined" || Word == u"notdefined"; }

bool InCondition(std::u16string_view Line, size_t Pos) {
  for (std::u16string_view Trigger : {std::u16string_view(u"`if("), std::u16string_view(u"`else if(")}) {
    for (size_t At = Line.find(Trigger); At != std::u16string_view::npos && At < Pos; At = Line.find(Trigger, At + 1)) {
      // Read as the condition is read: parentheses nested, strings not skipped.
      const size_t Open = At + Trigger.size() - 1;
      const size_t Close = MatchingParen(Line, Open, false);
      if (Pos > Open && (Close == std::u16string_view::npos || Pos < Close)) return true;
    }
  }
  return false;
}

size_t BracedNameAt(std::u16string_view Line, size_t Pos) {
  if (Pos >= Line.size() || Line[Pos] != u'{') return 0;
  size_t End = Pos + 1;
  while (End < Line.size() && IsNameChar(Line[End])) ++End;
  return End > Pos + 1 && End < Line.size() && Line[End] == u'}' ? End + 1 - Pos : 0;
}
