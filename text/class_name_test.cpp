/*
 * Runs ClassNameOfText over a table of short sources and compares each result exactly, letter case
 * included. The cases cover the choice of the deciding line, the three line-end forms and what is
 * left once spaces are removed.
 */
#include "text/class_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassName, FirstLineWithKeywordDecides) {
  struct FCase {
    const char* name;
    const TCHAR* Text;
    const TCHAR* Expected;
  } Cases[] = {
      {"extends", u"class MyActor extends Actor;", u"MyActor"},
      {"expands", u"class MyActor expands Actor;", u"MyActor"},
      {"indented", u"    class MyActor extends Actor;", u"MyActor"},
      {"two spaces", u"class MyActor  extends Actor;", u"MyActor"},
      {"both keywords", u"class A expands B extends C;", u"AexpandsB"},
      {"later line", u"//`process\r\nclass Foo extends Bar;\r\n", u"Foo"},
      {"case matters", u"Class Foo Extends Bar;", u"xx"},
      {"comment first", u"// This class extends the base\r\nclass Foo extends Bar;", u""},
      {"keyword without class", u"// it extends things\r\nclass Foo extends Bar;", u"xx"},
      {"lf lines", u"// class\nclass Foo extends Bar;", u"Foo"},
      {"cr lines", u"// my class, by me\rclass Foo extends Bar;\r", u"Foo"},
      {"lf file with a comment line first", u"// This class extends the base\nclass Foo extends Bar;\n", u""},
      {"bare lf inside a crlf text is no line end", u"// class\nclass Foo extends Bar;\r\n", u"\nclassFoo"},
      {"tab before keyword", u"class Foo\textends Bar;", u"Foo"},
      {"a bare cr and lf a space apart make no line end", u"class A\r \nB extends C;\r\n", u"A\nB"},
      {"empty", u"", u"xx"},
  };
  // In "class MyActor extends" the keywords stand at 0 and 14, so 14 - 0 - 6 = 8 characters are
  // taken after "class". The 6 covers "class" and the character before the keyword, which also
  // drops the tab in "Foo\textends".
  for (const auto& c : Cases) EXPECT_TRUE(ClassNameOfText(c.Text).Exact(c.Expected)) << c.name << ": " << ClassNameOfText(c.Text);
}

}  // namespace
