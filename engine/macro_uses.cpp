// Macro uses, the backtick forms of Unreal Engine 3: "`NAME" and "`{NAME}"
// insert the value of the variable NAME, as "`write(NAME)" does (the braces
// let a use stand inside a word: "hippo`{X}potamus"); "`NAME(args)" calls
// the function NAME; a built-in macro written with a backtick ("`__LINE__")
// is that macro. Like "`write" they are value insertions: they work in code,
// strings and comments, and the line holding them is a code line, read on
// as if their values had been written there. Directive names come first (a
// variable named "if" is no use), and a name that is no variable, function
// or built-in macro stays as written: an unknown directive in code, text
// in a string or a comment.
//
// A value may hold uses of its own, which are inserted in turn; a name is
// not inserted inside its own insertion (it stays as its name, without the
// backtick), and insertions nest at most MaxCallNesting deep and make a line
// grow by at most MaxCallExpansion characters, or the file ends with an error
// at the use written in the line that led there.
//
// A function is looked up before a variable of the same name when "(" follows
// it; "`NAME" and "`{NAME}" of a function that is no variable call it with no
// argument list, as "NAME()". In code, where the function row of the line
// meets calls anyway, "`NAME(args)" only loses its backtick and is then the
// call NAME(args) (unless a name character or "." stands before it, which
// would make it no call); elsewhere the call is expanded in place.
#include "engine/source_pass.h"
#include "engine/directive_names.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "symbols/macro_table.h"
#include "text/brackets.h"
#include "text/plain_backticks.h"

namespace {

constexpr size_t NoPos = std::u16string_view::npos;
constexpr std::u16string_view Backticks = u"`\uFFFF";  // a backtick, or one of plain text hidden
static_assert(PlainBacktick == 0xFFFF, "the hidden backtick");

// The built-in macro named Name exactly; null when it is none.
const FMacroRow* BuiltInMacro(std::u16string_view Name) {
  for (EMacro M : GLineMacroOrder)
    if (Name == MacroRow(M).Name) return &MacroRow(M);
  return nullptr;
}

// A character before a call that makes it no call: a name character, or "."
// (which makes it a member of something else).
bool GluesCall(TCHAR Before) { return IsNameChar(Before) || Before == u'.'; }

// The insertion of the uses of one line and of what they insert.
class FUseExpander {
 public:
  FUseExpander(FSourcePass& InPass, bool bInCallsPending, size_t LineSize)
      : Pass(InPass), bCallsPending(bInCallsPending), Limit(LineSize + MaxCallExpansion) {}

  // Appends Text with its uses inserted to Out. A position is code by
  // Regions (the line's) or, for an inserted value (Regions null), when
  // bCode says so; Before is the character before Text.
  void Expand(std::u16string_view Text, const TArray<SCodeRegion>* Regions, bool bCode, TCHAR Before, INT Depth,
              std::u16string& Out);

  bool bChanged = false;
  bool bStopped = false;

 private:
  // Appends the insertion of the use at At of Text, with Out holding what
  // comes before it; returns where the text goes on.
  size_t Insert(std::u16string_view Text, size_t At, const SMacroUse& Use, bool bCode, TCHAR Before, INT Depth,
                std::u16string& Out);
  // Appends the expansion of a call written with a backtick, its text
  // Call (name, parentheses, arguments); false when it is not expanded.
  bool ExpandCall(const std::u16string& Call, bool bCode, TCHAR Before, INT Depth, const std::u16string_view Name,
                  std::u16string& Out);
  // Appends Value with its own uses inserted, Name being inserted.
  void InsertValue(std::u16string_view Name, std::u16string_view Value, bool bCode, TCHAR Before, INT Depth,
                   std::u16string& Out);
  // Ends the pass with the error Text about the use written in the line.
  void Stop(const TCHAR* Text);
  bool IsActive(std::u16string_view Name) const {
    for (const std::u16string& A : Active)
      if (A == Name) return true;
    return false;
  }

