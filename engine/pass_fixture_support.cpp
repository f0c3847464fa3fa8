/*
 * Runs a table case through the real pass, with project files in memory and a fixed clock, and
 * flattens the result into plain strings and numbers that gtest can compare and print. RunPass
 * builds files, clock, settings and pass anew on each call, so cases share no state. ExpectPass
 * compares that outcome with the case, while a test that needs only part of it can call RunPass
 * directly.
 */
#include "engine/pass_fixture.h"

#include <gtest/gtest.h>

#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"

namespace passtest {

FString Text(const std::string& Utf8) { return FString::FromUtf8(Utf8); }
std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

FPassOutcome RunPass(const FPassCase& Case) {
  FMemoryFileManager Files;
  FFixedClock Clock;
  // Must agree with DateText, which spells this time as "05-03-2009 9:05".
  Clock.SetTime(2009, 3, 5, 9, 5);
  for (const auto& File : Case.files) Files.AddFile(Text(std::string(ProjectPath) + File.first), File.second);
  for (const auto& Folder : Case.folders) Files.AddDirectory(Text(std::string(ProjectPath) + Folder));

  FRunSettings Settings;
  Settings.ProjectPath = Text(ProjectPath);
  Settings.InputDir = Text(InputDir);
  Settings.PackageName = Text(PackageName);
  Settings.EngineVersionText = TEXT("227");
  // Each setting is its own bit, so CLEAN | DEBUG is 3 and sets bClean and bDebug only.
  Settings.bClean = (Case.settings & CLEAN) ? 1 : 0;
  Settings.bDebug = (Case.settings & DEBUG) ? 1 : 0;
  Settings.bDeleteLog = (Case.settings & DELETELOG) ? 1 : 0;
  Settings.bNormalizeEOL = (Case.settings & NORMALIZEEOL) ? 1 : 0;
  for (const auto& Global : Case.globals) Settings.GlobalVariables.Append(Text(Global.first), Text(Global.second));
  for (const auto& Space : Case.namespaces) Settings.GlobalNamespaces.Append(Text(Space.first), Text(Space.second));
  for (const FFunctionDef& Def : Case.functions) {
    SFunction& F = Settings.Functions[Settings.NumFunctions++];
    F.Declaration = Text(Def.Declaration);
    F.Key = Text(Def.Key);
    F.Value = Text(Def.Value);
    for (const std::string& Param : Def.Params) F.Params[F.NumParams++] = Text(Param);
  }

  // The pass is given everything it reads: no global is set up for it.
  FSourcePass Pass(Settings, Files, Clock);
  FPassInput Input;
  Input.FileName = Text(FileName);
  Input.ClassName = Text(ClassName);
  Input.Text = Text(Case.input);
  const FPassResult Result = Pass.Run(std::move(Input));

  FPassOutcome Out;
  Out.Output = Utf8(Result.Text);
  // At most one of the two flags is 1; any other end leaves both 0.
  Out.FileError = Result.End == EPassEnd::FileFailed ? 1 : 0;
  Out.StopAll = Result.End == EPassEnd::RunStopped ? 1 : 0;
  for (const FReportEntry& Entry : Result.Report.Entries()) Out.Log.push_back(Utf8(Entry.Printed()));
  Out.LineNumber = Pass.LineNumber;
  Out.RelativeLine = Pass.RelativeLine;
  Out.TotalLines = Pass.TotalLines;
  Out.Locals = Utf8(Pass.LocalVariables.Text());
  Out.Runs = static_cast<int>(Result.Lines.GetRuns().size());
  for (INT Line = 1; Line <= Result.Lines.NumLines(); ++Line) {
    FString Source;
    INT SourceLine = 0;
    Result.Lines.Find(Line, Source, SourceLine);
    Out.Map.push_back(Utf8(Source) + ":" + std::to_string(SourceLine));
  }
  return Out;
}

// Uses EXPECT rather than ASSERT, so one run shows every mismatch of a case. Map and Runs are not
// compared here.
void ExpectPass(const FPassCase& Case) {
  const FPassOutcome Out = RunPass(Case);
  EXPECT_EQ(Out.Output, Case.expected) << Case.name;
  EXPECT_EQ(Out.Log, Case.log) << Case.name;
  EXPECT_EQ(Out.FileError, Case.fileError) << Case.name;
  EXPECT_EQ(Out.StopAll, Case.stopAll) << Case.name;
  // Counters(3, -1, -1) checks LineNumber alone.
  if (Case.counters.LineNumber != -1) {
    EXPECT_EQ(Out.LineNumber, Case.counters.LineNumber) << Case.name;
  }
  if (Case.counters.RelativeLine != -1) {
    EXPECT_EQ(Out.RelativeLine, Case.counters.RelativeLine) << Case.name;
  }
  if (Case.counters.TotalLines != -1) {
    EXPECT_EQ(Out.TotalLines, Case.counters.TotalLines) << Case.name;
  }
  // A separate flag is needed because an empty string is a valid expectation: Locals("") checks
  // that the store's text is empty.
  if (Case.bCheckLocals) {
    EXPECT_EQ(Out.Locals, Case.locals) << Case.name;
  }
}

}  // namespace passtest
