// The outline of a document: the names it defines ("`define", "`namespace"),
// its blocks ("`if", "`ifdef", "`ifndef" and "`remove.start", each to the
// directive that closes it) and the files it embeds ("`include",
// "`require"), read from the text as written, skipped blocks included.
#pragma once

#include "lsp/document_analysis.h"
#include "lsp/source_lines.h"

// The outline, in the order the entries begin; a block still open at the
// end of the text ends on its last line.
TArray<SDocumentSymbol> OutlineOf(const FSourceLines& Lines);
