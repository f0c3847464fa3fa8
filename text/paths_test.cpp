#include "text/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, SlashFormsAndTrailingSeparator) {
  EXPECT_TRUE(ConvertSlash(TEXT("..\\MyProject\\")).Exact(u"../MyProject/"));
  EXPECT_TRUE(IsDir(TEXT("../MyProject/")).Exact(u"../MyProject/"));
  EXPECT_TRUE(IsDir(TEXT("classes")).Exact(u"classes/"));
  EXPECT_TRUE(IsDir(TEXT("")).Exact(u"/"));
  EXPECT_TRUE(IsDir(TEXT("Textures\\")).Exact(u"Textures\\/"));
}

}  // namespace