  FSourcePass& Pass;
  const bool bCallsPending;
  const size_t Limit;
  TArray<std::u16string> Active;
  SMacroUse Top;  // the use of the line being inserted
};

void FUseExpander::Expand(std::u16string_view Text, const TArray<SCodeRegion>* Regions, bool bCode, TCHAR Before,
                          INT Depth, std::u16string& Out) {
  size_t From = 0;
  size_t P = Text.find_first_of(Backticks);
  while (P != NoPos && !bStopped) {
    SMacroUse Use;
    // In a condition of "`if(" a backtick only marks a name.
    if (!ReadMacroUse(Text, P, Use) || (Regions && InCondition(Text, P))) {
      P = Text.find_first_of(Backticks, P + 1);
      continue;
    }
    Out.append(Text.substr(From, P - From));
    if (Depth == 0) Top = Use;
    const TCHAR Previous = P > 0 ? Text[P - 1] : Before;
    From = Insert(Text, P, Use, Regions ? IsCodeAt(*Regions, P) : bCode, Previous, Depth, Out);
    if (From == P) {
      // No use after all: the backtick stays as it is.
      Out += Text[P];
      From = P + 1;
    } else {
      bChanged = true;
    }
    if (Out.size() > Limit) Stop(TEXT("macro use expansion too long"));
    P = Text.find_first_of(Backticks, From);
  }
  if (!bStopped) Out.append(Text.substr(From));
}

size_t FUseExpander::Insert(std::u16string_view Text, size_t At, const SMacroUse& Use, bool bCode, TCHAR Before, INT Depth,
                            std::u16string& Out) {
  if (IsActive(Use.Name)) {
    // Inside its own insertion a name is text.
    Out.append(Use.Name);
    return Use.End;
  }
  if (Depth >= MaxCallNesting) {
    Stop(TEXT("macro uses nested too deep"));
    return Use.End;
  }
  const FRunSettings& Settings = Pass.Settings;
  if (const FMacroRow* Row = BuiltInMacro(Use.Name)) {
    const FString Value = Row->Value(Pass);
    if (Settings.bDebug) Pass.Report.Logf(Row->Message, Value);
    Out.append(Value.Raw());
    return Use.End;
  }
  const bool bVariable = Settings.GlobalVariables.Has(Use.Name) || Pass.LocalVariables.Has(Use.Name);
  if (const SFunction* F = Pass.FindFunctionNamed(Use.Name); F && (Use.bOpen || !bVariable)) {
    const size_t Close = Use.bOpen ? MatchingParen(Text, Use.End, bCode) : NoPos;
    if (bCallsPending && bCode && !GluesCall(Before)) {
      // The function row of the line expands it with the line's calls.
      Out.append(Use.Name);
      if (!Use.bOpen) Out.append(u"()");
      return Use.End;
    }
    // Without its ")" on the line it is no call.
    if (Use.bOpen && Close == NoPos) return At;
    std::u16string Call(Use.Name);
    const size_t End = Use.bOpen ? Close + 1 : Use.End;
    if (Use.bOpen)
      Call.append(Text.substr(Use.End, End - Use.End));
    else
      Call.append(u"()");
    // A call that is not expanded stays as a call written without the
    // backtick would: its problem has been reported.
    if (!ExpandCall(Call, bCode, Before, Depth, Use.Name, Out) && !bStopped)
      Out.append(Use.bOpen ? Call : std::u16string(Use.Name));
    return End;
  }
  SVars Resolved;
  if (!Pass.GetVariable(FString(Use.Name), Resolved)) return At;
  if (Settings.bDebug)
    Pass.Report.Logf(Use.bBraced ? TEXT("...macro use `{%s} found. Value inserted: %s")
                                 : TEXT("...macro use `%s found. Value inserted: %s"),
                     FString(Use.Name), Resolved.Value);
  InsertValue(Use.Name, Resolved.Value.Raw(), bCode, Before, Depth, Out);
  return Use.End;
}

bool FUseExpander::ExpandCall(const std::u16string& Call, bool bCode, TCHAR Before, INT Depth,
                              const std::u16string_view Name, std::u16string& Out) {
  TArray<SCodeRegion> Regions;
  SCodeState Fresh;
  ReadCodeRegions(Call, Fresh, Regions);
  SCallExpansion& Calls = Pass.S.UseCalls;
  ExpandCalls(Call, Regions, Pass.FunctionTables(), Calls, false);
  for (const SCallProblem& Problem : Calls.Problems) {
    if (Problem.bStops) {
      Pass.EndPass(EPassEnd::FileFailed, FString(TEXT("...ERROR: ")) + Problem.Text, Problem.Text);
      bStopped = true;
      return false;
    }
    Pass.ErrorAtLine(Problem.Text);
  }
  if (!Calls.bChanged) return false;
  for (const SCallSite& Site : Calls.Calls)
    if (Site.bExpanded) Pass.TraceCall(*Site.Function);
  // The expansion may hold uses of its own; the expansion of those reuses
  // the call record.
  const std::u16string Expansion = std::move(Calls.Text.Raw());
  InsertValue(Name, Expansion, bCode, Before, Depth, Out);
  return true;
}

void FUseExpander::InsertValue(std::u16string_view Name, std::u16string_view Value, bool bCode, TCHAR Before, INT Depth,
                               std::u16string& Out) {
  Active.emplace_back(Name);
  Expand(Value, nullptr, bCode, Before, Depth + 1, Out);
  Active.pop_back();
}

void FUseExpander::Stop(const TCHAR* Text) {
  if (bStopped) return;
  bStopped = true;
  const FString Problem = FString::Printf(Top.bBraced ? TEXT("%s: `{%s}") : TEXT("%s: `%s"), Text, FString(Top.Name));
  Pass.EndPass(EPassEnd::FileFailed, FString(TEXT("...ERROR: ")) + Problem, Problem);
}

// Whether Line holds a use at all: most lines with a backtick hold
// directives only.
bool HoldsUse(std::u16string_view Line) {
  SMacroUse Use;
  for (size_t P = Line.find_first_of(Backticks); P != NoPos; P = Line.find_first_of(Backticks, P + 1))
    if (ReadMacroUse(Line, P, Use)) return true;
  return false;
}

}  // namespace

