// What the language server knows of the preprocessor: one question, "what
// does the preprocessor make of this document?", asked of an analyzer each
// time the document has changed and typing has paused. The server knows
// nothing of directives; everything it shows the editor comes from the
// answer.
//
// Conventions of every record below:
//   - a path is one the file manager of the request opens: absolute, "/"
//     separators (the document's own path is absolute; paths joined onto it
//     are fine, "a//b" and "a/./b" included); a relative one is taken from
//     the document's folder;
//   - lines are 1-based, as editors number them;
//   - columns are 0-based positions in UTF-16 units of the line as the editor
//     shows it, the end one past the last unit (a span [Start, End)); the
//     columns of the pass, counted in the units of the loaded text, convert
//     with EditorColumn (lsp/editor_text.h). An End beyond the line's end
//     means the rest of the line;
//   - texts are FStrings as the system holds text (code units up to 255 are
//     bytes, as loaded from an 8-bit file); the server shows them as UTF-8
//     (EditorText).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_manager.h"
#include "platform/fstring.h"

// How serious a finding is, as the editor marks it.
enum class EAnalysisSeverity { Error, Warning };

// One finding of the analysis, in the document or in a file it embeds: the
// editor shows it in that file.
struct SAnalysisDiagnostic {
  FString Path;
  INT Line = 1;
  INT StartColumn = 0, EndColumn = 0;
  EAnalysisSeverity Severity = EAnalysisSeverity::Warning;
  FString Text;  // what is wrong, one line
};

// Where the thing under a position is defined.
struct SDefinitionTarget {
  FString Path;
  INT Line = 1;
};

// What a span of the document stands for: the hover text shown over it and,
// when it names something defined elsewhere, where. Spans are in the analysed
// document; spans may nest, and the shortest one that holds a position wins.
struct SPositionFact {
  INT Line = 1;
  INT StartColumn = 0, EndColumn = 0;
  FString HoverMarkdown;  // Markdown; empty for a span that only has a definition
  std::optional<SDefinitionTarget> Definition;
};

// What a symbol of the outline is.
enum class EDocumentSymbolKind {
  Definition,  // a name the document defines ("`define")
  Block,       // a conditional block, from its opening directive to its end
  Include,     // a file the document embeds
};

// One entry of the document's outline. The editor nests the entries that lie
// within a block's lines under it.
struct SDocumentSymbol {
  FString Name;
  EDocumentSymbolKind Kind = EDocumentSymbolKind::Definition;
  INT Line = 1;     // where the symbol begins
  INT EndLine = 1;  // its last line (of a block: the line of its end; else Line)
  INT StartColumn = 0, EndColumn = 0;  // its name, on Line
};

// The whole answer for one document.
struct FAnalysis {
  // Every finding, whatever file it is in. Files the analysis does not name
  // have none.
  TArray<SAnalysisDiagnostic> Diagnostics;
  // The document as the preprocessor writes it.
  FString ProcessedText;
  TArray<SPositionFact> Facts;
  TArray<SDocumentSymbol> Symbols;
};

// The question.
struct FAnalysisRequest {
  // The document (a .uc, .uci or .upc file) and its text as the editor holds
  // it now, as UTF-8 bytes: what Files->ReadFile(Path) gives.
  FString Path;
  std::string Text;
  // The project file (.upc) the document belongs to; empty when none was
  // set or found, and the analyzer chooses its defaults.
  FString Project;
  // The files as the editor sees them: documents open in the editor answer
  // with their unsaved text, every other file comes from the disk. It refuses
  // every write: an analysis never changes a file. Every file the analysis
  // reads must be read through it, so that an edit of an embedded file
  // analyses its embedders again.
  FFileManager* Files = nullptr;
};

// The preprocessor behind the server. Analyze is called on one thread, one
// document at a time, and must not throw for any text (the server survives
// an exception, but the document then gets no answer). It must not write to
// standard output, which carries the protocol; lines logged through GWarn
// reach the editor's log.
class FDocumentAnalyzer {
 public:
  virtual ~FDocumentAnalyzer() = default;
  virtual FAnalysis Analyze(const FAnalysisRequest& Request) = 0;
};

// The analyzer `vellicor lsp` uses: the one of the environment variable
// VELLICOR_LSP_ANALYZER ("stand-in" chooses the stand-in of
// lsp/stand_in_analyzer.h, which the client tests use), else the product's
// own (MakeProductAnalyzer).
std::unique_ptr<FDocumentAnalyzer> MakeServerAnalyzer();
// The preprocessor's own analysis (lsp/product_analyzer.cpp).
std::unique_ptr<FDocumentAnalyzer> MakeProductAnalyzer();
