/*
 * Keeps each document's findings grouped by the file they lie in, and merges them again when a
 * file's list is asked for. Post starts with Withdraw, so its result covers the files named before
 * as well as those named now; a caller can then ask For what each returned key shows and PathOf
 * for its path. Document keys tie the two maps together, which lets different spellings of a path
 * meet in one list.
 */
#include "lsp/diagnostic_board.h"

#include <algorithm>
#include <tuple>

#include "lsp/document_uri.h"

namespace {

// The order in which a file's findings are shown; equal ones are one finding.
bool ShownBefore(const SAnalysisDiagnostic& A, const SAnalysisDiagnostic& B) {
  return std::make_tuple(A.Line, A.StartColumn, A.EndColumn, A.Severity, A.Text.Raw()) <
         std::make_tuple(B.Line, B.StartColumn, B.EndColumn, B.Severity, B.Text.Raw());
}

bool SameFinding(const SAnalysisDiagnostic& A, const SAnalysisDiagnostic& B) {
  return !ShownBefore(A, B) && !ShownBefore(B, A);
}

}  // namespace

std::set<std::u16string> FDiagnosticBoard::Post(const std::u16string& Source,
                                                const TArray<SAnalysisDiagnostic>& Diagnostics) {
  std::set<std::u16string> Touched = Withdraw(Source);
  std::map<std::u16string, TArray<SAnalysisDiagnostic>>& Files = BySource[Source];
  for (const SAnalysisDiagnostic& D : Diagnostics) {
    const std::u16string Key = DocumentKey(D.Path, bWindowsPaths);
    Files[Key].push_back(D);
    // emplace keeps the first spelling seen for a key and nothing removes it, so PathOf still
    // answers after Withdraw, when a file's list has become empty.
    Paths.emplace(Key, NormalizeDocumentPath(D.Path, bWindowsPaths));
    Touched.insert(Key);
  }
  return Touched;
}

std::set<std::u16string> FDiagnosticBoard::Withdraw(const std::u16string& Source) {
  std::set<std::u16string> Touched;
  const auto Found = BySource.find(Source);
  if (Found == BySource.end()) return Touched;
  for (const auto& File : Found->second) Touched.insert(File.first);
  BySource.erase(Found);
  return Touched;
}

TArray<SAnalysisDiagnostic> FDiagnosticBoard::For(const std::u16string& Key) const {
  TArray<SAnalysisDiagnostic> Shown;
  for (const auto& Source : BySource) {
    const auto File = Source.second.find(Key);
    if (File != Source.second.end()) Shown.insert(Shown.end(), File->second.begin(), File->second.end());
  }
  std::sort(Shown.begin(), Shown.end(), ShownBefore);
  // unique drops only neighbours, so the sort must come first and order by the same fields that
  // SameFinding compares.
  Shown.erase(std::unique(Shown.begin(), Shown.end(), SameFinding), Shown.end());
  return Shown;
}

FString FDiagnosticBoard::PathOf(const std::u16string& Key) const {
  const auto Found = Paths.find(Key);
  return Found == Paths.end() ? FString() : Found->second;
}
