#include "platform/status.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

TEST(StatusTest, ASuccessCarriesNothingAndAFailureItsPathAndReason) {
  struct FCase {
    const char* name;
    FStatus Status;
    bool bOk;
    const TCHAR* Message;
  };
  const FCase Cases[] = {
      {"success", FStatus::Ok(), true, u""},
      {"never set", FStatus(), true, u""},
      {"failure", FStatus::Failed(TEXT("out/A.uc"), TEXT("Permission denied")), false, u"out/A.uc: Permission denied"},
      {"failure without a path", FStatus::Failed(FString(), TEXT("Permission denied")), false, u"Permission denied"},
      // Failed says it failed, whatever the texts.
      {"failure without a reason", FStatus::Failed(TEXT("x"), FString()), false, u"x: "},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(c.Status.IsOk(), c.bOk) << c.name;
    EXPECT_EQ(static_cast<bool>(c.Status), c.bOk) << c.name;
    EXPECT_TRUE(c.Status.Message().Exact(c.Message)) << c.name << ": " << c.Status.Message();
  }
  const FStatus Failure = FStatus::Failed(TEXT("a/b"), TEXT("Is a directory"));
  EXPECT_TRUE(Failure.Path().Exact(u"a/b"));
  EXPECT_TRUE(Failure.Reason().Exact(u"Is a directory"));
  const FStatus Copy = Failure;
  EXPECT_TRUE(!Copy && Copy.Message().Exact(u"a/b: Is a directory")) << "a copy keeps the failure";
}

TEST(StatusTest, SystemReasonsAreTheLibraryTextsWithoutALineEnd) {
  struct FCase {
    const char* name;
    int Errno;
    const TCHAR* Text;
  };
  // The texts the C libraries we build for share.
  const FCase Cases[] = {
      {"missing", ENOENT, u"No such file or directory"},
      {"refused", EACCES, u"Permission denied"},
      {"folder", EISDIR, u"Is a directory"},
      {"no folder", ENOTDIR, u"Not a directory"},
      {"taken", EEXIST, u"File exists"},
  };
  for (const FCase& c : Cases) EXPECT_TRUE(appSystemReason(c.Errno).Exact(c.Text)) << c.name << ": " << appSystemReason(c.Errno);
  // A number the library does not know still gives a text.
  const FString Unknown = appSystemReason(987654);
  EXPECT_FALSE(Unknown.IsEmpty());
  EXPECT_EQ(Unknown.InStr(u"\n"), -1);
}

}  // namespace
