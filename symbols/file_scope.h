// The symbols of the file being processed: its own variables and
// namespaces, its facts (name, class, line counters, the next native
// number) and the project-wide stores of the run's settings, with the
// functions that resolve names against them. A pass is one for its file;
// nothing here prints: debug traces go into the scope's report.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "platform/fstring.h"
#include "symbols/definition_place.h"
#include "symbols/function_table.h"
#include "symbols/report.h"
#include "symbols/run_settings.h"
#include "symbols/symbol_store.h"

// One built-in macro (symbols/macro_table.h).
enum class EMacro : uint8_t;

// The result of resolving a name: the name looked up and its value.
struct SVars {
  FString Name;
  FString Value;
};

// What a condition of "`if(" or "`else if(" came to. An unreadable
// condition does not hold; the caller reports it.
enum class ECondition : uint8_t { False, True, Unreadable };

// Why namespace replacement gave up on a text.
enum ENamespaceStop : INT {
  NS_None = 0,    // it ran to the end
  NS_Growth = 1,  // the text would grow by more than MaxNamespaceGrowth
  NS_Budget = 2   // the pass used up its NamespaceBudget of searching
};

// A text after namespace replacement, with the reason replacement stopped
// (a stopped text is not to be used: the pass ends with an error).
struct SReplacedText {
  FString Text;
  ENamespaceStop Stop = NS_None;
};

// Adds Name=Value to Store unless Name is empty or already there (the first
// definition wins), with where it was defined; 1 when it was added. Serves
// local and global variables.
INT AddLocalVar(const FString& Name, const FString& Value, FSymbolStore& Store,
                SDefinitionPlace Place = SDefinitionPlace());
// A global namespace, stored as written (its macros resolve when it
// applies); refused like a second AddLocalVar. 1 when it was added.
INT AddNamespaceGlobal(const FString& Name, const FString& Value, FSymbolStore& Store,
                       SDefinitionPlace Place = SDefinitionPlace());

// How adding a function of a file went.
enum class ELocalFunction : uint8_t {
  Added,
  AlreadyDefined,  // a project function or one of the file's has its name
  TableFull        // the file has defined MaxLocalFunctions already
};
// 1 when the line's first backtick stands at index 0 or 1, or it holds "`write".
INT IsDirective(const FString& Line);

class FFileScope {
 public:
  // Settings: the run's, read only. Clock: the source of "__DATE__".
  FFileScope(const FRunSettings& InSettings, FClock& InClock) : Settings(InSettings), Clock(InClock) {}

  const FRunSettings& Settings;
  FClock& Clock;
  // What the work on this file has to say (traces, messages, diagnostics),
  // in order; its owner prints it or hands it on.
  FReport Report;

  FString FileName;            // "__FILE__": the file being processed, without folder
  FString ClassName;           // "__CLASS__" of that file
  INT bWideText = 0;           // it was read as UTF-16 (text/file_names.h)
  FSymbolStore LocalVariables;   // the file's definitions
  FSymbolStore LocalNamespaces;  // the file's namespaces
  // The file's functions, in definition order; looked up after the
  // project's, so they never shadow one.
  TArray<SFunction> LocalFunctions;
  INT NativeOffset = 0;        // next number of "__NUMERATE_CPP__"
  INT LineNumber = 0, RelativeLine = 0, TotalLines = 0;  // line counters of the pass

  // Namespaces whose values hold other names can double a line with every
  // entry, and a file that embeds itself can pile up ever longer names, so
  // namespace replacement is bounded: a line may grow by at most
  // MaxNamespaceGrowth characters, and a pass may spend at most
  // NamespaceBudget characters of searching (a multiple of the text it
  // reads, far above what real sources need). A replacement that stops
  // hands its reason back with its text.
  uint64_t NamespaceWork = 0, NamespaceBudget = 0;
  static constexpr size_t MaxNamespaceGrowth = size_t(1) << 20;
  static constexpr uint64_t NamespaceWorkPerChar = 16;
  static constexpr uint64_t NamespaceWorkBase = uint64_t(1) << 26;

  // The state of a new file of SourceChars characters and Lines lines:
  // local stores emptied, line counters and namespace bounds reset.
  void ResetFileState(size_t SourceChars, INT Lines);

  // ---- Variables (symbols/variable_store.cpp) ----
  // 1 and the value when Store (an empty Store: LocalVariables) defines Name.
  INT FindLocalVar(const FString& Name, FString& Value, const FSymbolStore& Store) const;
  // Removes Name from LocalVariables; 1 when it was there.
  INT DelLocalVar(const FString& Name);
  // Resolves Name: the global value, else the local one, else the name
  // itself; a name holding "__NUMERATE_CPP__" gets the next native number.
  // 1 when Name is defined (or numbered), 0 for an empty or unknown name.
  INT GetVariable(const FString& Name, SVars& Out);

  // ---- Local functions (symbols/local_functions.cpp) ----
  // Adds F (a record as ParseFunctionDeclaration fills it, with its place)
  // to LocalFunctions, unless a function of that name exists or the table
  // is full.
  ELocalFunction AddLocalFunction(SFunction F);
  // The function named Name: the project's first, then the file's; null
  // when there is none.
  const SFunction* FindFunctionNamed(std::u16string_view Name) const;
  // Removes the file's function Name; true when it was there. Project
  // functions stay.
  bool RemoveLocalFunction(std::u16string_view Name);

