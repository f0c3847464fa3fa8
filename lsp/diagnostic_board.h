// Which diagnostics each file shows. A file's findings can come from the
// analysis of several open documents (its own, and those of the documents
// that embed it); the file shows all of them, each once. When an analysis no
// longer finds anything in a file, the file's list shrinks, down to the empty
// list that clears it in the editor.
#pragma once

#include <map>
#include <set>
#include <string>

#include "lsp/document_analysis.h"

class FDiagnosticBoard {
 public:
  explicit FDiagnosticBoard(bool bInWindowsPaths) : bWindowsPaths(bInWindowsPaths) {}

  // Takes the findings of the latest analysis of the document Source (its
  // key) in place of its earlier ones. Returns the keys of the files whose
  // list may have changed: every file this or the earlier analysis named.
  std::set<std::u16string> Post(const std::u16string& Source, const TArray<SAnalysisDiagnostic>& Diagnostics);
  // Drops every finding of Source (the document was closed); the keys of the
  // files that named one.
  std::set<std::u16string> Withdraw(const std::u16string& Source);

  // What the file of Key shows now: every source's findings, each once,
  // ordered by line, column and text.
  TArray<SAnalysisDiagnostic> For(const std::u16string& Key) const;
  // The path of the file of Key as a finding named it; empty when none did.
  FString PathOf(const std::u16string& Key) const;

 private:
  bool bWindowsPaths;
  // Per source document, per file: its findings there.
  std::map<std::u16string, std::map<std::u16string, TArray<SAnalysisDiagnostic>>> BySource;
  std::map<std::u16string, FString> Paths;
};
