/*
 * Puts the analyzer and the real commandlet on one in-memory disk and one fixed clock, so a test
 * can compare what both make of the same tree. AddFiles fills the disk; Analyze and RunAndRead
 * then work on what it holds at that moment. Show and FactAt reduce an analysis to a string or a
 * single fact to check.
 */
#include "lsp/analysis_fixture.h"

#include "core/parse.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace lsptest {

FAnalysisFixture::FAnalysisFixture() { Clock.SetTime(2024, 5, 6, 7, 8); }

void FAnalysisFixture::AddFiles(const std::map<std::string, std::string>& Tree) {
  for (const auto& File : Tree) Files.AddFile(FString::FromUtf8(File.first), File.second);
}

FAnalysis FAnalysisFixture::Analyze(const std::string& Path, const std::string& Project, const std::string* Text) {
  FAnalysisRequest Request;
  Request.Path = FString::FromUtf8(Path);
  // The given text also replaces the file on the disk, so a later Analyze without Text reads it
  // too.
  if (Text) {
    Files.AddFile(Request.Path, *Text);
    Request.Text = *Text;
  } else {
    Files.GetFile(Request.Path, Request.Text);
  }
  Request.Project = FString::FromUtf8(Project);
  Request.Files = &Files;
  return Analyzer.Analyze(Request);
}

std::string FAnalysisFixture::RunAndRead(const std::string& Folder, const std::string& Parms, const std::string& Output) {
  FMemoryLog Log;
  Files.WorkingFolder = FString::FromUtf8(Folder);
  {
    FScopedPlatform Platform(&Log, &Files, &Clock);
    UParse Parse;
    Parse.Main(FString::FromUtf8(Parms));
  }
  Files.WorkingFolder = FString();
  std::string Bytes;
  return Files.GetFile(FString::FromUtf8(Output), Bytes) ? Bytes : "<absent>";
}

std::string Show(const TArray<SAnalysisDiagnostic>& Diagnostics) {
  std::string Out;
  for (const SAnalysisDiagnostic& D : Diagnostics) {
    // An end column of 1048576 or more prints as "end", as in "3:4-end".
    Out += "[" + D.Path.ToUtf8() + ":" + std::to_string(D.Line) + ":" + std::to_string(D.StartColumn) + "-" +
           (D.EndColumn >= (1 << 20) ? std::string("end") : std::to_string(D.EndColumn)) +
           (D.Severity == EAnalysisSeverity::Error ? " E " : " W ") + D.Text.ToUtf8() + "]";
  }
  return Out;
}

const SPositionFact* FactAt(const FAnalysis& Analysis, INT Line, INT Column) {
  const SPositionFact* Best = nullptr;
  for (const SPositionFact& Fact : Analysis.Facts) {
    if (Fact.Line != Line || Column < Fact.StartColumn || Column >= Fact.EndColumn) continue;
    // Strictly shorter wins, so the first of equally long facts stays. With facts at 0-20 and 5-9,
    // column 6 gives 5-9, but column 9 gives 0-20 because ends are exclusive.
    if (!Best || Fact.EndColumn - Fact.StartColumn < Best->EndColumn - Best->StartColumn) Best = &Fact;
  }
  return Best;
}

std::string Utf8(const FString& Text) { return Text.ToBytes(); }

}  // namespace lsptest
