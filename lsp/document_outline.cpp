#include "lsp/document_outline.h"

#include "text/string_ops.h"

namespace {

bool Is(const SWrittenDirective& D, const TCHAR* Name) { return D.Name.Exact(Name); }

// The first piece of a directive's argument (up to its first ","), without
// blanks, with its place in the line; false when it is empty.
bool FirstArgument(std::u16string_view Line, const SWrittenDirective& D, std::u16string_view& Piece, size_t& Start) {
  if (!D.bArgument) return false;
  const std::u16string_view Argument = D.Argument(Line);
  const std::u16string_view Written = Argument.substr(0, Argument.find(u','));
  Piece = TrimBlanks(Written);
  Start = D.ArgumentStart + static_cast<size_t>(Piece.data() - Written.data());
  return !Piece.empty();
}

}  // namespace

TArray<SDocumentSymbol> OutlineOf(const FSourceLines& Lines) {
  TArray<SDocumentSymbol> Symbols;
  // The blocks still open: their entries in Symbols.
  TArray<size_t> Open;
  for (INT Number = 1; Number <= Lines.Count(); ++Number) {
    const SSourceLine& Line = Lines.Line(Number);
    for (const SWrittenDirective& D : Line.Directives) {
      std::u16string_view Piece;
      size_t Start = 0;
      if (Is(D, u"define") || Is(D, u"namespace") || Is(D, u"include") || Is(D, u"require")) {
        if (!FirstArgument(Line.Text, D, Piece, Start)) continue;
        const EDocumentSymbolKind Kind =
            Is(D, u"include") || Is(D, u"require") ? EDocumentSymbolKind::Include : EDocumentSymbolKind::Definition;
        Symbols.push_back({FString(Piece), Kind, Number, Number, Lines.Column(Number, Start),
                           Lines.Column(Number, Start + Piece.size())});
      } else if (Is(D, u"if") || Is(D, u"ifdef") || Is(D, u"ifndef") || Is(D, u"remove.start")) {
        // Named as written, without the backtick: "ifdef(DEBUG)".
        const FString Name(Line.Text.substr(D.Start + 1, D.End - D.Start - 1));
        Open.push_back(Symbols.size());
        Symbols.push_back({Name, EDocumentSymbolKind::Block, Number, Lines.Count(), Lines.Column(Number, D.Start),
                           Lines.Column(Number, D.End)});
      } else if ((Is(D, u"endif") || Is(D, u"remove.end")) && !Open.empty()) {
        // Either closer ends the innermost block, as in the pass.
        Symbols[Open.back()].EndLine = Number;
        Open.pop_back();
      }
    }
  }
  return Symbols;
}
