/*
 * Walks the document line by line and records, for each name it recognises, a span with hover text
 * and, where one is known, the place of its definition. Written directives go through Directive to
 * a handler for their kind of argument; function calls, built-in macros and namespaces are
 * searched for in the line's text. Values come from the scope as the finished pass left it, so a
 * hover shows the final value of a name, not the one it had on that line. The handlers end in Add,
 * which converts offsets to editor columns.
 */
#include "lsp/document_facts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "symbols/condition_operand.h"
#include "symbols/macro_table.h"
#include "text/file_names.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

using FView = std::u16string_view;

// Text as Markdown inline code; "(empty)" for no text.
FString Code(const FString& Text) {
  // Without this return, front and back below would be called on an empty string.
  if (Text.IsEmpty()) return FString(TEXT("(empty)"));
  size_t Longest = 0, Run = 0;
  for (TCHAR C : Text.Raw()) {
    Run = C == u'`' ? Run + 1 : 0;
    Longest = std::max(Longest, Run);
  }
  // A code span ends at a run of backticks as long as its opening one, so the fence is one longer
  // than the longest run inside. "`define" has a run of 1 and gets a fence of two, with a blank on
  // either side to keep its own backtick apart from the fence.
  const FString Fence(std::u16string(Longest + 1, u'`'));
  const bool bPad = Text.Raw().front() == u'`' || Text.Raw().back() == u'`';
  return Fence + (bPad ? TEXT(" ") : TEXT("")) + Text + (bPad ? TEXT(" ") : TEXT("")) + Fence;
}

// " (What, where)": what a name is and where it is defined.
FString Aside(const TCHAR* What, const std::optional<SDefinitionSite>& Site) {
  return FString(TEXT(" (")) + What + (Site ? TEXT(", ") + Site->Where : FString()) + TEXT(")");
}

// Whether Text reads as a name: it begins with a letter or "_".
bool LooksLikeName(FView Text) {
  if (Text.empty()) return false;
  // A number such as 1 fails this test, so Condition and WriteOperand record no fact for it.
  const TCHAR C = Text[0];
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_';
}


// A token of a condition, with its place in the condition: what the facts
// look at are the operands and the comparisons between them.
struct FToken {
  // Text is a view into the condition, so tokens must not outlive the line they were cut from.
  enum EKind { Operand, Comparison, Other } Kind = Other;
  FView Text;
  size_t At = 0;
};

// The tokens of Cond as the grammar of conditions reads them; a character no
// token starts with (a lone "=") stands by itself.
TArray<FToken> Tokenize(FView Cond) {
  // The first match wins, so the two-character operators must stand before "<" and ">"; otherwise
  // "A<=B" would give "<" and a stray "=".
  static const FView Comparisons[] = {u"==", u"!=", u"<>", u"<=", u">=", u"<", u">"};
  static const FView Defined = u"defined(";
  TArray<FToken> Tokens;
  size_t I = 0;
  while (I < Cond.size()) {
    if (IsBlank(Cond[I])) {
      ++I;
      continue;
    }
    // "defined(" is taken whole, bracket included, before operands are tried. In "defined(A)" the
    // word itself thus never becomes an operand, and A is followed by ")" and not by a comparison,
    // so Condition describes it as a test for being defined.
    FView Op = Cond.compare(I, Defined.size(), Defined) == 0 ? Defined : FView();
    for (size_t C = 0; C < std::size(Comparisons) && Op.empty(); ++C) {
      if (Cond.compare(I, Comparisons[C].size(), Comparisons[C]) == 0) Op = Comparisons[C];
    }
    if (!Op.empty()) {
      Tokens.push_back({Op == Defined ? FToken::Other : FToken::Comparison, Op, I});
      I += Op.size();
    } else if (IsConditionOperandChar(Cond[I])) {
      const size_t Start = I;
      while (I < Cond.size() && IsConditionOperandChar(Cond[I])) ++I;
      Tokens.push_back({FToken::Operand, Cond.substr(Start, I - Start), Start});
    } else {
      // Brackets, "!" and the logical operators.
      Tokens.push_back({FToken::Other, Cond.substr(I, 1), I});
      ++I;
    }
  }
  return Tokens;
}

// What a name resolves to, as the pass looks it up.
struct FResolved {
  // For Undefined, Resolve puts the name itself in Value, which is how plain text and numbers in a
  // comparison stand for themselves.
  enum EState { Global, Local, Undefined } State = Undefined;
  FString Value;
};

