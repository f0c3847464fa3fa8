// The diagnostics of a run as the editor shows them: each in its file (the
// document, a file it embeds, the project file), over the directive it is
// about on its line, else over the whole line. The run shows its paths from
// its working folder; the editor gets them absolute.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "lsp/document_analysis.h"
#include "lsp/document_project.h"
#include "lsp/source_lines.h"
#include "symbols/report.h"

class FDiagnosticPlaces {
 public:
  // DocumentPath: the analysed file; DocumentShown: the path the pass shows
  // for it (which names the input folder even when the document lies
  // elsewhere); Document: its lines. Files: as the run reaches them, for the
  // texts of the other files.
  FDiagnosticPlaces(const FDocumentProject& InProject, const FString& InDocumentPath, const FString& InDocumentShown,
                    const FSourceLines& Document, FFileManager& InFiles, bool bInWindows);

  SAnalysisDiagnostic Place(const SDiagnostic& D);

 private:
  // The lines of the file at Path (absolute), loaded once; null when it
  // cannot be read.
  const FSourceLines* LinesOf(const FString& Path);

  const FDocumentProject& Project;
  FString DocumentPath, DocumentShown;
  const FSourceLines& Document;
  FFileManager& Files;
  bool bWindows;
  std::map<std::u16string, std::unique_ptr<FSourceLines>> Loaded;
};

// The span of the directive on Line that Text is about: the first one whose
// name Text quotes after a backtick ("unknown directive `ifdeff", "`ifdef(A)
// is not closed"), else the first on the line; false when the line holds
// none. Start and End are code units of the line.
bool DirectiveSpan(const SSourceLine& Line, const FString& Text, size_t& Start, size_t& End);
