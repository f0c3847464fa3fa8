// Where the names of a project and of a document are defined, all behind
// Find: a global, function or global namespace at its entry of the project
// file; a name of the file as the pass recorded it (the "`define" or
// "`namespace" line of the document or of a file it embeds, where the
// definition that holds at the end of the pass stands), else at the first
// such line of the document.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "lsp/document_project.h"
#include "lsp/source_lines.h"
#include "platform/fstring.h"
#include "symbols/definition_place.h"
#include "symbols/file_scope.h"

// What kind of name is looked up.
enum class ENameKind {
  Global,           // a global variable ("[globals]")
  Function,         // a function, by its declaration as written ("[functions]": "max(a,b)")
  GlobalNamespace,  // "[namespace]"
  Local,            // a variable of the file ("`define")
  LocalNamespace,   // a namespace of the file ("`namespace")
};

// One place of a definition.
struct SDefinitionSite {
  FString Path;   // absolute
  INT Line = 1;
  FString Where;  // as a hover names it: "Demo.upc line 13 [globals]", "line 7"
};

class FDefinitionSites {
 public:
  // Project: its project file's lines; Document and its Path: the file whose
  // definitions are looked up.
  // Scope: the pass over the document after its run, or null.
  FDefinitionSites(const FDocumentProject& InProject, const FString& InDocumentPath, const FSourceLines& Document,
                   const FFileScope* InScope = nullptr, bool bInWindows = false);

  // Where Name of Kind is defined; none when it is not found.
  std::optional<SDefinitionSite> Find(ENameKind Kind, const FString& Name) const;

 private:
  std::optional<SDefinitionSite> InProjectFile(const TCHAR* Section, const FString& Name) const;
  // The place the pass recorded for a name of the file; none for another.
  std::optional<SDefinitionSite> InSource(ESymbolKind Kind, const FString& Name) const;

  const FDocumentProject& Project;
  FString DocumentPath;
  const FFileScope* Scope;
  bool bWindows;
  std::map<std::u16string, INT> Defines, Namespaces;  // the first line of each name
};
