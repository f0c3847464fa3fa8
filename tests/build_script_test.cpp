// The Linux build script of examples/, run as the guide tells a user to: from
// the package folder of a game install in miniature, with vellicor in the
// System folder and a stand-in for the engine's ucc-bin that prints compiler
// messages about the generated classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadSource(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TEST(BuildScript, CompilerMessagesShowAtTheSourcesAndErrorsFailTheBuild) {
  if (e2e::ProgramIsWindows()) GTEST_SKIP() << "the Linux build script";
  struct FCase {
    const char* name;
    std::string Compiler;  // what the stand-in compiler prints
    int Status;
    std::string Shown;     // a line the build prints
  };
  const std::vector<FCase> Cases = {
      {"an error", "../MyPackage/Classes/Foo.uc(2) : Error, Unexpected 'x'\r\nCompile aborted due to errors.\r\n", 1,
       "\n../MyPackage/classes/preprocessor/Foo.uc(2) : Error, Unexpected 'x'\r\n"},
      {"a warning", "../MyPackage/Classes/Foo.uc(3) : Warning, Unused\r\nSuccess - 0 error(s), 1 warning(s)\r\n", 0,
       "\n../MyPackage/classes/preprocessor/Foo.uc(3) : Warning, Unused\r\n"},
  };
  for (const FCase& c : Cases) {
    e2e::FTempTree Tree;
    Tree.Write("MyPackage/MyPackage.upc", "[project]\r\npath=../MyPackage\r\n");
    Tree.Write("MyPackage/classes/preprocessor/Foo.uc", "`process\r\nclass Foo extends Actor;\r\nvar int X;\r\n");
    Tree.Write("MyPackage/build.sh", ReadSource(fs::path(VELLICOR_SOURCE_DIR) / "examples" / "build.sh"));
    Tree.Write("System/compiler-output.txt", c.Compiler);
    Tree.Write("System/status.txt", c.Status ? "1" : "0");
    Tree.Write("System/ucc-bin", "#!/bin/sh\ncat compiler-output.txt\nexit $(cat status.txt)\n");
    fs::copy_file(e2e::ProgramUnderTest(), Tree.Root() + "/System/vellicor");
    for (const char* Program : {"System/ucc-bin", "System/vellicor"})
      fs::permissions(Tree.Root() + "/" + Program, fs::perms::owner_all, fs::perm_options::add);

    e2e::FRun Run = e2e::RunProgram("/bin/sh", {"../MyPackage/build.sh"}, Tree.Root() + "/MyPackage");
    EXPECT_EQ(Run.Status, c.Status) << c.name << "\n" << Run.Output;
    EXPECT_NE(Run.Output.find(c.Shown), std::string::npos) << c.name << "\n" << Run.Output;
  }
}

}  // namespace
