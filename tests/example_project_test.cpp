// The bundled example project, run by the real executable, gives exactly the
// output kept beside it in examples/Demo/expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e_support.h"

namespace {

namespace fs = std::filesystem;

const std::string Ucc = VELLICOR_UCC;
const fs::path Demo = fs::path(VELLICOR_SOURCE_DIR) / "examples" / "Demo";

TEST(ExampleProject, GivesItsExpectedOutput) {
  e2e::FTempTree Tree;
  // The project file names its folder relative to the working folder, as a
  // user runs it from the top of the source tree.
  fs::path Copy = fs::path(Tree.Root()) / "examples" / "Demo";
  fs::create_directories(Copy);
  for (const char* Part : {"Demo.upc", "classes", "inc", "Textures", "Sounds"})
    fs::copy(Demo / Part, Copy / Part, fs::copy_options::recursive);
  for (const auto& Entry : fs::directory_iterator(Copy / "classes"))
    if (Entry.is_regular_file()) fs::remove(Entry.path());

  e2e::FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=examples/Demo/Demo.upc"}, Tree.Root());
  EXPECT_EQ(Run.Status, 0) << Run.Output;

  for (const auto& Entry : fs::directory_iterator(Demo / "expected")) {
    std::string Name = Entry.path().filename().string();
    std::string Want, Got;
    std::ifstream In(Entry.path(), std::ios::binary);
    Want.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    if (Name == "run.log") {
      EXPECT_EQ(e2e::StableLog(Run.Output), Want);
      continue;
    }
    EXPECT_TRUE(Tree.Read("examples/Demo/classes/" + Name, Got)) << Name;
    EXPECT_EQ(Got, Want) << Name;
  }
}

}  // namespace
