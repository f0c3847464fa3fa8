/*
 * Checks that a project folder and a path inside it are joined into the shortest form with one
 * kind of separator. The separator is an argument, so the Windows and the Linux forms are both
 * tested on any system.
 */
#include "text/display_path.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayPath, ShortestFormWithTheSystemSeparator) {
  struct FCase {
    const char* name;
    const TCHAR* Project;
    const TCHAR* Inner;
    TCHAR Separator;
    const TCHAR* Want;
  };
  // "./a/./b/" with "./inc/./x.uci" loses its dots and gives "a/b/inc/x.uci", while ".." segments
  // stay, even where "a/../b" could be shortened. Two leading separators become one with '/', but
  // remain two with '\\', where they mark a network path.
  const FCase Cases[] = {
      {"plain project folder", u"proj", u"classes/preprocessor/A.uc", u'/', u"proj/classes/preprocessor/A.uc"},
      {"folder form with trailing separator", u"proj/", u"classes/preprocessor/A.uc", u'/',
       u"proj/classes/preprocessor/A.uc"},
      {"doubled separators of joined paths", u"P//", u"classes//preprocessor//A.uc", u'/',
       u"P/classes/preprocessor/A.uc"},
      {"parent folder kept", u"../MyMod/", u"inc/Consts.uci", u'/', u"../MyMod/inc/Consts.uci"},
      {"dot segments dropped", u"./a/./b/", u"./inc/./x.uci", u'/', u"a/b/inc/x.uci"},
      {"dot-dot inside kept", u"a/../b", u"classes/../inc/x.uci", u'/', u"a/../b/classes/../inc/x.uci"},
      {"working folder as project", u".", u"classes/preprocessor/A.uc", u'/', u"classes/preprocessor/A.uc"},
      {"empty project folder", u"", u"classes/A.uc", u'/', u"classes/A.uc"},
      {"absolute project stays absolute", u"/home/u/MyMod/", u"classes/A.uc", u'/', u"/home/u/MyMod/classes/A.uc"},
      {"absolute with doubled root on Linux", u"//srv/MyMod", u"A.uc", u'/', u"/srv/MyMod/A.uc"},
      {"Windows separators", u"../MyMod/", u"classes/preprocessor/Foo.uc", u'\\',
       u"..\\MyMod\\classes\\preprocessor\\Foo.uc"},
      {"backslashes as given, Linux form", u"..\\MyMod\\", u"inc\\Consts.uci", u'/', u"../MyMod/inc/Consts.uci"},
      {"drive letter", u"C:\\UT\\MyMod", u"classes/A.uc", u'\\', u"C:\\UT\\MyMod\\classes\\A.uc"},
      {"network path keeps its two separators", u"\\\\server\\share\\MyMod", u"A.uc", u'\\',
       u"\\\\server\\share\\MyMod\\A.uc"},
      {"name in the directive with its own folders", u"proj", u"../shared/Common.uci", u'/',
       u"proj/../shared/Common.uci"},
      {"nothing left", u"./", u".", u'/', u"."},
  };
  for (const FCase& c : Cases) {
    // The second call only builds the message and runs just when the check fails.
    EXPECT_TRUE(DisplayPath(c.Project, c.Inner, c.Separator).Exact(c.Want))
        << c.name << ": " << DisplayPath(c.Project, c.Inner, c.Separator);
  }
}

}  // namespace
