/*
 * Converts a run's findings into the records the editor gets. Place settles the path first, since
 * LinesOf needs the absolute one to fetch the lines, then asks DirectiveSpan which part of the
 * line to mark and turns its code units into editor columns. Texts of other files stay in Loaded
 * between calls, so one object should serve all findings of a run.
 */
#include "lsp/diagnostic_places.h"

#include <string_view>

#include "engine/directive_names.h"
#include "lsp/document_uri.h"
#include "platform/file_text.h"

FDiagnosticPlaces::FDiagnosticPlaces(const FDocumentProject& InProject, const FString& InDocumentPath,
                                     const FString& InDocumentShown, const FSourceLines& InDocument,
                                     FFileManager& InFiles, bool bInWindows)
    : Project(InProject),
      DocumentPath(InDocumentPath),
      DocumentShown(InDocumentShown),
      Document(InDocument),
      Files(InFiles),
      bWindows(bInWindows) {}

const FSourceLines* FDiagnosticPlaces::LinesOf(const FString& Path) {
  // The document is answered from the lines passed in, without a load; keys are compared so that
  // another spelling of its path still matches.
  if (DocumentKey(Path, bWindows) == DocumentKey(DocumentPath, bWindows)) return &Document;
  // A failed load leaves this slot null, so the next finding in that file tries again. The map
  // owns the lines, and a returned pointer stays valid while other files are added.
  std::unique_ptr<FSourceLines>& Lines = Loaded[DocumentKey(Path, bWindows)];
  if (!Lines) {
    FString Text;
    FTextForm Form;
    if (!appLoadFileToString(Files, Text, Path, &Form)) return nullptr;
    Lines = std::make_unique<FSourceLines>(std::move(Text), Form.Encoding);
  }
  return Lines.get();
}

SAnalysisDiagnostic FDiagnosticPlaces::Place(const SDiagnostic& D) {
  SAnalysisDiagnostic Placed;
  Placed.Path = D.Path.Exact(DocumentShown) ? DocumentPath : Project.Absolute(D.Path, bWindows);
  Placed.Line = D.Line < 1 ? 1 : D.Line;
  Placed.Severity = D.Severity == EDiagnosticSeverity::Error ? EAnalysisSeverity::Error : EAnalysisSeverity::Warning;
  Placed.Text = D.Text;
  Placed.StartColumn = 0;
  // Beyond the line's end: the rest of the line.
  Placed.EndColumn = 1 << 20;
  if (const FSourceLines* Lines = LinesOf(Placed.Path)) {
    const SSourceLine& Line = Lines->Line(Placed.Line);
    size_t Start = 0, End = 0;
    if (DirectiveSpan(Line, D.Text, Start, End)) {
      Placed.StartColumn = Lines->Column(Placed.Line, Start);
      Placed.EndColumn = Lines->Column(Placed.Line, End);
    } else {
      Placed.EndColumn = Lines->Length(Placed.Line);
    }
  }
  return Placed;
}

bool DirectiveSpan(const SSourceLine& Line, const FString& Text, size_t& Start, size_t& End) {
  if (Line.Directives.empty()) return false;
  const SWrittenDirective* Chosen = &Line.Directives.front();
  // The names the text quotes, in order: the first one the line holds wins.
  const std::u16string_view Said = Text.Raw();
  bool bFound = false;
  for (size_t At = Said.find(u'`'); At != std::u16string_view::npos && !bFound; At = Said.find(u'`', At + 1)) {
    size_t NameEnd = At + 1;
    while (NameEnd < Said.size() && IsDirectiveNameChar(Said[NameEnd])) ++NameEnd;
    // For "`ifdef(A) is not closed" the name runs from after the backtick up to the bracket, which
    // gives "ifdef".
    const std::u16string_view Quoted = Said.substr(At + 1, NameEnd - At - 1);
    if (Quoted.empty()) continue;
    for (const SWrittenDirective& D : Line.Directives) {
      const std::u16string_view Name = D.Name.Raw();
      // "else if" is quoted as "`else if": its first word is its name here.
      if (Name == Quoted || Name.substr(0, Name.find(u' ')) == Quoted) {
        Chosen = &D;
        bFound = true;
        break;
      }
    }
  }
  Start = Chosen->Start;
  End = Chosen->End;
  return true;
}
