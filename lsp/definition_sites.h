// Where the names of a project and of a document are defined. The stores of
// the pass keep names and values only, so the places are looked up here, all
// behind Find: a global, function or global namespace at its entry of the
// project file, a name of the document at its first "`define" (or
// "`namespace") line there. Names defined in an embedded file are not found.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "lsp/document_project.h"
#include "lsp/source_lines.h"
#include "platform/fstring.h"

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
  FDefinitionSites(const FDocumentProject& InProject, const FString& InDocumentPath, const FSourceLines& Document);

  // Where Name of Kind is defined; none when it is not found.
  std::optional<SDefinitionSite> Find(ENameKind Kind, const FString& Name) const;

 private:
  std::optional<SDefinitionSite> InProjectFile(const TCHAR* Section, const FString& Name) const;

  const FDocumentProject& Project;
  FString DocumentPath;
  std::map<std::u16string, INT> Defines, Namespaces;  // the first line of each name
};
