/*
 * Checks both path rewrites by exact comparison, including a path that already ends in "/" and the
 * empty one.
 */
#include "text/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, SlashFormsAndTrailingSeparator) {
  EXPECT_TRUE(ConvertSlash(TEXT("..\\MyProject\\")).Exact(u"../MyProject/"));
  EXPECT_TRUE(WithTrailingSlash(TEXT("../MyProject/")).Exact(u"../MyProject/"));
  EXPECT_TRUE(WithTrailingSlash(TEXT("classes")).Exact(u"classes/"));
  EXPECT_TRUE(WithTrailingSlash(TEXT("")).Exact(u"/"));
  // A trailing backslash does not count as a separator, so "/" is added behind it.
  EXPECT_TRUE(WithTrailingSlash(TEXT("Textures\\")).Exact(u"Textures\\/"));
}

}  // namespace