// The value of the built-in macro Name for the document, and what it is;
// false when Name is none. bCondition: as an operand of "`if" reads it (the
// name in any letter case; "__DATE__" stays text).
bool MacroValue(const FFactSources& Sources, FView Name, FString& Value, FString& Meaning, bool bCondition = false);

class FFactFinder {
 public:
  // Only references are kept, so the sources must outlive the finder. The scope is dereferenced
  // here without a check and must not be null.
  explicit FFactFinder(const FFactSources& InSources)
      : Sources(InSources), Lines(*InSources.Document), Settings(InSources.Scope->Settings) {}

  TArray<SPositionFact> Find() {
    for (INT Number = 1; Number <= Lines.Count(); ++Number) {
      const SSourceLine& Line = Lines.Line(Number);
      for (const SWrittenDirective& D : Line.Directives) Directive(Number, Line.Text, D);
      // Calls are looked for on directive lines too, unlike the two searches below.
      Calls(Number, Line.Text);
      // Directive lines keep macro and namespace names as they are.
      if (!IsDirective(FString(Line.Text))) {
        Macros(Number, Line.Text);
        Namespaces(Number, Line.Text);
      }
    }
    // Facts is a member, so without the explicit move it would be copied. The finder is empty
    // afterwards, which suits its single use.
    return std::move(Facts);
  }

 private:
  void Add(INT Line, size_t Start, size_t End, FString Hover, const std::optional<SDefinitionSite>& Site) {
    SPositionFact Fact;
    Fact.Line = Line;
    // Start and End are offsets in the loaded text; the editor counts UTF-16 units of the line it
    // shows, so both ends must be converted.
    Fact.StartColumn = Lines.Column(Line, Start);
    Fact.EndColumn = Lines.Column(Line, End);
    Fact.HoverMarkdown = std::move(Hover);
    if (Site) Fact.Definition = SDefinitionTarget{Site->Path, Site->Line};
    Facts.push_back(std::move(Fact));
  }

  FResolved Resolve(const FString& Name) const {
    FResolved R;
    // Globals are asked first, so a global hides a variable of the file with the same name. SiteOf
    // keeps the same order; if the two differed, a hover could show one definition's value with
    // the other's place.
    if (Settings.GlobalVariables.Find(Name.Raw(), R.Value)) {
      R.State = FResolved::Global;
    } else if (Sources.Scope->LocalVariables.Find(Name.Raw(), R.Value)) {
      R.State = FResolved::Local;
    } else {
      R.Value = Name;
    }
    return R;
  }

  // The value an operand of a comparison gives: the name's value, which
  // (with bMacros) may name a built-in macro in turn.
  FString OperandValue(const FString& Text, bool bMacros) const {
    FString Value = Resolve(Text).Value, Macro, Meaning;
    // The lookup goes one step further than the name: if A holds "__CLASS__", a comparison in
    // "`if" uses the class name. A name that resolves to nothing is tried as a macro itself.
    if (bMacros && MacroValue(Sources, Value.Raw(), Macro, Meaning, true)) return Macro;
    return Value;
  }

  // Where Name is defined: as a global, else in the document.
  std::optional<SDefinitionSite> SiteOf(const FString& Name) const {
    if (Settings.GlobalVariables.Has(Name.Raw())) return Sources.Sites->Find(ENameKind::Global, Name);
    return Sources.Sites->Find(ENameKind::Local, Name);
  }

  // The hover of a name used on line Line.
  FString NameHover(const FString& Name, INT Line) const {
    const FResolved R = Resolve(Name);
    const std::optional<SDefinitionSite> Site = SiteOf(Name);
    switch (R.State) {
      case FResolved::Global:
        return Code(Name) + TEXT(" = ") + Code(R.Value) + Aside(TEXT("global"), Site);
      case FResolved::Local: {
        FString Where = TEXT("defined in this file");
        // The value is the one left at the end, so a definition further down is pointed out: it
        // may not have held yet on the line under the cursor.
        if (Site) Where += FString(TEXT(" at ")) + Site->Where + (Site->Line > Line ? TEXT(", below this line") : TEXT(""));
        return Code(Name) + TEXT(" = ") + Code(R.Value) + TEXT(" (") + Where + TEXT("; the value the whole file leaves)");
      }
      case FResolved::Undefined:
        break;
    }
    // A name can have a "`define" line and still be undefined at the end, for instance after an
    // "`undef"; the site is then named so that the hover does not seem to contradict the text.
    FString Text = Code(Name) + TEXT(" is not defined");
    if (Site) Text += FString(TEXT(" at the end of the file (`define at ")) + Site->Where + TEXT(")");
    return Text;
  }

