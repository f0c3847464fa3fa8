// The preprocessor's analysis in memory for the tests: a project tree on the
// in-memory disk, the analyzer over it, and a real run of the commandlet on
// the same tree to compare with.
#pragma once

#include <map>
#include <string>

#include "fakes/file_manager_memory.h"
#include "fakes/fixed_clock.h"
#include "lsp/product_analyzer.h"

namespace lsptest {

struct FAnalysisFixture {
  FAnalysisFixture();

  // Adds files (absolute path -> bytes).
  void AddFiles(const std::map<std::string, std::string>& Tree);
  // The analysis of the file at Path as the disk holds it (Text: as the
  // editor holds it instead), in the project Project ("" for none).
  FAnalysis Analyze(const std::string& Path, const std::string& Project, const std::string* Text = nullptr);
  // Runs `vellicor <Parms>` from the folder Folder on the tree and gives the
  // file Output it wrote ("<absent>" when it wrote none).
  std::string RunAndRead(const std::string& Folder, const std::string& Parms, const std::string& Output);

  FMemoryFileManager Files;
  FFixedClock Clock;
  FProductAnalyzer Analyzer{&Clock, false};
};

// "[path:line:start-end W|E text]" for each diagnostic, in order.
std::string Show(const TArray<SAnalysisDiagnostic>& Diagnostics);
// The shortest fact that holds the position (1-based line, 0-based column),
// as the server chooses it; null when none does.
const SPositionFact* FactAt(const FAnalysis& Analysis, INT Line, INT Column);
// UTF-8 of a text.
std::string Utf8(const FString& Text);

}  // namespace lsptest
