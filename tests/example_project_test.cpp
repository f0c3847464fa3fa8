// The bundled example project, run by the real executable, gives exactly the
// output kept beside it in examples/Demo/expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace {

namespace fs = std::filesystem;

const std::string Ucc = VELLICOR_UCC;
const fs::path Demo = fs::path(VELLICOR_SOURCE_DIR) / "examples" / "Demo";

// Copies the example project into the tree, without its outputs. The project
// file names its folder relative to the working folder, as a user runs it
// from the top of the source tree.
void CopyExample(const e2e::FTempTree& Tree) {
  fs::path Copy = fs::path(Tree.Root()) / "examples" / "Demo";
  fs::create_directories(Copy);
  for (const char* Part : {"Demo.upc", "classes", "inc", "Textures", "Sounds"})
    fs::copy(Demo / Part, Copy / Part, fs::copy_options::recursive);
  for (const auto& Entry : fs::directory_iterator(Copy / "classes"))
    if (Entry.is_regular_file()) fs::remove(Entry.path());
}

// The expected log with the path of every located line ("<path>(<line>) :")
// in the separators of the program under test.
std::string NativeLocations(const std::string& Log) {
  std::istringstream In(Log);
  std::string Line, Out;
  while (std::getline(In, Line)) {
    const size_t Open = Line.find('(');
    if (Open != std::string::npos && Line.find(") : ", Open) != std::string::npos && Line.find(' ') > Open)
      Line = e2e::Native(Line.substr(0, Open)) + Line.substr(Open);
    Out += Line + "\n";
  }
  return Out;
}

TEST(ExampleProject, GivesItsExpectedOutput) {
  e2e::FTempTree Tree;
  CopyExample(Tree);

  e2e::FRun Run = e2e::RunProgram(Ucc, {"vellicor.parse", "project=examples/Demo/Demo.upc"}, Tree.Root());
  EXPECT_EQ(Run.Status, 0) << Run.Output;

  for (const auto& Entry : fs::directory_iterator(Demo / "expected")) {
    std::string Name = Entry.path().filename().string();
    std::string Want, Got;
    std::ifstream In(Entry.path(), std::ios::binary);
    Want.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    if (Name == "run.log") {
      EXPECT_EQ(e2e::StableLog(Run.Output), e2e::StableLog(NativeLocations(Want)));
      continue;
    }
    EXPECT_TRUE(Tree.Read("examples/Demo/classes/" + Name, Got)) << Name;
    EXPECT_EQ(Got, Want) << Name;
  }
}

// The compiler's messages about the generated DemoActor.uc land on the lines
// the user edits: a line that came from the shared include at that line of
// the include itself, an "#exec" line of an import at the directive.
TEST(ExampleProject, CompilerErrorsPointAtTheSourceLines) {
  e2e::FTempTree Tree;
  CopyExample(Tree);
  if (!e2e::InstallFakeCompiler(Tree)) GTEST_SKIP() << "VELLICOR_E2E_FAKE_UCC names no Windows stand-in";
  struct FCase {
    const char* name;
    std::string Compiler;  // as the compiler prints it
    std::string Printed;   // as the run prints it
  };
  const std::vector<FCase> Cases = {
      {"a line of the shared include", "examples/Demo/Classes/DemoActor.uc(9) : Error, Unexpected 'const'",
       "examples/Demo/inc/DemoCommon.uci(2) : Error, Unexpected 'const'"},
      {"the include's last line", "examples/Demo/Classes/DemoActor.uc(12) : Warning, Comment",
       "examples/Demo/inc/DemoCommon.uci(5) : Warning, Comment"},
      {"an #exec line of the import", "examples/Demo/Classes/DemoActor.uc(16) : Error, Bad texture",
       "examples/Demo/classes/preprocessor/DemoActor.uc(9) : Error, Bad texture"},
      {"a line of the class after the include", "examples/Demo/Classes/DemoActor.uc(19) : Error, Bad type",
       "examples/Demo/classes/preprocessor/DemoActor.uc(12) : Error, Bad type"},
  };
  std::string Script;
  for (const FCase& c : Cases) Script += e2e::Native(c.Compiler) + "\r\n";
  Script += "Compile aborted due to errors.\r\n";
  Tree.Write("compiler-output.txt", Script);
  Tree.Write("status.txt", "1");
  e2e::FRun Run =
      e2e::RunProgram(Ucc, {"vellicor.parse", "project=examples/Demo/Demo.upc", "-forcemake"}, Tree.Root());
  EXPECT_EQ(Run.Status, 1) << Run.Output;
  for (const FCase& c : Cases)
    EXPECT_NE(("\n" + Run.Output).find("\n" + e2e::Native(c.Printed) + "\r\n"), std::string::npos)
        << c.name << "\n" << Run.Output;
}

}  // namespace