  void Directive(INT Number, FView Line, const SWrittenDirective& D) {
    if (!D.bArgument) return;
    const FView Argument = D.Argument(Line);
    if (D.Name.Exact(u"define") || D.Name.Exact(u"undef") || D.Name.Exact(u"ifdef") || D.Name.Exact(u"ifndef")) {
      // Only "`define" has a value after its name: "A,1" is cut to "A". For the other three Comma
      // stays npos, and substr then keeps the whole argument.
      const size_t Comma = D.Name.Exact(u"define") ? Argument.find(u',') : FView::npos;
      DefinedName(Number, D.ArgumentStart, Argument.substr(0, Comma));
    } else if (D.Name.Exact(u"namespace")) {
      NamespaceDefinition(Number, D.ArgumentStart, Argument.substr(0, Argument.find(u',')));
    } else if (D.Name.Exact(u"if") || D.Name.Exact(u"else if")) {
      Condition(Number, D.ArgumentStart, Argument, true);
    } else if (D.Name.Exact(u"write")) {
      Write(Number, D.ArgumentStart, Argument);
    } else if (D.Name.Exact(u"include") || D.Name.Exact(u"require")) {
      Embedding(Number, D.ArgumentStart, Argument, D.Name.Exact(u"require"));
    }
  }

  // Piece: the name's text with the blanks around it, at From of the line.
  void DefinedName(INT Number, size_t From, FView Piece) {
    const FView Name = TrimBlanks(Piece);
    if (Name.empty()) return;
    // The trimmed name is a view into Piece, so the distance between their data pointers is the
    // number of blanks skipped. With From 8 and Piece " A" the name starts at 9.
    const size_t Start = From + static_cast<size_t>(Name.data() - Piece.data());
    Add(Number, Start, Start + Name.size(), NameHover(FString(Name), Number), SiteOf(FString(Name)));
  }

  void NamespaceDefinition(INT Number, size_t From, FView Piece) {
    const FView Name = TrimBlanks(Piece);
    if (Name.empty()) return;
    const size_t Start = From + static_cast<size_t>(Name.data() - Piece.data());
    NamespaceFact(Number, Start, FString(Name));
  }

  // The operands of a condition that starts at From of the line; bMacros:
  // built-in macros stand for their values (in "`if", not in "`write").
  void Condition(INT Number, size_t From, FView Cond, bool bMacros) {
    const TArray<FToken> Tokens = Tokenize(Cond);
    for (size_t I = 0; I < Tokens.size(); ++I) {
      const FToken& T = Tokens[I];
      // Operands that do not look like names get no fact of their own but still serve as the other
      // side of a comparison: in "A==1" only A is recorded, and its hover shows both sides.
      if (T.Kind != FToken::Operand || !LooksLikeName(T.Text)) continue;
      FString Value, Meaning;
      const bool bMacro = bMacros && MacroValue(Sources, T.Text, Value, Meaning, true);
      FString Hover = bMacro ? Code(FString(T.Text)) + TEXT(" = ") + Code(Value) + TEXT(" (") + Meaning + TEXT(")")
                             : NameHover(FString(T.Text), Number);
      // Both sides of a comparison get the same sentence: the left operand looks two tokens ahead,
      // the right one two back. Looking ahead comes first, so in "A==B==C" the hover of B
      // describes "B==C". The bounds are tested before the neighbours are read.
      if (I + 2 < Tokens.size() && Tokens[I + 1].Kind == FToken::Comparison && Tokens[I + 2].Kind == FToken::Operand) {
        Hover += Compares(Tokens[I].Text, Tokens[I + 1].Text, Tokens[I + 2].Text, bMacros);
      } else if (I >= 2 && Tokens[I - 1].Kind == FToken::Comparison && Tokens[I - 2].Kind == FToken::Operand) {
        Hover += Compares(Tokens[I - 2].Text, Tokens[I - 1].Text, Tokens[I].Text, bMacros);
      } else {
        Hover += Tests(T.Text);
      }
      const size_t Start = From + T.At;
      // A built-in macro has no line that defines it, so its span carries a hover only.
      Add(Number, Start, Start + T.Text.size(), std::move(Hover), bMacro ? std::nullopt : SiteOf(FString(T.Text)));
    }
  }

