/*
 * Pins the results of the string operations, largely through tables whose name field labels a
 * failing row. Text is compared with Exact or tested for being empty. Operations that can miss a
 * marker are run on preset outputs, so a miss has to return 0 and also leave the preset alone.
 */
#include "text/string_ops.h"

#include <gtest/gtest.h>

namespace {

struct FReplaceCase {
  const char* name;
  const TCHAR* Text;
  const TCHAR* Find;
  const TCHAR* Replacement;
  const TCHAR* Expected;
};

TEST(StringOps, ReplaceEveryOccurrenceLeftToRight) {
  // In "aaa" the match at 0 uses up two units and the search resumes at 2, where a single "a" is
  // left, hence "Xa". Replacing "/" by "//" ends because the search goes on behind the match in
  // the source text, not in the output.
  const FReplaceCase Cases[] = {
      {"remove", u"abcabc", u"b", u"", u"acac"},
      {"double slash terminates", u"a/b", u"/", u"//", u"a//b"},
      {"case matters", u"Abc", u"a", u"x", u"Abc"},
      {"empty find", u"abc", u"", u"x", u"abc"},
      {"no overlap", u"aaa", u"aa", u"X", u"Xa"},
      {"no match", u"abc", u"z", u"y", u"abc"},
      {"whole text", u"ab", u"ab", u"", u""},
  };
  for (const FReplaceCase& c : Cases)
    EXPECT_TRUE(FStrReplace(c.Text, c.Find, c.Replacement).Exact(c.Expected)) << c.name;
}

TEST(StringOps, DivideAtFirstSeparatorAndKeepOutputsOnMiss) {
  // The presets are not empty, so an output cleared on a miss would show.
  FString Before = TEXT("keep1"), After = TEXT("keep2");
  EXPECT_EQ(FStringDivide(TEXT("novalue"), TEXT("="), Before, After), 0);
  EXPECT_TRUE(Before.Exact(u"keep1") && After.Exact(u"keep2"));
  // The split is at index 3; the second "=" stays in After.
  EXPECT_EQ(FStringDivide(TEXT("key=value=x"), TEXT("="), Before, After), 1);
  EXPECT_TRUE(Before.Exact(u"key")) << Before;
  EXPECT_TRUE(After.Exact(u"value=x")) << After;
  EXPECT_EQ(FStringDivide(TEXT("a,"), TEXT(","), Before, After), 1);
  EXPECT_TRUE(Before.Exact(u"a") && After.IsEmpty());
  // The output may be the input itself.
  FString Rest = TEXT("a,b,c"), Piece;
  // Works because FStringDivide takes its text by value: writing After into Rest cannot change the
  // text being split.
  EXPECT_EQ(FStringDivide(Rest, TEXT(","), Piece, Rest), 1);
  EXPECT_TRUE(Piece.Exact(u"a") && Rest.Exact(u"b,c")) << Piece << " " << Rest;
}

TEST(StringOps, TrimAndRemoveOnlyTheirCharacter) {
  EXPECT_TRUE(FStrTrim(u"  a b  ").Exact(u"a b"));
  // FStrTrim stops at a tab, and FStrTrimBlanks below removes it; a line break stops both, and the
  // spaces inside it are kept.
  EXPECT_TRUE(FStrTrim(u"\ta\t").Exact(u"\ta\t"));
  EXPECT_TRUE(FStrTrim(u"   ").IsEmpty());
  EXPECT_TRUE(FStrTrim(u"\t x \r\n").Exact(u"\t x \r\n"));
  EXPECT_TRUE(FStrRTrim(u"  x ").Exact(u"  x"));
  EXPECT_TRUE(FStrTrimBlanks(u" \t a \t b\t ").Exact(u"a \t b"));
  EXPECT_TRUE(FStrTrimBlanks(u"\t\t").IsEmpty());
  EXPECT_TRUE(FStrTrimBlanks(u"\r\n x \r\n").Exact(u"\r\n x \r\n"));
  EXPECT_TRUE(RemoveSpaces(u" My Class ").Exact(u"MyClass"));
}

struct FExtractCase {
  const char* name;
  const TCHAR* Text;
  const TCHAR* Open;
  const TCHAR* Close;
  INT Found;
  const TCHAR* Expected;  // the output; "untouched" when not found
};

TEST(StringOps, ExtractBetweenMarkers) {
  // The search for Close starts behind Open, so the ")" of "f()" does not count. Nesting is
  // ignored as well: "`if((a)==b)" ends at its first ")" and gives "(a".
  const FExtractCase Cases[] = {
      {"plain", u"`define(A,1)", u"`define(", u")", 1, u"A,1"},
      {"code before", u"x; `define(A,1)", u"`define(", u")", 1, u"A,1"},
      {"indented", u"    `ifdef(DEBUG)", u"`ifdef(", u")", 1, u"DEBUG"},
      {"no close", u"`define(A", u"`define(", u")", 0, u"untouched"},
      {"close only before open", u"f() `ifdef(A", u"`ifdef(", u")", 0, u"untouched"},
      {"first close wins", u"`if((a)==b)", u"`if(", u")", 1, u"(a"},
      {"empty argument", u"`if()", u"`if(", u")", 1, u""},
      {"no open", u"abc)", u"`if(", u")", 0, u"untouched"},
  };
  for (const FExtractCase& c : Cases) {
    // Preset anew for each row, so a result of an earlier row cannot pass for an untouched output.
    FString Out = TEXT("untouched");
    EXPECT_EQ(FStringExtract(c.Text, c.Open, c.Close, Out), c.Found) << c.name;
    EXPECT_TRUE(Out.Exact(c.Expected)) << c.name << ": " << Out;
  }
}

TEST(StringOps, AdvancedExtractHandlesNestingAndPackagePaths) {
  // In the two-level row the text behind Open is "g(f(x)),y) z)": the depth rises to 2, falls back
  // to 0 at the second ")", and the next ")", at index 9, ends the argument. In the package rows
  // Close and Nest are both "/", so neither comes before the other and the first "/" ends the name
  // without any level being counted. "../../Pkg/" gives "Pkg" since each copy of "../" is removed.
  struct FCase {
    const char* name;
    const TCHAR* Text;
    const TCHAR* Open;
    const TCHAR* Close;
    const TCHAR* Nest;
    INT Found;
    const TCHAR* Expected;  // "untouched" when not found
  } Cases[] = {
      {"write", u"x = `write(A?B:C);", u"`write(", u")", u"(", 1, u"A?B:C"},
      {"write without close", u"x = `write(A?B:C;", u"`write(", u")", u"(", 0, u"untouched"},
      {"nested call kept", u"`write(A?f(x):b);", u"`write(", u")", u"(", 1, u"A?f(x):b"},
      {"two levels", u"`write(g(f(x)),y) z)", u"`write(", u")", u"(", 1, u"g(f(x)),y"},
      {"nest never closed", u"`write(A?f(x:b", u"`write(", u")", u"(", 0, u"untouched"},
      {"package", u"../MyPkg/", u"../", u"/", u"/", 1, u"MyPkg"},
      {"repeated prefix removed", u"../../Pkg/", u"../", u"/", u"/", 1, u"Pkg"},
      {"no prefix", u"MyPkg/", u"../", u"/", u"/", 0, u"untouched"},
      {"no close after prefix", u"../MyPkg", u"../", u"/", u"/", 0, u"untouched"},
  };
  for (const FCase& c : Cases) {
    FString Out = TEXT("untouched");
    EXPECT_EQ(FStringAdvExtract(c.Text, c.Open, c.Close, Out, c.Nest), c.Found) << c.name;
    EXPECT_TRUE(Out.Exact(c.Expected)) << c.name << ": " << Out;
  }
}

TEST(StringOps, AddSlashesDoublesEverySeparator) {
  // AddSlashes puts no separator between its arguments; the one here comes from the end of Base
  // and is doubled after joining.
  EXPECT_TRUE(AddSlashes(TEXT("../Pkg/"), TEXT("classes/A.uc")).Exact(u"..//Pkg//classes//A.uc"));
  EXPECT_TRUE(AddSlashes(TEXT("../Pkg/"), TEXT("")).Exact(u"..//Pkg//"));
  EXPECT_TRUE(AddSlashes(TEXT(""), TEXT("a/b")).Exact(u"a//b"));
}

}  // namespace
