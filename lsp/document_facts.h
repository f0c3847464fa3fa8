// What the names of a document stand for, as hover and go to definition show
// them: the name in a "`define", "`undef", "`ifdef" or "`ifndef", each
// operand of a condition and of a "`write", the file of an "`include" or
// "`require", a call of a project function, a built-in macro and a namespace.
// Values come from the project's settings (globals, functions, global
// namespaces: exact) and from the file's scope after its pass (its own
// names: as the whole file left them, which the hover says); places come
// from FDefinitionSites.
#pragma once

#include "lsp/definition_sites.h"
#include "lsp/document_analysis.h"
#include "lsp/document_project.h"
#include "lsp/source_lines.h"
#include "platform/file_manager.h"
#include "symbols/file_scope.h"

// What the facts are read from.
struct FFactSources {
  const FDocumentProject* Project = nullptr;
  const FSourceLines* Document = nullptr;
  // The pass of the document after its run: its file's names and counters.
  const FFileScope* Scope = nullptr;
  const FDefinitionSites* Sites = nullptr;
  // The files as the run reaches them, to tell whether an embedded file is there.
  FFileManager* Files = nullptr;
  INT NativeStart = 0;  // the file's first number of "__NUMERATE_CPP__"
  FString Date;         // what "__DATE__" gives
  bool bWindows = false;
};

// Every fact of the document, line by line.
TArray<SPositionFact> FindPositionFacts(const FFactSources& Sources);
