#include "engine/pass_fixture.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace passtest {

FString Text(const std::string& Utf8) { return FString::FromUtf8(Utf8); }
std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

FPassOutcome RunPass(const FPassCase& Case) {
  FMemoryLog Log;
  FMemoryFileManager Files;
  FFixedClock Clock;
  Clock.SetTime(2009, 3, 5, 9, 5);
  for (const auto& File : Case.files) Files.AddFile(Text(std::string(ProjectPath) + File.first), File.second);
  for (const auto& Folder : Case.folders) Files.AddDirectory(Text(std::string(ProjectPath) + Folder));
  FScopedPlatform Platform(&Log, &Files, &Clock);

  UParse Parse;
  Parse.ProjectPath = Text(ProjectPath);
  Parse.InputDir = Text(InputDir);
  Parse.FileName = Text(FileName);
  Parse.ClassName = Text(ClassName);
  Parse.PackageName = Text(PackageName);
  Parse.bClean = (Case.settings & CLEAN) ? 1 : 0;
  Parse.bDebug = (Case.settings & DEBUG) ? 1 : 0;
  Parse.bDeleteLog = (Case.settings & DELETELOG) ? 1 : 0;
  Parse.bNormalizeEOL = (Case.settings & NORMALIZEEOL) ? 1 : 0;
  for (const auto& Global : Case.globals) Parse.GlobalVariables.Append(Text(Global.first), Text(Global.second));
  for (const auto& Space : Case.namespaces) Parse.GlobalNamespaces.Append(Text(Space.first), Text(Space.second));
  for (const FFunctionDef& Def : Case.functions) {
    SFunction& F = Parse.Functions[Parse.NumFunctions++];
    F.Declaration = Text(Def.Declaration);
    F.Key = Text(Def.Key);
    F.Value = Text(Def.Value);
    for (const std::string& Param : Def.Params) F.Params[F.NumParams++] = Text(Param);
  }

  FPassOutcome Out;
  INT FileError = 0, StopAll = 0;
  Out.Output = Utf8(Parse.ParseSource(Text(Case.input), FileError, StopAll));
  Out.FileError = FileError;
  Out.StopAll = StopAll;
  for (const FString& Line : Log.Lines) Out.Log.push_back(Utf8(Line));
  Out.LineNumber = Parse.LineNumber;
  Out.RelativeLine = Parse.RelativeLine;
  Out.TotalLines = Parse.TotalLines;
  Out.Locals = Utf8(Parse.LocalVariables.Text());
  Out.Runs = static_cast<int>(Parse.OutputLines.GetRuns().size());
  for (INT Line = 1; Line <= Parse.OutputLines.NumLines(); ++Line) {
    FString Source;
    INT SourceLine = 0;
    Parse.OutputLines.Find(Line, Source, SourceLine);
    Out.Map.push_back(Utf8(Source) + ":" + std::to_string(SourceLine));
  }
  return Out;
}

void ExpectPass(const FPassCase& Case) {
  const FPassOutcome Out = RunPass(Case);
  EXPECT_EQ(Out.Output, Case.expected) << Case.name;
  EXPECT_EQ(Out.Log, Case.log) << Case.name;
  EXPECT_EQ(Out.FileError, Case.fileError) << Case.name;
  EXPECT_EQ(Out.StopAll, Case.stopAll) << Case.name;
  if (Case.counters.LineNumber != -1) {
    EXPECT_EQ(Out.LineNumber, Case.counters.LineNumber) << Case.name;
  }
  if (Case.counters.RelativeLine != -1) {
    EXPECT_EQ(Out.RelativeLine, Case.counters.RelativeLine) << Case.name;
  }
  if (Case.counters.TotalLines != -1) {
    EXPECT_EQ(Out.TotalLines, Case.counters.TotalLines) << Case.name;
  }
  if (Case.bCheckLocals) {
    EXPECT_EQ(Out.Locals, Case.locals) << Case.name;
  }
}

}  // namespace passtest
