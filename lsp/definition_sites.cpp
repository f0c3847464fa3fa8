/*
 * Answers where a name used in a document is defined, as a path, a line and a short label. The
 * constructor scans the document once for its define and namespace directives. Find then chooses
 * by the kind of name between the sections of the project file, the places recorded in the scope
 * and those scanned lines. A name found in none of them gives nullopt.
 */
#include "lsp/definition_sites.h"

#include "lsp/document_uri.h"
#include "text/string_ops.h"

namespace {

// The name a definition directive defines: its argument up to the first
// ",", without the blanks around it (as the pass reads it).
std::u16string_view DefinedName(std::u16string_view Line, const SWrittenDirective& D) {
  // Without a comma, find gives npos and substr keeps the whole argument; "Size, 4" gives "Size".
  const std::u16string_view Argument = D.Argument(Line);
  return TrimBlanks(Argument.substr(0, Argument.find(u',')));
}

}  // namespace

FDefinitionSites::FDefinitionSites(const FDocumentProject& InProject, const FString& InDocumentPath,
                                   const FSourceLines& Document, const FFileScope* InScope, bool bInWindows)
    : Project(InProject), DocumentPath(InDocumentPath), Scope(InScope), bWindows(bInWindows) {
  for (INT Number = 1; Number <= Document.Count(); ++Number) {
    const SSourceLine& Line = Document.Line(Number);
    for (const SWrittenDirective& D : Line.Directives) {
      if (!D.bArgument) continue;
      if (D.Name.Exact(u"define")) Defines.emplace(std::u16string(DefinedName(Line.Text, D)), Number);
      if (D.Name.Exact(u"namespace")) Namespaces.emplace(std::u16string(DefinedName(Line.Text, D)), Number);
    }
  }
}

std::optional<SDefinitionSite> FDefinitionSites::InProjectFile(const TCHAR* Section, const FString& Name) const {
  if (Project.ProjectFile.IsEmpty()) return std::nullopt;
  const FString FileName = Project.ProjectFile.Mid(DocumentFolder(Project.ProjectFile).Len());
  for (const FConfigCacheIni::FSection& S : Project.ProjectLines.Sections) {
    // Section names ignore letter case, as the reader reads them.
    if (S.Name != Section) continue;
    for (const FConfigCacheIni::FLine& Line : S.Lines) {
      // A line with an entry index takes its key from the section's entries; a negative index
      // means the line's own word is the name. Unlike the section name, the key must match in
      // letter case.
      const FString& Key = Line.Entry >= 0 ? S.Entries[static_cast<size_t>(Line.Entry)].first : Line.Word;
      if (!Key.Exact(Name)) continue;
      return SDefinitionSite{Project.ProjectFile, Line.Number,
                             FString::Printf(TEXT("%s line %i [%s]"), FileName, Line.Number, Section)};
    }
  }
  return std::nullopt;
}

std::optional<SDefinitionSite> FDefinitionSites::InSource(ESymbolKind Kind, const FString& Name) const {
  if (!Scope) return std::nullopt;
  const std::optional<SDefinitionPlace> Place = Scope->DefinitionPlace(Kind, Name.Raw());
  // A symbol defined anywhere but in a source file has no place to give here.
  if (!Place || Place->In != EDefinedIn::SourceFile) return std::nullopt;
  const FString Path = Project.Absolute(Project.Settings.ProjectPath + Place->File, bWindows);
  // Both paths are compared as document keys, because the rebuilt path may be spelled differently.
  // On a match the site carries DocumentPath as the caller gave it, and the label needs no file
  // name.
  if (DocumentKey(Path, bWindows) == DocumentKey(DocumentPath, bWindows))
    return SDefinitionSite{DocumentPath, Place->Line, FString::Printf(TEXT("line %i"), Place->Line)};
  const FString FileName = Path.Mid(DocumentFolder(Path).Len());
  return SDefinitionSite{Path, Place->Line, FString::Printf(TEXT("%s line %i"), FileName, Place->Line)};
}

std::optional<SDefinitionSite> FDefinitionSites::Find(ENameKind Kind, const FString& Name) const {
  // The recorded place comes first because it may lie in another file; the scanned lines below
  // serve when there is no scope or it has no source place.
  if (Kind == ENameKind::Local || Kind == ENameKind::LocalNamespace) {
    const std::optional<SDefinitionSite> Recorded =
        InSource(Kind == ENameKind::Local ? ESymbolKind::Variable : ESymbolKind::Namespace, Name);
    if (Recorded) return Recorded;
  }
  switch (Kind) {
    case ENameKind::Global:
      return InProjectFile(TEXT("globals"), Name);
    case ENameKind::Function: {
      const std::optional<SDefinitionSite> Entry = InProjectFile(TEXT("functions"), Name);
      if (Entry) return Entry;
      // A function of the file: by its name, the declaration up to its "(".
      const INT Open = Name.InStr(TEXT("("));
      // "Max(a,b)" has its "(" at 3 and is looked up as "Max". The project file was searched with
      // the full name before this cut.
      return InSource(ESymbolKind::Function, Open > 0 ? Name.Left(Open) : Name);
    }
    case ENameKind::GlobalNamespace:
      return InProjectFile(TEXT("namespace"), Name);
    case ENameKind::Local:
    case ENameKind::LocalNamespace: {
      const auto& Lines = Kind == ENameKind::Local ? Defines : Namespaces;
      const auto Found = Lines.find(Name.Raw());
      if (Found == Lines.end()) return std::nullopt;
      return SDefinitionSite{DocumentPath, Found->second, FString::Printf(TEXT("line %i"), Found->second)};
    }
  }
  return std::nullopt;
}
