// The wildcard rules of file listings and the order of a listing.
#include <gtest/gtest.h>

#include "platform/name_list_fixture.h"
#include "platform/wildcard.h"

namespace {

using nametest::Names;
using nametest::Show;

TEST(WildcardTest, MatchesStarsAndQuestionMarksIgnoringCase) {
  struct FCase {
    const char* name;
    const TCHAR* Pattern;
    const TCHAR* Name;
    bool bMatch;
  };
  const FCase Cases[] = {
      {"extension", u"*.uc", u"Actor.uc", true},
      {"extension in other case", u"*.uc", u"ACTOR.UC", true},
      {"pattern in other case", u"*.PCX", u"tex.pcx", true},
      {"other extension", u"*.uc", u"Actor.uci", false},
      {"star matches nothing", u"*.uc", u".uc", true},
      {"question mark is one character", u"a?c", u"abc", true},
      {"question mark is not none", u"a?c", u"ac", false},
      {"two stars", u"*a*b*", u"xxaYYbzz", true},
      {"star needs backtracking", u"*ab", u"aab", true},
      {"no wildcard, case ignored", u"Actor.uc", u"actor.UC", true},
      {"empty pattern matches only empty", u"", u"a", false},
      {"star alone", u"*", u"anything", true},
      {"only ASCII letters fold", u"\u00e9*", u"\u00c9x", false},
      {"many stars do not blow up", u"*a*a*a*a*a*a*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const FCase& c : Cases) EXPECT_EQ(appWildcardMatch(c.Pattern, c.Name), c.bMatch) << c.name;
}

TEST(WildcardTest, SplitsAtTheLastSlash) {
  struct FCase {
    const char* name;
    const TCHAR* Pattern;
    const TCHAR* Folder;
    const TCHAR* Name;
  };
  const FCase Cases[] = {
      {"no folder", u"*.uc", u"", u"*.uc"},
      {"folder", u"a/b/*.uc", u"a/b", u"*.uc"},
      {"doubled slashes", u"..//Pack//classes//*.uc", u"..//Pack//classes", u"*.uc"},
      {"root", u"/*.uc", u"/", u"*.uc"},
      {"doubled root", u"//*.uc", u"/", u"*.uc"},
      {"no name part", u"a/", u"a", u""},
  };
  for (const FCase& c : Cases) {
    FString Folder, Name;
    appSplitWildcardPath(c.Pattern, Folder, Name);
    EXPECT_TRUE(Folder.Exact(c.Folder)) << c.name << ": " << Folder;
    EXPECT_TRUE(Name.Exact(c.Name)) << c.name << ": " << Name;
  }
}

TEST(WildcardTest, SortIgnoresCaseAndBreaksTiesByCodeUnits) {
  TArray<FString> List = Names({u"beta.uc", u"Gamma.uc", u"alpha.uc", u"Alpha.uc", u"ALPHA.uc", u"a_b.uc", u"aZ.uc", u"a.uc"});
  appSortFileNames(List);
  // "_" sorts after the letters, as it does after upper-case letters.
  EXPECT_EQ(Show(List), Show(Names({u"a.uc", u"ALPHA.uc", u"Alpha.uc", u"alpha.uc", u"aZ.uc", u"a_b.uc", u"beta.uc",
                                    u"Gamma.uc"})))
      << "sorted listing";
}

}  // namespace
