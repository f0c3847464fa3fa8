// The analyzer of `vellicor lsp`.
#include <cstdlib>
#include <string>

#include "lsp/document_analysis.h"
#include "lsp/stand_in_analyzer.h"
#include "platform/globals.h"

std::unique_ptr<FDocumentAnalyzer> MakeServerAnalyzer() {
  const char* Chosen = std::getenv("VELLICOR_LSP_ANALYZER");
  if (Chosen && std::string(Chosen) == "stand-in") return std::make_unique<FStandInAnalyzer>();
  if (Chosen && *Chosen) {
    GWarn->Logf(TEXT("VELLICOR_LSP_ANALYZER=%s names no analyzer (\"stand-in\" does); the preprocessor's is used"),
                FString::FromBytes(Chosen));
  }
  return MakeProductAnalyzer();
}

// Until the preprocessor answers for documents in memory, the stand-in does.
std::unique_ptr<FDocumentAnalyzer> MakeProductAnalyzer() {
  GWarn->Log(TEXT("The preprocessor's analysis is not connected yet: the stand-in analysis answers"));
  return std::make_unique<FStandInAnalyzer>();
}
