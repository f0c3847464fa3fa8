// A stand-in for the preprocessor's analysis, small and predictable, that
// drives every request of the server end to end until the real analysis is
// connected, and afterwards in the client tests (which choose it with
// VELLICOR_LSP_ANALYZER=stand-in). It reads the document line by line:
//
//   "`bogus"              a Warning "unknown directive `bogus" over the word,
//                         in the document and in every file it embeds;
//   "`define(NAME,value)" a definition (value "null" when there is none):
//                         an outline entry, and a hover "NAME = value" with
//                         its own line as definition over NAME and over every
//                         later "`NAME";
//   "`include(FILE)"      embeds FILE (beside the document unless absolute),
//                         read through the request's files: an outline entry
//                         and a hover "embeds FILE" defined at its line 1; an
//                         Error "cannot read FILE" when it cannot be read;
//   "`ifdef(X)", "`ifndef(X)" ... "`endif"
//                         a block in the outline; an Error for a block left
//                         open and for an "`endif" without one.
//
// The processed text is a first line "// project: <project or none>", then
// the document with the lines that hold one of these directives commented
// out by "//" and every "`NAME" of a definition replaced by its value.
#pragma once

#include "lsp/document_analysis.h"

class FStandInAnalyzer : public FDocumentAnalyzer {
 public:
  FAnalysis Analyze(const FAnalysisRequest& Request) override;
};