  FString MacroHover(FView Name) const {
    FString Value, Meaning;
    // The result is not tested, so Name must be one that MacroValue knows; otherwise the hover
    // would show an empty value and meaning.
    MacroValue(Sources, Name, Value, Meaning);
    return Code(FString(Name)) + TEXT(" = ") + Code(Value) + TEXT(" (") + Meaning + TEXT(")");
  }

  FString Compares(FView Left, FView Op, FView Right, bool bMacros) const {
    const FString L = OperandValue(FString(Left), bMacros), R = OperandValue(FString(Right), bMacros);
    // "!=" reads as "<>".
    const FString Operator = Op == u"!=" ? FString(TEXT("<>")) : FString(Op);
    // The verdict comes from the scope's own IsTrue, so the hover follows the rules of the pass
    // for comparing values. It gets the operator as "<>", while the text shown keeps what was
    // written.
    const bool bHolds = FFileScope::IsTrue(L, R, Operator) != 0;
    return FString(TEXT("\n\nThe condition compares ")) + Code(L) + TEXT(" ") + FString(Op) + TEXT(" ") + Code(R) +
           (bHolds ? TEXT(": true") : TEXT(": false")) + TEXT(".");
  }

  FString Tests(FView Name) const {
    const bool bDefined = Resolve(FString(Name)).State != FResolved::Undefined;
    return FString(TEXT("\n\nThe condition tests whether it is defined: ")) + (bDefined ? TEXT("true.") : TEXT("false."));
  }

  // "`write(name)" or "`write(cond?a:b)", the expression at From of the line.
  void Write(INT Number, size_t From, FView Expression) {
    // The first "?" splits the expression, and the first ":" after it splits the alternatives.
    const size_t Question = Expression.find(u'?');
    if (Question == FView::npos) {
      WriteOperand(Number, From, Expression);
      return;
    }
    // Macros are off here, so a macro name in the condition of a "`write" is looked up like an
    // ordinary name.
    Condition(Number, From, Expression.substr(0, Question), false);
    const FView Alternatives = Expression.substr(Question + 1);
    const size_t Colon = Alternatives.find(u':');
    WriteOperand(Number, From + Question + 1, Alternatives.substr(0, Colon));
    // The 2 stands for the "?" and the ":". With From 7 and "A==1?x:y", Question is 4 and Colon is
    // 1, so x starts at 12 and y at 14. Without a colon there is just the first alternative.
    if (Colon != FView::npos) WriteOperand(Number, From + Question + 2 + Colon, Alternatives.substr(Colon + 1));
  }

  // An operand that "`write" puts into the line as its value (nothing trimmed).
  void WriteOperand(INT Number, size_t From, FView Operand) {
    // The trimmed name serves the test and the span only. The lookups below get the operand with
    // its blanks, since those belong to what "`write" handles.
    const FView Name = TrimBlanks(Operand);
    if (!LooksLikeName(Name)) return;
    const size_t Start = From + static_cast<size_t>(Name.data() - Operand.data());
    // Only the numbering stands for a value here; other macro names stay text.
    const bool bNumbered = FString(Operand).Contains(u"__NUMERATE_CPP__");
    FString Hover = bNumbered ? MacroHover(u"__NUMERATE_CPP__") : NameHover(FString(Operand), Number);
    // An undefined operand is no mistake here, so the hover adds what happens to it after saying
    // that it is not defined.
    if (!bNumbered && Resolve(FString(Operand)).State == FResolved::Undefined)
      Hover += FString(TEXT("\n\n`write puts the text itself into the line."));
    Add(Number, Start, Start + Name.size(), std::move(Hover), bNumbered ? std::nullopt : SiteOf(FString(Operand)));
  }

