// Definitions: "`define", "`undef(", "`undefine(" and "`namespace(".
//
// "`define(" takes a variable or a function. A variable's argument runs to
// the first ")" and is split at the first ","; a function's declaration
// "NAME(p1,...)" is followed by "," and its body, up to the ")" that closes
// the directive, so a body may hold parentheses. The forms of Unreal Engine
// 3 write the name after blanks, "`define NAME text" and "`define NAME(a,b)
// text", and take the rest of the line (with the lines a "\" at its end
// takes up, engine/definition_lines.cpp). Names, values and bodies are
// stored without the blanks and tabs around them; each definition keeps the
// file and line it stands at.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "symbols/function_declaration.h"
#include "text/brackets.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

using namespace std::string_view_literals;

namespace {

constexpr size_t NoPos = std::u16string_view::npos;
constexpr size_t DefineLength = 7;  // "`define"

// The first "`define" of Line that is followed by "(" or by blanks and a
// name: the directive of a definition (hidden backticks are no "`").
size_t DefinitionAt(std::u16string_view Line) {
  for (size_t At = Line.find(u'`'); At != NoPos; At = Line.find(u'`', At + 1))
    if (IsDefinitionAt(Line, At)) return At;
  return NoPos;
}

// Whether the argument of "`define(" that begins at From declares a
// function: a name directly or after blanks followed by "(".
bool DeclaresFunction(std::u16string_view Line, size_t From) {
  size_t I = SkipBlanks(Line, From);
  const size_t Name = I;
  while (I < Line.size() && IsNameChar(Line[I])) ++I;
  return I > Name && SkipBlanks(Line, I) < Line.size() && Line[SkipBlanks(Line, I)] == u'(';
}

// Text split at its first "," outside parentheses and strings; After is
// empty when there is none.
void SplitAtTopComma(std::u16string_view Text, std::u16string_view& Before, std::u16string_view& After) {
  size_t Depth = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const TCHAR C = Text[I];
    if (C == u'"') {
      const size_t End = SkipStringLiteral(Text, I);
      if (End == NoPos) break;
      I = End - 1;
    } else if (C == u'(') {
      ++Depth;
    } else if (C == u')') {
      if (Depth > 0) --Depth;
    } else if (C == u',' && Depth == 0) {
      Before = Text.substr(0, I);
      After = Text.substr(I + 1);
      return;
    }
  }
  Before = Text;
  After = {};
}

FString Trimmed(std::u16string_view Text) { return Revealed(FString(TrimBlanks(Text))); }

}  // namespace

void FSourcePass::DropLineInCleanMode() {
  guard(FSourcePass::DropLineInCleanMode);
  // Directives later on the line that run only while not skipping do not
  // run, and nothing of the line is written; the next line starts with the
  // block state as it was.
  if (Settings.bClean) S.bDropLine = 1;
  unguard;
}

SDefinitionPlace FSourcePass::PlaceOfLine() const { return SDefinitionPlace::InSource(OriginPath(), S.Origin.Line); }

FString FSourcePass::ShownPlace(const SDefinitionPlace& Place) const {
  return DescribePlace(Place, Settings.ProjectPath, appPathSeparator());
}

void FSourcePass::DefineVariable(const FString& Name, const FString& Value, bool bValue) {
  guard(FSourcePass::DefineVariable);
  if (Settings.bDebug) {
    Report.Logf(TEXT("...directive `define found. Local variable %s defined."), Name);
    if (bValue) Report.Logf(TEXT("......defined value equals %s."), Value);
  }
  // The first definition of a name stays; a second one changes nothing,
  // and neither does a local of a global's name, since the global is read
  // first.
  const bool bKnown = !Name.IsEmpty() && (Settings.GlobalVariables.Has(Name.Raw()) || LocalVariables.Has(Name.Raw()));
  if (bKnown) {
    WarnAtLine(FString::Printf(TEXT("`define(%s) has no effect: %s is already defined"), Name, Name));
    if (Settings.bDebug) {
      if (const std::optional<SDefinitionPlace> First = DefinitionPlace(ESymbolKind::Variable, Name.Raw()))
        Report.Logf(TEXT("......already defined at %s"), ShownPlace(*First));
    }
  }
  if (AddLocalVar(Name, Value, LocalVariables, PlaceOfLine()) && !bKnown && Settings.bDebug)
    Report.Logf(TEXT("......defined at %s"), ShownPlace(PlaceOfLine()));
  unguard;
}

void FSourcePass::DefineFunction(const FString& Key, const FString& Body) {
  guard(FSourcePass::DefineFunction);
  SFunction F;
  const SFunctionDeclaration Read = ParseFunctionDeclaration(Key, Body, F);
  if (Read.Result != EFunctionDeclaration::Accepted) {
    // Its calls would otherwise stay in the output without a word.
    WarnAtLine(Read.Message);
    return;
  }
  F.Place = PlaceOfLine();
  if (Settings.bDebug) {
    Report.Logf(TEXT("...directive `define found. Local function %s defined."), F.Declaration);
    Report.Logf(TEXT("......value: %s"), F.Value);
  }
  const FString Name = F.Key;
  const SDefinitionPlace Place = F.Place;
  switch (AddLocalFunction(std::move(F))) {
    case ELocalFunction::Added:
      // Its calls start work from now on.
      S.WorkChars.AddFunction(Name.Raw());
      if (Settings.bDebug) Report.Logf(TEXT("......defined at %s"), ShownPlace(Place));
      break;
    case ELocalFunction::AlreadyDefined:
      WarnAtLine(FString::Printf(TEXT("`define(%s) has no effect: %s is already defined"), Name, Name));
      if (Settings.bDebug) {
        if (const std::optional<SDefinitionPlace> First = DefinitionPlace(ESymbolKind::Function, Name.Raw()))
          Report.Logf(TEXT("......already defined at %s"), ShownPlace(*First));
      }
      break;
    case ELocalFunction::TableFull:
      WarnAtLine(FString::Printf(TEXT("`define(%s) has no effect: a file defines at most %i functions"), Name,
                                 MaxLocalFunctions));
      break;
  }
  unguard;
}

