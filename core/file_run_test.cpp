// Files made ahead of the run by helper threads come out as the files made
// one after the other on the run's thread: the same log, the same outputs,
// the same line map, also where a file depends on the files before it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/parse.h"
#include "fakes/fake_launcher.h"
#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace {

typedef FMemoryFileManager::EOp EOp;

// What a run left: its log (without the time it took) and every file of
// the tree.
struct FRunTrace {
  std::vector<std::string> Log;
  std::map<std::string, std::string> Tree;
  int Status = 0;
};

FRunTrace RunWith(INT Helpers, const std::map<std::string, std::string>& Tree, const std::string& FailingRead) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  FFakeLauncher Launcher;
  FScopedPlatform Platform(&Log, &Files, &Clock, &Launcher);
  for (const auto& [Path, Bytes] : Tree) Files.AddFile(FString::FromUtf8(Path), Bytes);
  if (!FailingRead.empty())
    Files.Fault = [FailingRead](EOp Op, const FString& Path) { return Op == EOp::Read && Path.ToUtf8() == FailingRead; };
  FRunTrace Trace;
  {
    UParse Parse;
    Parse.PassHelpers = Helpers;
    Parse.Main(TEXT("project=P"));
    Trace.Status = Parse.ExitStatus();
  }
  for (const FString& Line : Log.Lines)
    if (Line.Raw().find(u"Execution time") == std::u16string::npos) Trace.Log.push_back(Line.ToUtf8());
  for (const auto& [Path, Entry] : Files.Files) Trace.Tree[FString(Path).ToUtf8()] = Entry.Bytes;
  return Trace;
}

std::string In(const std::string& Name) { return "P/classes/preprocessor/" + Name; }

TEST(FileRun, FilesMadeAheadComeOutAsFilesMadeOneAfterTheOther) {
  // The run takes the files from the last name to the first.
  const std::map<std::string, std::string> Numbered = {
      {In("A.uc"), "`process\r\nclass A extends Actor;\r\nn = `__NUMERATE_CPP__;\r\n"},
      {In("B.uc"), "`process\r\nclass B extends Actor;\r\n"},
      {In("C.uc"), "`process\r\nclass C extends Actor;\r\na = `__NUMERATE_CPP__; b = `__NUMERATE_CPP__;\r\n"},
      {In("D.uc"), "class D extends Actor;\r\n"},
      {In("E.uc"), "`process\r\nclass E extends Actor;\r\n`warn(look here)\r\n"},
  };
  struct FCase {
    const char* name;
    std::map<std::string, std::string> Tree;
    std::string FailingRead;               // an input the disk cannot read
    std::vector<std::string> MustHold;     // "path=text": an output holds the text
  };
  const FCase Cases[] = {
      {"natives numbered in file order", Numbered, "", {"P/classes/A.uc=n = 2;", "P/classes/C.uc=a = 0; b = 1;"}},
      {"an earlier file's output embedded",
       {{In("A.uc"), "`process\r\nclass A extends Actor;\r\n`include(classes/B.uc)\r\n"},
        {In("B.uc"), "`process\r\nclass B extends Actor;\r\n`define(X,new)\r\nb = `X;\r\n"},
        {"P/classes/B.uc", "old output\r\n"},
        {In("C.uc"), "`process\r\nclass C extends Actor;\r\n"}},
       "",
       {"P/classes/A.uc=b = new;"}},
      {"a run stopped by a file",
       {{In("A.uc"), "`process\r\nclass A extends Actor;\r\n"},
        {In("B.uc"), "`process\r\nclass B extends Actor;\r\n`error(stop here)\r\n"},
        {In("C.uc"), "`process\r\nclass C extends Actor;\r\n"}},
       "",
       {}},
      {"a file that cannot be loaded", Numbered, In("C.uc"), {"P/classes/A.uc=n = 0;"}},
  };
  for (const FCase& c : Cases) {
    const FRunTrace OneByOne = RunWith(0, c.Tree, c.FailingRead);
    for (const INT Helpers : {1, 3}) {
      const FRunTrace Ahead = RunWith(Helpers, c.Tree, c.FailingRead);
      EXPECT_EQ(Ahead.Log, OneByOne.Log) << c.name << ", " << Helpers << " helpers";
      EXPECT_EQ(Ahead.Tree, OneByOne.Tree) << c.name << ", " << Helpers << " helpers";
      EXPECT_EQ(Ahead.Status, OneByOne.Status) << c.name << ", " << Helpers << " helpers";
    }
    for (const std::string& Hold : c.MustHold) {
      const std::string Path = Hold.substr(0, Hold.find('='));
      const std::string Text = Hold.substr(Hold.find('=') + 1);
      auto It = OneByOne.Tree.find(Path);
      ASSERT_TRUE(It != OneByOne.Tree.end()) << c.name << ": " << Path;
      EXPECT_NE(It->second.find(Text), std::string::npos) << c.name << ": " << Path << " holds\n" << It->second;
    }
  }
}

}  // namespace