  // "`include(name[,true])": the file it embeds, as the pass finds it.
  void Embedding(INT Number, size_t From, FView Argument, bool bRequired) {
    const size_t Comma = Argument.find(u',');
    const FView Written = Argument.substr(0, Comma);
    const FView Name = TrimBlanks(Written);
    if (Name.empty()) return;
    // The flag is not trimmed, so with a blank after the comma, as in "(x.uci, true)", it is not
    // equal to "true" and the hover says the file is written as it is.
    const FString Flag = Comma == FView::npos ? FString() : FString(Argument.substr(Comma + 1));
    const bool bWide = Lines.Encoding() == ETextEncoding::Utf16LE || Lines.Encoding() == ETextEncoding::Utf16BE;
    // The name is converted with its blanks, as the argument has them; the trimmed one only places
    // the span and labels the hover. The document's encoding decides whether the name counts as
    // wide text.
    const FString InProject = FileNameFromText(ConvertSlash(FString(Written)), bWide);
    const FString RunPath = AddSlashes(Settings.ProjectPath, InProject);
    const FString Path = Sources.Project->Absolute(RunPath, Sources.bWindows);
    // Existence is asked with the path the run uses, while the hover and the definition show the
    // absolute one.
    const bool bThere = Sources.Files->FileExists(RunPath);
    FString Hover = FString(TEXT("embeds ")) + Code(FString(Name)) + TEXT(": ") + Code(Path);
    if (!bThere) {
      Hover += bRequired ? TEXT(", **not found**: the file fails") : TEXT(", **not found**");
    } else {
      Hover += Flag == TEXT("true") ? TEXT(", processed as source") : TEXT(", written as it is");
    }
    const size_t Start = From + static_cast<size_t>(Name.data() - Written.data());
    std::optional<SDefinitionSite> Site;
    // A jump leads to the first line of the embedded file. A missing file gets no site, so the
    // editor is not sent to a path that does not exist.
    if (bThere) Site = SDefinitionSite{Path, 1, FString()};
    Add(Number, Start, Start + Name.size(), std::move(Hover), Site);
  }

  // Every built-in macro of a line that is no directive line (the pass
  // replaces them anywhere on it, in strings too).
  void Macros(INT Number, FView Line) {
    // Without a match the search moves on by one unit, so that in "___LINE__" the name is still
    // found at offset 1.
    for (size_t At = Line.find(u"__"); At != FView::npos; At = Line.find(u"__", At + 1)) {
      static const FView Names[] = {u"__FILE__", u"__LINE__", u"__RELATIVE_LINE__", u"__TOTAL_LINES__", u"__CLASS__",
                                    u"__DATE__", u"__SELF__", u"__UENGINEVERSION__"};
      for (FView Name : Names) {
        if (Line.compare(At, Name.size(), Name) != 0) continue;
        FString Value, Meaning;
        MacroValue(Sources, Name, Value, Meaning);
        Add(Number, At, At + Name.size(), Code(FString(Name)) + TEXT(" = ") + Code(Value) + TEXT(" (") + Meaning + TEXT(")"),
            std::nullopt);
        // Leaves At on the last unit of the name, and the loop's own step then searches after it.
        // Otherwise the closing "__" would be tried as the start of another name.
        At += Name.size() - 1;
        break;
      }
    }
  }

  // Every call of a project function: its name directly followed by "(".
  void Calls(INT Number, FView Line) {
    for (INT F = 0; F < Settings.UsedFunctions(); ++F) {
      const SFunction& Function = Settings.Functions[F];
      const FView Key = Function.Key.Raw();
      // An empty key would be found at every position with a step of zero, and the loop below
      // would never end.
      if (Key.empty()) continue;
      for (size_t At = Line.find(Key); At != FView::npos; At = Line.find(Key, At + Key.size())) {
        // The size test comes first because the name may end the line, where there is no next unit
        // to read.
        if (At + Key.size() >= Line.size() || Line[At + Key.size()] != u'(') continue;
        const std::optional<SDefinitionSite> Site = Sources.Sites->Find(ENameKind::Function, Function.Declaration);
        Add(Number, At, At + Key.size(),
            Code(Function.Declaration) + TEXT(" = ") + Code(Function.Value) + Aside(TEXT("function"), Site),
            Site);
      }
    }
  }

  // Every namespace name of the line, inside longer words too.
  void Namespaces(INT Number, FView Line) {
    // Both stores are walked in full, and NamespaceFact looks each name up afresh. A name that is
    // in both is therefore described as the global one each time.
    for (const FSymbolStore* Store : {&Settings.GlobalNamespaces, &Sources.Scope->LocalNamespaces}) {
      for (const FSymbolStore::FEntry& Entry : Store->Entries()) {
        const FView Name = Entry.Name.Raw();
        // As with function keys, an empty name would keep the search below at the same offset for
        // ever.
        if (Name.empty()) continue;
        for (size_t At = Line.find(Name); At != FView::npos; At = Line.find(Name, At + Name.size()))
          NamespaceFact(Number, At, Entry.Name);
      }
    }
  }