  // ---- Where names were defined (symbols/definition_place.cpp) ----
  // Where Name is defined as a symbol of Kind as this file sees it now: the
  // run's symbols first (global variables, global namespaces, project
  // functions), as lookups go, then the file's own (a "`define" or
  // "`namespace" of the file or of a file it embeds, at its line); nullopt
  // when Name is no such symbol. After a pass, the file's own are those its
  // end still holds.
  std::optional<SDefinitionPlace> DefinitionPlace(ESymbolKind Kind, std::u16string_view Name) const;
  // Name as any kind of symbol: a variable first, then a function, then a
  // namespace; nullopt when it is none of them.
  std::optional<SSymbolDefinition> FindDefinition(std::u16string_view Name) const;

  // ---- Namespaces (symbols/namespaces.cpp) ----
  // A local namespace, its value's macros resolved now, with where it was
  // defined; refused when the name is empty, already in Store or a global
  // namespace. 1 when added.
  INT AddNamespace(const FString& Name, FString Value, FSymbolStore& Store,
                   SDefinitionPlace Place = SDefinitionPlace());
  // The line with every global, then every local namespace name replaced,
  // inside longer words too, with the reason replacement stopped.
  [[nodiscard]] SReplacedText ReplaceNamespaceBounded(FString Line);
  // A namespace value with "__FILE__", "__CLASS__", "__DATE__" and
  // "__SELF__" replaced, in this order, by the values of the current file.
  FString ResolveNamespaceValue(FString Value);
  // One walk of replacement: the entries of Store applied to Line in walk
  // order; a global walk resolves each value anew. The line may not grow
  // beyond Limit characters and the search counts against NamespaceBudget;
  // when either runs out, replacement stops there and the reason comes back.
  [[nodiscard]] ENamespaceStop ApplyNamespaces(FString& Line, const FSymbolStore& Store, INT bGlobal, size_t Limit);

  // ---- Built-in macros (symbols/macros.cpp, the table in macro_table.h) ----
  // Inserts the values of the macros First..Last into Text in this order,
  // so a value inserted by one is searched by the later ones; bLog reports
  // each insertion in debug mode, and bOutsideDirectives leaves the rest
  // alone once Text is a directive line. True when Text changed.
  bool InsertMacros(FString& Text, const EMacro* First, const EMacro* Last, bool bLog, bool bOutsideDirectives);
  template <size_t N>
  bool InsertMacros(FString& Text, const std::array<EMacro, N>& Order, bool bLog, bool bOutsideDirectives) {
    return InsertMacros(Text, Order.data(), Order.data() + N, bLog, bOutsideDirectives);
  }
  // Every built-in macro of Line replaced by its value, counters first;
  // changes Line and returns it.
  FString MacroReplace(FString& Line);
  // A condition operand that is a macro name as a whole (any letter case)
  // becomes its value; "__DATE__" and every other text stay as they are.
  void MacroCheck(FString& Value);
  // The current date and time text of "__DATE__".
  FString GetTime();

  // ---- Conditions (symbols/condition_eval.cpp, grammar in condition_grammar.cpp) ----
  // Decides the condition of Trigger ("`if(" or "`else if(") in Line and
  // traces the verdict in debug mode; Cond gets the condition as written
  // (the rest of the line when its ")" is missing).
  ECondition DecideCondition(const FString& Line, const TCHAR* Trigger, FString& Cond);
  // The text between Trigger (ending in "(") and its matching ")" in Line,
  // backticks of plain text shown again (text/plain_backticks.h); false,
  // with the rest of the line in Cond, when the ")" is missing, and false
  // with Cond empty when Trigger is not there.
  static bool ConditionText(const FString& Line, const TCHAR* Trigger, FString& Cond);
  // Reads Cond by the grammar of conditions and evaluates it; Unreadable
  // (nothing looked up) when the grammar cannot read it.
  ECondition EvaluateCondition(const FString& Cond);
  // Whether the grammar of conditions can read Cond; nothing is looked up.
  bool CanReadCondition(const FString& Cond);
  // Whether Cond holds: with the operator Op, the comparison of the two
  // sides resolved through the variable store (with bMacroLeft the left
  // value may name a built-in macro); without one, whether Cond is defined.
  INT ConditionHolds(const FString& Cond, const TCHAR* Op, bool bMacroLeft);
  // 1 when Left Op Right holds: "==" and "<>" compare text ignoring case,
  // the ordering operators the leading numbers of the texts.
  static INT IsTrue(const FString& Left, const FString& Right, const FString& Op);
  // The comparison operator of a condition: the first of "==", "<>", "<=",
  // ">=", "<", ">" (in this order, so "a<=b" is not read with "<") that Cond
  // holds; null when it holds none.
  static const TCHAR* ComparisonOperator(const FString& Cond);
};

// Listings of the project-wide symbols (symbols/listings.cpp), each entry as
// stored, on Log.
// The global variables.
void PrintGlobals(const FRunSettings& Settings, FOutputDevice& Log);
// The global namespaces.
void PrintNamespace(const FRunSettings& Settings, FOutputDevice& Log);
// The function table.
void PrintMacros(const FRunSettings& Settings, FOutputDevice& Log);