const TArray<SFunctionTable>& FSourcePass::FunctionTables() {
  S.FunctionTables.clear();
  S.FunctionTables.push_back(SFunctionTable{Settings.Functions, Settings.UsedFunctions()});
  if (!LocalFunctions.empty())
    S.FunctionTables.push_back(SFunctionTable{LocalFunctions.data(), static_cast<INT>(LocalFunctions.size())});
  return S.FunctionTables;
}

void FSourcePass::TraceCall(const SFunction& F) {
  if (!Settings.bDebug) return;
  Report.Logf(TEXT("...function detected: %s."), F.Declaration);
  Report.Logf(TEXT("......key: %s"), F.Key);
  Report.Logf(TEXT("......value: %s"), F.Value);
  Report.Logf(TEXT("......parameters: %i"), F.NumParams);
}

bool FSourcePass::InsertMacroUses(bool bCallsPending) {
  guard(FSourcePass::InsertMacroUses);
  if (!HoldsUse(S.Line.Raw())) return false;
  FUseExpander Expander(*this, bCallsPending, S.Line.Raw().size());
  std::u16string Out;
  Out.reserve(S.Line.Raw().size() + 64);
  Expander.Expand(S.Line.Raw(), &S.Regions, true, 0, 0, Out);
  if (Expander.bStopped || !Expander.bChanged) return false;
  S.Line = FString(std::move(Out));
  // Read afresh: what was inserted may hold strings and comments of its own.
  if (S.bHidden) RevealBackticks(S.Line.Raw());
  RereadLine();
  HideConditionMarks();
  return true;
  unguard;
}