void FSourcePass::HandleDefine() {
  guard(FSourcePass::HandleDefine);
  // "`define (X)" defines nothing: the "(" must follow the name (the names
  // check has said so).
  const std::u16string_view Taken(S.Line.Raw());
  const size_t Found = DefinitionAt(Taken);
  if (Found == NoPos) return;
  if (Taken[Found + DefineLength] == u'(' && !DeclaresFunction(Taken, Found + DefineLength + 1)) {
    FString Name, Value(TEXT("null"));
    const FString Argument = DirectiveArgument(S.Line, TEXT("`define("));
    SplitTrimmedArgument(Argument, Name, Value);
    DefineVariable(Name, Value, Argument.Contains(u","));
    DropLineInCleanMode();
    return;
  }
  // The rest of the line is read without its line breaks.
  const FString Line = LineWithoutBreak(S.Line);
  const std::u16string_view View(Line.Raw());
  const size_t At = DefinitionAt(View);
  if (At == NoPos) return;
  const size_t After = At + DefineLength;
  if (View[After] == u'(') {
    // The body runs to the ")" that closes the directive; without one,
    // nothing is defined, as for a variable.
    const size_t Close = MatchingParen(View, After, true);
    if (Close != NoPos) {
      std::u16string_view Key, Body;
      SplitAtTopComma(View.substr(After + 1, Close - After - 1), Key, Body);
      DefineFunction(Trimmed(Key), Trimmed(Body));
    }
  } else {
    const size_t NameAt = SkipBlanks(View, After);
    size_t NameEnd = NameAt;
    while (NameEnd < View.size() && IsNameChar(View[NameEnd])) ++NameEnd;
    if (NameEnd < View.size() && View[NameEnd] == u'(') {
      // "`define NAME(a,b) text": the declaration up to its ")", the rest of
      // the line is the body. Without the ")" the rest is no declaration.
      const size_t Close = MatchingParen(View, NameEnd, false);
      const size_t KeyEnd = Close == NoPos ? View.size() : Close + 1;
      DefineFunction(Trimmed(View.substr(NameAt, KeyEnd - NameAt)), Trimmed(View.substr(KeyEnd)));
    } else {
      const FString Value = Trimmed(View.substr(NameEnd));
      DefineVariable(FString(View.substr(NameAt, NameEnd - NameAt)), Value.IsEmpty() ? FString(TEXT("null")) : Value,
                     !Value.IsEmpty());
    }
  }
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::Undefine(const TCHAR* Trigger) {
  guard(FSourcePass::Undefine);
  // Trimmed as the definition was.
  const FString Name = FStrTrimBlanks(DirectiveArgument(S.Line, Trigger));
  const bool bFunction = !LocalFunctions.empty() && RemoveLocalFunction(Name.Raw());
  const bool bVariable = DelLocalVar(Name) != 0;
  if (Settings.bDebug) {
    const FString Directive(std::u16string_view(Trigger).substr(0, std::char_traits<TCHAR>::length(Trigger) - 1));
    if (bFunction) Report.Logf(TEXT("...directive %s found. Local function %s undefined."), Directive, Name);
    if (bVariable || !bFunction) Report.Logf(TEXT("...directive %s found. Local variable %s undefined."), Directive, Name);
  }
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleUndef() {
  guard(FSourcePass::HandleUndef);
  // One row serves both spellings; a word such as "`undefx(" is neither.
  const std::u16string_view Line(S.Line.Raw());
  bool bUndef = false, bUndefine = false;
  for (size_t P = Line.find(u'`'); P != NoPos; P = Line.find(u'`', P + 1)) {
    bUndef = bUndef || Line.compare(P, 7, u"`undef("sv) == 0;
    bUndefine = bUndefine || Line.compare(P, 10, u"`undefine("sv) == 0;
  }
  if (bUndef) Undefine(TEXT("`undef("));
  if (bUndefine) Undefine(TEXT("`undefine("));
  unguard;
}

void FSourcePass::HandleNamespace() {
  guard(FSourcePass::HandleNamespace);
  const FString Argument = DirectiveArgument(S.Line, TEXT("`namespace("));
  FString Name, Value(TEXT("null"));
  SplitTrimmedArgument(Argument, Name, Value);
  if (Argument.Contains(u",")) {
    if (Settings.bDebug) Report.Logf(TEXT("...directive `namespace found. Namespace \"%s\" defined as %s."), Name, Value);
    if (AddNamespace(Name, Value, LocalNamespaces, PlaceOfLine()) && Settings.bDebug)
      Report.Logf(TEXT("......defined at %s"), ShownPlace(PlaceOfLine()));
  } else if (Settings.bDebug) {
    Report.Log(TEXT("...NOTICE: directive `namespace ignored (namespace not defined)."));
  }
  DropLineInCleanMode();
  unguard;
}
