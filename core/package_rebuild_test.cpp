// The package around a launch of the compiler: set aside when the outputs
// overtook it, removed when a new one came out, back in place otherwise, and
// back in place when the rebuild is abandoned.
#include "core/package_rebuild.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"
#include "symbols/report.h"

namespace {

typedef FMemoryFileManager::EOp EOp;

// The tests hand Folder and "MyMod" to the constructor and then look for files under Package and
// Aside, so these three spellings must agree with the paths that FPackageRebuild builds for
// itself.
const char* const Folder = "Game/System";
const char* const Package = "Game/System/MyMod.u";
const char* const Aside = "Game/System/MyMod.u.vellicor-old";
const char* const Output = "Game/MyMod/Classes/A.uc";
// The log lines are compared whole, so the blank at the start is part of the expected text.
const char* const MovedLine = " Package MyMod.u moved aside so that ucc make rebuilds it.";
const char* const KeptLine = " Compile failed: the previous MyMod.u is kept.";

FString F(const char* Text) { return FString::FromUtf8(Text); }

// The file's contents, or "-" when there is none.
std::string Contents(const FMemoryFileManager& Files, const char* Path) {
  // "-" stands for a missing file here and in the tables below, so no case may stock a file whose
  // contents are "-".
  std::string Bytes;
  return Files.GetFile(F(Path), Bytes) ? Bytes : "-";
}

// Entries keep the order in which they were logged, so a comparison with this list checks the
// number and the order of the lines as well as their text.
std::vector<std::string> Lines(const FReport& Report) {
  std::vector<std::string> Out;
  for (const FReportEntry& Entry : Report.Entries()) Out.push_back(Entry.Printed().ToUtf8());
  return Out;
}

// When the one output of the run was last written.
// SameMoment: in the same tick of the file system's clock.
enum class EOutput { Missing, BeforePackage, AfterPackage, SameMoment };

// Stocks the System folder: the package and a moved-aside file with the
// contents given ("-" for none), and the output.
void StockSystem(FMemoryFileManager& Files, const char* OldPackage, const char* Leftover, EOutput Out) {
  Files.AddDirectory(F(Folder));
  // The order of the AddFile calls decides which file is newer: an output added here is older than
  // the package, one added after the package is newer.
  if (Out == EOutput::BeforePackage) Files.AddFile(F(Output), "class A;");
  if (std::string(Leftover) != "-") Files.AddFile(F(Aside), Leftover);
  if (std::string(OldPackage) != "-") Files.AddFile(F(Package), OldPackage);
  if (Out == EOutput::AfterPackage || Out == EOutput::SameMoment) Files.AddFile(F(Output), "class A;");
  // Adding the output last made it the newer file, so its Version is overwritten with the
  // package's. This needs a package in stock, since at() throws for a path that has no entry.
  if (Out == EOutput::SameMoment)
    Files.Files[FMemoryFileManager::Normalize(F(Output)).Raw()].Version =
        Files.Files.at(FMemoryFileManager::Normalize(F(Package)).Raw()).Version;
}

TEST(PackageRebuild, PrepareSetsAsideAPackageTheOutputsOvertook) {
  struct FCase {
    const char* name;
    const char* OldPackage;  // "-" for none
    const char* Leftover;    // a moved-aside file of an earlier run; "-" for none
    EOutput Out;
    // Enough by itself to have the package moved: the first case passes true with an output older
    // than the package and still expects the move.
    bool bWrote;  // the run wrote an output
    bool bRenameFails;
    const char* WantPackage;  // while the compiler runs
    const char* WantAside;
    // Not the same as "a file lies aside": the leftover beside a current package stays on disk,
    // yet nothing is held, so Finish has nothing to settle there.
    bool bWantHolding;
    std::vector<std::string> WantLines;
  };
  // With "old" as the package and "older" aside, the move replaces the leftover, so "old" is what
  // remains aside. With "older" aside and no package, nothing is moved and no line is logged, but
  // the leftover is held all the same.
  const std::vector<FCase> Cases = {
      {"the run wrote an output", "old", "-", EOutput::BeforePackage, true, false, "-", "old", true, {MovedLine}},
      {"an output written after the package, by an earlier run", "old", "-", EOutput::AfterPackage, false, false,
       "-", "old", true, {MovedLine}},
      {"nothing written since the package was built", "old", "-", EOutput::BeforePackage, false, false, "old", "-",
       false, {}},
      {"an output of the package's own moment is not newer", "old", "-", EOutput::SameMoment, false, false, "old",
       "-", false, {}},
      {"a missing output counts for nothing", "old", "-", EOutput::Missing, false, false, "old", "-", false, {}},
      {"no package: the compiler builds one anyway", "-", "-", EOutput::AfterPackage, true, false, "-", "-", false,
       {}},
      {"a leftover of an earlier run is replaced by the package", "old", "older", EOutput::AfterPackage, true, false,
       "-", "old", true, {MovedLine}},
      {"a leftover beside no package is the package to put back", "-", "older", EOutput::AfterPackage, true, false,
       "-", "older", true, {}},
      {"a leftover stays when the package is current", "old", "older", EOutput::BeforePackage, false, false, "old",
       "older", false, {}},
      {"a package that cannot be moved is said so", "old", "-", EOutput::AfterPackage, true, true, "old", "-", false,
       {" Package MyMod.u could not be moved aside: ucc make will not rebuild it."}},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    StockSystem(Files, c.OldPackage, c.Leftover, c.Out);
    // Set only after the files are stocked, and it refuses renames alone, so Prepare can still
    // look at the files and fails just at the move.
    if (c.bRenameFails) Files.Fault = [](EOp Op, const FString&) { return Op == EOp::Rename; };
    // Declared before Rebuild and therefore destroyed after it, because the destructor of Rebuild
    // may still log.
    FReport Report;
    FPackageRebuild Rebuild(Files, F(Folder), F("MyMod"), Report);
    Rebuild.Prepare(c.bWrote, {F(Output)});
    EXPECT_EQ(Contents(Files, Package), c.WantPackage) << c.name;
    EXPECT_EQ(Contents(Files, Aside), c.WantAside) << c.name;
    EXPECT_EQ(Rebuild.HoldsOldPackage(), c.bWantHolding) << c.name;
    EXPECT_EQ(Lines(Report), c.WantLines) << c.name;
    // The checks are done by now. Renames work again, so the closing Finish can put a held package
    // back.
    Files.Fault = nullptr;
    Rebuild.Finish(false);
  }
}

// How the package came to be aside.
enum class EAside { Moved, LeftByInterruptedRun };
// What the compiler left where the package goes.
enum class ECompiled { Nothing, NewPackage, TheOldPackage };

TEST(PackageRebuild, FinishKeepsTheNewPackageOrPutsTheOldOneBack) {
  struct FCase {
    const char* name;
    EAside How;
    ECompiled Compiled;
    bool bSucceeded;  // status 0
    bool bPutBackFails;
    const char* WantPackage;
    const char* WantAside;
    std::vector<std::string> WantLines;  // after Prepare's
  };
  // A new package counts only together with status 0: "new" left by a failed compile is
  // overwritten by "old". Status 0 alone is not enough either, as the cases with no package and
  // with an unchanged stamp show.
  const std::vector<FCase> Cases = {
      {"a new package", EAside::Moved, ECompiled::NewPackage, true, false, "new", "-", {}},
      {"a failed compile that left nothing", EAside::Moved, ECompiled::Nothing, false, false, "old", "-", {KeptLine}},
      {"a failed compile that left a package", EAside::Moved, ECompiled::NewPackage, false, false, "old", "-",
       {KeptLine}},
      {"status 0 without a package (one it was not told to build)", EAside::Moved, ECompiled::Nothing, true, false,
       "old", "-", {KeptLine}},
      {"status 0 with the stamp of the old package", EAside::Moved, ECompiled::TheOldPackage, true, false, "old", "-",
       {KeptLine}},
      {"a package that cannot be put back stays aside", EAside::Moved, ECompiled::Nothing, false, true, "-", "old",
       {" Compile failed, and the previous MyMod.u could not be put back: it is kept as MyMod.u.vellicor-old."}},
      {"a leftover taken up, then a new package", EAside::LeftByInterruptedRun, ECompiled::NewPackage, true, false,
       "new", "-", {}},
      {"a leftover taken up, then a failed compile", EAside::LeftByInterruptedRun, ECompiled::Nothing, false, false,
       "old", "-", {KeptLine}},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    // Both ways lead to the same state after Prepare, "old" aside and no package in place, so the
    // expectations on Finish can be shared.
    if (c.How == EAside::Moved)
      StockSystem(Files, "old", "-", EOutput::AfterPackage);
    else
      StockSystem(Files, "-", "old", EOutput::AfterPackage);
    FReport Report;
    FPackageRebuild Rebuild(Files, F(Folder), F("MyMod"), Report);
    Rebuild.Prepare(true, {F(Output)});
    // ASSERT_TRUE leaves the whole test function when it fails, so the cases after this one are
    // not run then.
    ASSERT_TRUE(Rebuild.HoldsOldPackage()) << c.name;
    // Prepare logs one line when it moves the package and none when it takes up a leftover, so the
    // count is taken here to tell its lines from those of Finish.
    const size_t PrepareLines = Report.Entries().size();
    if (c.Compiled == ECompiled::NewPackage) {
      ASSERT_TRUE(Files.WriteFile(F(Package), "new")) << c.name;
    }
    // Copying the entry gives the file in place the stamp of the one held aside, so Finish has to
    // compare stamps; the mere presence of a package would mislead it.
    if (c.Compiled == ECompiled::TheOldPackage) {
      // The very file held aside, stamp and all.
      Files.Files[FMemoryFileManager::Normalize(F(Package)).Raw()] =
          Files.Files.at(FMemoryFileManager::Normalize(F(Aside)).Raw());
    }
    // Set after Prepare, whose own rename had to succeed; the rename that fails is the one that
    // puts the package back.
    if (c.bPutBackFails) Files.Fault = [](EOp Op, const FString&) { return Op == EOp::Rename; };
    Rebuild.Finish(c.bSucceeded);
    // Holds even when putting back failed and the file still lies aside: Finish ends the hold
    // whatever its result.
    EXPECT_FALSE(Rebuild.HoldsOldPackage()) << c.name;
    EXPECT_EQ(Contents(Files, Package), c.WantPackage) << c.name;
    EXPECT_EQ(Contents(Files, Aside), c.WantAside) << c.name;
    const std::vector<std::string> All = Lines(Report);
    // Only the lines after Prepare's are compared: for a moved package PrepareLines is 1, so the
    // first line is skipped.
    EXPECT_EQ(std::vector<std::string>(All.begin() + static_cast<long>(PrepareLines), All.end()), c.WantLines)
        << c.name;
  }
}

TEST(PackageRebuild, ARebuildThatEndsWithoutFinishPutsTheOldPackageBack) {
  struct FCase {
    const char* name;
    bool bThrowDuringCompile;  // else the object simply goes
    bool bFinishFirst;         // a successful Finish before it goes
    const char* WantPackage;
    const char* WantAside;
    std::vector<std::string> WantLines;
  };
  // A successful Finish logs nothing, so the last case expects MovedLine alone; a KeptLine there
  // would mean that the destructor had acted again.
  const std::vector<FCase> Cases = {
      {"abandoned", false, false, "old", "-", {MovedLine, KeptLine}},
      {"a failure unwinds through it", true, false, "old", "-", {MovedLine, KeptLine}},
      {"after Finish it does nothing more", false, true, "new", "-", {MovedLine}},
  };
  for (const FCase& c : Cases) {
    FMemoryFileManager Files;
    StockSystem(Files, "old", "-", EOutput::AfterPackage);
    // Report and Files live outside the try block, so they can still be read once Rebuild is gone.
    FReport Report;
    try {
      // The try block is the whole life of Rebuild: its destructor has run before the checks
      // below, whether the block ends normally or by the throw.
      FPackageRebuild Rebuild(Files, F(Folder), F("MyMod"), Report);
      Rebuild.Prepare(true, {F(Output)});
      // The compiler wrote part of a package when it was stopped.
      ASSERT_TRUE(Files.WriteFile(F(Package), "new")) << c.name;
      if (c.bThrowDuringCompile) throw std::runtime_error("compile");
      if (c.bFinishFirst) Rebuild.Finish(true);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Contents(Files, Package), c.WantPackage) << c.name;
    EXPECT_EQ(Contents(Files, Aside), c.WantAside) << c.name;
    EXPECT_EQ(Lines(Report), c.WantLines) << c.name;
  }
}

// Prepare and Finish are each done once: a second Prepare after the first
// moved the package aside must not take the package the compiler built for
// the old one, and a second Finish must not touch the new package.
TEST(PackageRebuild, EachStepHappensOnce) {
  FMemoryFileManager Files;
  StockSystem(Files, "old", "-", EOutput::AfterPackage);
  FReport Report;
  FPackageRebuild Rebuild(Files, F(Folder), F("MyMod"), Report);
  Rebuild.Prepare(true, {F(Output)});
  ASSERT_TRUE(Files.WriteFile(F(Package), "new"));
  // "new" is in place now. A second move would put it over "old" in the aside file, and the old
  // package would be lost.
  Rebuild.Prepare(true, {F(Output)});
  Rebuild.Finish(true);
  // The opposite result is passed on purpose: if this call still acted, it would take the compile
  // for a failed one and log KeptLine.
  Rebuild.Finish(false);
  EXPECT_EQ(Contents(Files, Package), "new");
  EXPECT_EQ(Contents(Files, Aside), "-");
  EXPECT_EQ(Lines(Report), std::vector<std::string>{MovedLine});
}

TEST(PackageRebuild, TheWorkingFolderOfTheProcessHoldsThePackageWhenNoneIsGiven) {
  FMemoryFileManager Files;
  Files.AddFile(F("MyMod.u"), "old");
  FReport Report;
  FPackageRebuild Rebuild(Files, FString(), F("MyMod"), Report);
  // An empty folder adds no slash: "/MyMod.u" would name a file in the root folder.
  EXPECT_TRUE(Rebuild.PackageFile().Exact(u"MyMod.u"));
  EXPECT_TRUE(Rebuild.AsideFile().Exact(u"MyMod.u.vellicor-old"));
  // No output paths are given, so the flag alone causes the move.
  Rebuild.Prepare(true, {});
  EXPECT_EQ(Contents(Files, "MyMod.u.vellicor-old"), "old");
  // The fake records each rename as "from -> to"; comparing the whole list shows that there was
  // exactly one.
  EXPECT_EQ(Files.Renames, TArray<FString>{F("MyMod.u -> MyMod.u.vellicor-old")});
}

TEST(PackageRebuild, ThePackageIsNamedAfterTheProjectFolder) {
  struct FCase {
    const char* name;
    const char* Folder;
    const char* Want;
  };
  // The slashes at the end go first, then the last name is taken: "Games/MyMod/\" becomes
  // "Games/MyMod" and gives "MyMod". "MyMod/.." is not resolved; its last name is "..", so the
  // result is empty.
  const FCase Cases[] = {
      {"a plain name", "MyMod", "MyMod"},
      {"a folder form", "../MyMod/", "MyMod"},
      {"a Windows path", "C:\\Games\\Unreal\\MyMod\\", "MyMod"},
      {"slashes of both kinds at the end", "Games/MyMod/\\", "MyMod"},
      {"the current folder cannot be named", "./", ""},
      {"nor its parent", "MyMod/..", ""},
      {"nor the root", "/", ""},
      {"a name with a dot", "My.Mod", "My.Mod"},
  };
  for (const FCase& c : Cases)
    EXPECT_EQ(PackageNameOfFolder(F(c.Folder)).ToUtf8(), c.Want) << c.name;
}

}  // namespace
