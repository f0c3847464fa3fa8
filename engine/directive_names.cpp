#include "engine/directive_names.h"

bool IsDirectiveName(std::u16string_view Word) {
  static const std::u16string_view Names[] = {
      u"process", u"define", u"undef", u"ifdef",   u"ifndef", u"if",  u"else",         u"endif",      u"include",
      u"require", u"write",  u"import", u"namespace", u"log", u"warn", u"error", u"remove.start", u"remove.end"};
  for (std::u16string_view Name : Names)
    if (Word == Name) return true;
  return false;
}

bool TakesParenthesis(std::u16string_view Word) {
  static const std::u16string_view Names[] = {u"define", u"undef",  u"ifdef",     u"ifndef", u"if",   u"include",
                                              u"require", u"write", u"import", u"namespace", u"log", u"warn", u"error"};
  for (std::u16string_view Name : Names)
    if (Word == Name) return true;
  return false;
}