  void NamespaceFact(INT Number, size_t Start, const FString& Name) {
    FString Value;
    // The global store wins over the file's own. The choice also sets the kind passed to Find, so
    // a name in neither store is still looked up as a namespace of the file, and its "`namespace"
    // line can be offered as the definition.
    const bool bGlobal = Settings.GlobalNamespaces.Find(Name.Raw(), Value);
    const bool bLocal = !bGlobal && Sources.Scope->LocalNamespaces.Find(Name.Raw(), Value);
    const std::optional<SDefinitionSite> Site =
        Sources.Sites->Find(bGlobal ? ENameKind::GlobalNamespace : ENameKind::LocalNamespace, Name);
    FString Hover;
    if (bGlobal) {
      Hover = Code(Name) + TEXT(" is replaced by ") + Code(Value) + Aside(TEXT("global namespace"), Site);
    } else if (bLocal) {
      Hover = Code(Name) + TEXT(" is replaced by ") + Code(Value) + TEXT(" (namespace of this file") +
              (Site ? FString(TEXT(" at ")) + Site->Where : FString()) + TEXT(")");
    } else {
      Hover = Code(Name) + TEXT(" is no namespace at the end of the file");
    }
    // The span takes the length of Name, so callers must pass the text exactly as it stands in the
    // line at Start.
    Add(Number, Start, Start + Name.Len(), std::move(Hover), Site);
  }

  const FFactSources& Sources;
  const FSourceLines& Lines;
  const FRunSettings& Settings;
  TArray<SPositionFact> Facts;
};

bool MacroValue(const FFactSources& Sources, FView Name, FString& Value, FString& Meaning, bool bCondition) {
  const FFileScope& Scope = *Sources.Scope;
  // Handled ahead of the table because its number comes from the sources and not from the scope.
  // This name is matched exactly, even for a condition.
  if (Name == u"__NUMERATE_CPP__") {
    Value = FString::Printf(TEXT("%i"), Sources.NativeStart);
    Meaning = FString(TEXT("built-in: the next native number; this file's first is ")) + Value;
    return true;
  }
  struct FRow {
    EMacro Macro;
    const TCHAR* Meaning;
  };
  static const FRow Rows[] = {
      {EMacro::File, TEXT("built-in: the file's name")},
      {EMacro::Line, TEXT("built-in: the number of the output line it stands on")},
      {EMacro::RelativeLine, TEXT("built-in: the number of its line in the file, without the lines of processed embedded files")},
      {EMacro::TotalLines, TEXT("built-in: the number of lines of the file")},
      {EMacro::Class, TEXT("built-in: the class the file declares")},
      {EMacro::Date, TEXT("built-in: the date and time of the run")},
      {EMacro::Self, TEXT("built-in: the package, when the project is named as ../<package>/")},
      {EMacro::EngineVersion, TEXT("built-in: the engine version")},
  };
  for (const FRow& Row : Rows) {
    const FMacroRow& Macro = MacroRow(Row.Macro);
    // A condition accepts only rows that have a ConditionMessage and compares them as FString,
    // which ignores letter case; elsewhere the views must match exactly. "__line__" is thus no
    // macro in ordinary text.
    if (bCondition ? !Macro.ConditionMessage || FString(Name) != Macro.Name : Name != Macro.Name) continue;
    switch (Row.Macro) {
      case EMacro::File: Value = Scope.FileName; break;
      case EMacro::Class: Value = Scope.ClassName; break;
      case EMacro::TotalLines: Value = FString::Printf(TEXT("%i"), Scope.TotalLines); break;
      case EMacro::Date: Value = Sources.Date; break;
      case EMacro::Self: Value = Scope.Settings.PackageName; break;
      case EMacro::EngineVersion: Value = Scope.Settings.EngineVersionText; break;
      case EMacro::Line:
      // These two differ from line to line and no line number is passed in, so a placeholder is
      // shown. A comparison in a condition that uses one of them is evaluated with this text as
      // well.
      case EMacro::RelativeLine: Value = FString(TEXT("(its line)")); break;
    }
    Meaning = Row.Meaning;
    return true;
  }
  // Value and Meaning are left untouched when no row matches.
  return false;
}

}  // namespace

// The finder lives for this one call; the facts are moved out of it before it is destroyed.
TArray<SPositionFact> FindPositionFacts(const FFactSources& Sources) { return FFactFinder(Sources).Find(); }
