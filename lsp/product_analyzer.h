// The preprocessor's own analysis of a document: the pass of `vellicor` run
// in memory on the editor's text, with the project settled as a run settles
// it (lsp/document_project.h).
//
//   - a class (.uc) or an embedded file (.uci) gets the diagnostics of its
//     pass, each in its file; its processed text is what the run writes for
//     it (a class without the "`process" marker is copied as it is, and
//     shows no diagnostics of the pass; a class whose pass fails, which the
//     run leaves unsaved, shows the text as far as the pass got); its hover
//     facts and outline;
//   - a project file (.upc) gets its own diagnostics, and its text back as
//     the processed text;
//   - every document shows the diagnostics of its project file in that file,
//     and a project that the run could not use is said at the document's
//     first line.
#pragma once

#include <memory>

#include "engine/source_pass.h"
#include "lsp/document_analysis.h"
#include "lsp/document_project.h"
#include "lsp/native_numbering.h"
#include "platform/clock.h"

class FProductAnalyzer : public FDocumentAnalyzer {
 public:
  // Clock: what "__DATE__" reads (null: GClock at each analysis). bWindows:
  // the path rules of the system (lsp/document_uri.h).
  explicit FProductAnalyzer(FClock* InClock = nullptr, bool bInWindows = DefaultWindowsPaths());

  FAnalysis Analyze(const FAnalysisRequest& Request) override;
  // A project file serves the documents its input folder (or its project
  // folder) holds, read as lsp/document_project.h reads it.
  bool ProjectServes(const FString& Project, const FString& Path, FFileManager& Files) override;

 private:
  // The path rules of the system this runs on.
  static bool DefaultWindowsPaths();
  // Analyze, which only adds that a failure leaves no unwind trace.
  FAnalysis AnalyzeDocument(const FAnalysisRequest& Request);
  // The pass of a class or an embedded file.
  void AnalyzeSource(const FAnalysisRequest& Request, const FDocumentProject& Project, FAnalysis& Out);

  FClock* Clock;
  bool bWindows;
  // The embedded files the passes read, kept while the working folder stays
  // (the cache names files as the run does, from that folder).
  FEmbedCache EmbedCache;
  FString EmbedFolder;
  // The numbers of "__NUMERATE_CPP__" the classes before a class use.
  FNativeNumbering Numbering;
};
