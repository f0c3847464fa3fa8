// A run with "-make" around the compiler: the package that the outputs have
// overtaken is out of the way while the compiler runs, and the game keeps a
// package whatever the compiler does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/run_fixture.h"

using namespace coretest;

namespace {

const char* const Marked = "`process\r\nclass A;\r\n";
const char* const MovedAside = " Package P.u moved aside so that ucc make rebuilds it.";
const char* const KeptOld = " Compile failed: the previous P.u is kept.";

struct FMakeCase {
  const char* name;
  bool bOutputUpToDate;     // the output holds the run's text already, written after the package
  int CompilerStatus;       // what the compiler ends with
  bool bCompilerWrites;     // the compiler writes a new P.u
  bool bAsideWhileRunning;  // P.u is absent while the compiler runs
  const char* PackageAfter;
  std::vector<std::string> Lines;  // lines of the run that must be there
};

bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

}  // namespace

TEST(MakeRebuild, ThePackageIsRebuiltOrKept) {
  const FMakeCase Cases[] = {
      {"a written output sets the package aside; the new one stays", false, 0, true, true, "new", {MovedAside}},
      {"a failed compile puts the old package back", false, 1, false, true, "old", {MovedAside, KeptOld}},
      {"a compile that writes nothing puts it back", false, 0, false, true, "old", {MovedAside, KeptOld}},
      {"outputs older than the package leave it alone", true, 0, false, false, "old", {}},
  };
  for (const FMakeCase& c : Cases) {
    FRunEnv E;
    E.AddFiles({{"P/classes/preprocessor/A.uc", Marked}});
    if (c.bOutputUpToDate) E.AddFiles({{"P/classes/A.uc", std::string(PassMark) + Marked}});
    E.AddFiles({{"P.u", "old"}});
    bool bAbsent = false;
    E.Launcher.OnLaunch = [&]() {
      bAbsent = E.File("P.u") == "<absent>";
      if (c.bCompilerWrites) E.Files.WriteFile(TEXT("P.u"), "new");
      return c.CompilerStatus;
    };
    E.Parse.Main(TEXT("project=P -make"));
    EXPECT_EQ(bAbsent, c.bAsideWhileRunning) << c.name;
    EXPECT_EQ(E.File("P.u"), c.PackageAfter) << c.name;
    EXPECT_EQ(E.File("P.u.vellicor-old"), "<absent>") << c.name;
    const std::vector<std::string> Lines = E.Lines();
    for (const std::string& Line : c.Lines) EXPECT_TRUE(Has(Lines, Line)) << c.name << ": " << Line;
    if (c.Lines.empty()) {
      EXPECT_FALSE(Has(Lines, MovedAside)) << c.name;
    }
    EXPECT_EQ(E.Parse.ExitStatus(), c.CompilerStatus == 0 ? 0 : 1) << c.name;
  }
}

TEST(MakeRebuild, APackageMissingFromEditPackagesIsReportedAndCounted) {
  FRunEnv E;
  E.AddFiles({{"P/classes/preprocessor/A.uc", Marked},
              {"Unreal.ini", "[Engine.Engine]\r\nx=1\r\n[Editor.EditorEngine]\r\nEditPackages=Core\r\nEditPackages=Engine\r\n"}});
  E.Parse.Main(TEXT("project=P -make"));
  const std::vector<std::string> Lines = E.Lines();
  EXPECT_TRUE(Has(Lines, "Unreal.ini(3) : Warning, P is not in EditPackages: ucc make will not compile it"));
  EXPECT_TRUE(Has(Lines, "0 error(s), 1 warning(s)."));

  FRunEnv Listed;
  Listed.AddFiles({{"P/classes/preprocessor/A.uc", Marked},
                   {"Unreal.ini", "[editor.editorengine]\r\neditpackages=p\r\n"}});
  Listed.Parse.Main(TEXT("project=P -make"));
  for (const std::string& Line : Listed.Lines()) EXPECT_EQ(Line.find("EditPackages"), std::string::npos) << Line;
}
