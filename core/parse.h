// UParse: the commandlet and the system's one object. It holds every setting
// of a run, the symbol stores, the state of the file being processed and the
// run's counters. Its methods are spread over the rooms of their subsystem:
//   core/     construction, banner, run driver, project file, options, usage
//   engine/   the source pass and its directive handlers, one file per
//             directive family (each heading below names its file)
//   symbols/  variable and namespace stores, the built-in macro table and
//             its use, the function-call search, condition evaluation,
//             listings
// A file's work ends one of three ways (EPassEnd); a handler ends the pass
// only through EndPass, and every fault of the run is counted by
// RecordRunFault.
// The pure text helpers live in text/ as free functions; two of them keep
// names that say less than they do: IsDir appends a trailing "/" to any
// path, and NormalizeEOL2 removes every line break.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/diagnostics.h"
#include "platform/commandlet.h"
#include "platform/config_cache.h"
#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "symbols/function_table.h"
#include "symbols/line_map.h"
#include "symbols/symbol_store.h"

class FInputReads;
class FOutputSaves;
struct FPendingSave;

// The result of resolving a name: the name looked up and its value.
struct SVars {
  FString Name;
  FString Value;
};

// The seven arguments of one asset import.
struct SImportInfo {
  FString Directory, Extension, Type, Group, LodSet, Flags, Package;
};

// State of one source pass, owned by ParseSource (engine/pass_state.h).
struct FPassState;
// One open block of the pass, and what opened it (engine/pass_blocks.h).
struct FBlock;
enum class EBlockKind : uint8_t;
// One built-in macro (symbols/macro_table.h).
enum class EMacro : uint8_t;

// How the work on one file ends, and so what the run does next.
enum class EPassEnd {
  Finished,    // the file is saved and the run goes on
  FileFailed,  // the file is not saved; the run goes on with the next one
  RunStopped   // this file is not saved and the run ends at once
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

// Version texts shown by the banner.
extern const TCHAR* const VELLICOR_VERSION;
extern const TCHAR* const VELLICOR_BUILD_DATE;
// The package name and the registration record of the class.
extern const TCHAR GPackage[];
extern const FClassRecord autoclassUParse;

class UParse : public UCommandlet {
 public:
  // ---- Settings, stores and counters, in declaration order ----
  double StartTime = 0;     // engine clock at InitExecution
  INT FilesFound = 0;       // entries of the most recent file listing
  INT FilesParsed = 0;      // files handed to ParseSource
  INT FilesWritten = 0;     // outputs this run wrote
  INT FilesUnchanged = 0;   // outputs that held their new text already
  FString ProjectParam;     // "project=" as typed
  FString ProjectPath;      // project folder; "/" form with trailing "/" after path normalisation
  FString DateFormat;       // project key "dateformat"; stored only
  FString MakeIni;          // configuration file for the launched compiler; "none" for none
  FString OutputDir;        // output folder, relative to ProjectPath
  FString InputDir;         // input folder, relative to ProjectPath
  FString ClassName;        // "__CLASS__" of the file being processed
  FString FileName;         // "__FILE__": the file being processed, without folder
  FString PackageName;      // "__SELF__": package name taken from the project path
  INT bWideText = 0;        // the file being processed was read as UTF-16 (text/file_names.h)
  INT bForce = 0;           // process files without the "`process" marker too
  INT bProjectFile = 0;     // the run is configured by a project file
  INT bDebug = 0;           // report every operation on every file
  INT bClean = 0;           // take directives out of the output
  INT bPrintGlobals = 0;    // list the global variables
  INT bPrintFunctions = 0;  // list the function table
  INT bPrintNamespace = 0;  // list the global namespaces
  INT bNormalizeEOL = 0;    // turn bare "\r" / "\n" line ends into "\r\n" before a pass
  INT bMake = 0;            // launch the script compiler after the run
  INT bIsPackage = 0;       // the project is named by its package; "../" goes in front
  INT bDeleteLog = 0;       // delete UnrealScript "log(" calls from the output
  SFunction Functions[MaxFunctions];  // function table
  INT NumFunctions = 0;     // records of Functions in use
  // NumFunctions within the room of the table, for loops over the records.
  INT UsedFunctions() const { return NumFunctions < 0 ? 0 : (NumFunctions > MaxFunctions ? MaxFunctions : NumFunctions); }
  FSymbolStore LocalVariables;   // store of the current file's definitions
  FSymbolStore GlobalVariables;  // store of the run's global variables
  FSymbolStore LocalNamespaces;  // store of the current file's namespaces
  FSymbolStore GlobalNamespaces; // store of the project's namespaces
  std::unique_ptr<FConfigCacheIni> ProjectConfig;  // reads the project file
  INT bIniVersion = 0;      // engine version from the engine configuration
  FString EngineVersionText;  // "__UENGINEVERSION__"
  INT NativeOffset = 0;     // next number of "__NUMERATE_CPP__"
  INT LineNumber = 0, RelativeLine = 0, TotalLines = 0;  // line counters of the pass

  // Namespaces whose values hold other names can double a line with every
  // entry, and a file that embeds itself can pile up ever longer names, so
  // namespace replacement is bounded: a line may grow by at most
  // MaxNamespaceGrowth characters, and a pass may spend at most
  // NamespaceBudget characters of searching (a multiple of the text it
  // reads, far above what real sources need). A replacement that stops
  // hands its reason back with its text; NamespaceStop keeps the reason of
  // the most recent one. All three are reset by every pass.
  INT NamespaceStop = NS_None;
  uint64_t NamespaceWork = 0, NamespaceBudget = 0;
  static constexpr size_t MaxNamespaceGrowth = size_t(1) << 20;
  static constexpr uint64_t NamespaceWorkPerChar = 16;
  static constexpr uint64_t NamespaceWorkBase = uint64_t(1) << 26;

  // Faults of the run that the host turns into exit status 1 (a file that
  // could not be loaded or saved, a file left unsaved, a stopped run, an
  // unusable project, a failed compiler launch). Main still returns 0.
  // Every fault is counted by RecordRunFault.
  INT RunFaults = 0;
  // The run's diagnostics; errors always fail the run, warnings only a
  // strict one (project key "strict", option "-strict").
  FDiagnostics Diagnostics;
  INT bStrict = 0;
  // Words after the commandlet name that neither name a project nor ask for
  // help: a mistyped build command, which must not go on to the compiler.
  INT bUsageError = 0;

  // Where the lines of the outputs came from. The pass appends to
  // OutputLines as it writes the output of the current file; LineMap is the
  // map of the project that the run saves with its outputs.
  FOutputLineMap OutputLines;
  FProjectLineMap LineMap;

  // The saves of the outputs, under way on a thread of their own while the
  // files are processed (core/output_saves.h); none outside ProcessFiles.
  std::unique_ptr<FOutputSaves> Saves;
  // The input files read ahead of the pass (core/input_reads.h); none
  // outside ProcessFiles.
  std::unique_ptr<FInputReads> Inputs;
  // Small embedded files as the run read them, with the stamp they had: a
  // later file embeds the same text without reading it again as long as
  // the stamp has not changed (engine/embedding.cpp).
  struct FEmbeddedCopy {
    FFileStamp Stamp;
    FString Text;
  };
  std::map<std::u16string, FEmbeddedCopy> EmbeddedCopies;

  // ---- core/parse.cpp: object, banner, class-load hook ----
  UParse();
  ~UParse() override;
  // Stores the start time and prints the banner.
  void InitExecution() override;
  // The class-load hook: banner and usage text when the command line asks for help.
  static void StaticConstructor();
  static INT GetUEngineVersion() { return 227; }
  // 2 for a usage error; 1 for a fault, an error diagnostic, or a warning in
  // a strict run; else 0.
  int ExitStatus() const override;
  // 1 when every word of Parms asks for the usage text or the version (or
  // there is none), so that printing the usage is the run's whole purpose.
  static INT AsksOnlyForUsage(const FString& Parms);

  // ---- core/run_driver.cpp ----
  // The whole run; returns 0 in every case.
  INT Main(const FString& Parms) override;
  // The steps of Main. The project and the settings: false when the run
  // ends here (usage text, unusable project).
  bool SettleRun(const FString& Parms);
  // The settings summary and the listings asked for.
  void ReportSettings();
  // The folders in their working form and the package name; false when the
  // run ends here (input and output are one folder).
  bool PrepareFolders(FString& InputFolder, FString& OutputFolder);
  // Every "*.uc" of the input folder, last listing entry first; false when
  // a file stopped the run.
  bool ProcessFiles(const FString& InputFolder, const FString& OutputFolder);
  // Deletes every "*.uc" of the output folder (project key "bClearOutput").
  void ClearOutput();
  // Logs Message (when there is one) and counts one fault of the run.
  void RecordRunFault(const FString& Message);
  // Loads one input file, runs the pass when it is marked and submits the
  // result for saving; tells whether the file failed and whether the run
  // goes on (a save that fails is reported when it is settled).
  EPassEnd ProcessFile(const FString& Name, const FString& InputFolder, const FString& OutputFolder);
  // A save settled, on the run's thread and in file order: counts it, maps
  // a saved output and reports one that could not be saved.
  void FinishSave(FPendingSave& Save);
  // Called before the pass reads Path from the disk: it must find what the
  // saves of earlier files wrote there.
  void SettleSavesBeforeReading(const FString& Path);
  // Called before the pass lists a folder.
  void SettleSaves();
  // Statistics and compiler launch at the end of the run.
  void FinishRun(INT NativeStart);
  // 1 when the input and the output folder (in their "/" form) are two
  // directories; otherwise prints the refusal, records a fault and returns 0,
  // because processing in place would overwrite the sources.
  INT FoldersDiffer();

  // ---- core/line_map_file.cpp ----
  // After Name was saved: Lines (or, when nothing was mapped, line for line
  // from the input file) become its entries in LineMap.
  void MapOutput(const FString& Name, const FString& Result, FOutputLineMap Lines);
  // Keeps what the previous map said of outputs this run did not save and
  // saves LineMap; a map that cannot be saved is removed and reported.
  void SaveRunLineMap();

  // ---- core/project_file.cpp ----
  // Reads the project file ProjectParam into the settings and the global
  // stores; returns 0 when the run must end (file not readable, no path).
  INT ReadProjectFile();
  // Defines the entries of "globals" in file order; a bare name gets "null".
  void AddProjectGlobals();
  // Splits one "functions" entry into a table record; 0 when it is refused.
  INT AddFunction(const FString& Declaration, const FString& Body);
  // True for the sections of a project file, and for the keys of its
  // "project" section that the reader reads (letter case ignored): the
  // names the check below knows are the ones read.
  static bool IsProjectFileSection(const FString& Name);
  static bool IsProjectKey(const FString& Key);

  // ---- core/project_file_check.cpp ----
  // Warns about every section of the project file, and every key of its
  // "project" section, that the reader does not know.
  void CheckProjectFile();

  // ---- core/diagnostics.cpp ----
  // The one door for diagnostics: prints "<Path>(<Line>) : Warning, <Text>"
  // (or Error) and counts it. Path is the file as the message shows it.
  void ReportWarning(const FString& Path, INT Line, const FString& Text);
  void ReportError(const FString& Path, INT Line, const FString& Text);
  // "%i error(s), %i warning(s)." among the statistics, when the run
  // reported any diagnostic.
  void PrintDiagnosticSummary();

  // ---- core/options.cpp ----
  // Command-line options of a run without project file.
  void ScanOptions(const FString& Parms);
  // Every word of Parms that is no option becomes a global variable.
  void ParseGlobalString(FString Parms);

  // ---- core/usage_text.cpp ----
  // Prints the usage text.
  static void PrintHelpFile();

  // ---- engine/: the source pass ----
  // The pass (engine/source_pass.cpp).
  // Processes one source text; sets bFileError (do not save this file) or
  // bStopAll (stop the run) when a directive ends the pass early.
  virtual FString ParseSource(FString Source, INT& bFileError, INT& bStopAll);
  // The one place where the per-file state starts again for a source of
  // SourceChars characters and Lines lines: local stores emptied, line
  // counters and namespace bounds reset. FileName and ClassName, which the
  // run driver sets before the pass, are the pass's inputs.
  void ResetFileState(size_t SourceChars, INT Lines);
  // 1 when the line's first backtick stands at index 0 or 1, or it holds "`write".
  static INT IsDirective(const FString& Line);
  // Splits the argument text of "`import(" into its seven fields
  // (engine/asset_import.cpp).
  static SImportInfo GetExecParams(FString Args);
  // The current date and time text of "__DATE__" (engine/file_facts.cpp).
  FString GetTime();
  // The class name that the file at Path declares, "xx" when none
  // (engine/file_facts.cpp).
  FString GetClass(const FString& Path);
  // The line loop of the pass.
  // Takes the next line of the text still to be processed; 0 when none is left.
  INT TakeLine(FPassState& S);
  // Runs one line through macros, namespaces and directives and writes it.
  void ProcessLine(FPassState& S);
  // The per-line flags of a new line, and the block state it starts with.
  void StartLine(FPassState& S);
  // The marker test, built-in macros and namespaces of a line, before its
  // directives run; false when namespace replacement ended the pass.
  [[nodiscard]] bool ReplaceBeforeDirectives(FPassState& S);
  // Puts the text loaded on this line behind it: as it is, or in front of
  // the text still to be processed.
  void SpliceEmbeddedText(FPassState& S);
  // Replaces the built-in macros of a line that is no directive line.
  void ReplaceLineMacros(FPassState& S);
  // Ends the pass after the current directive, with How (not Finished),
  // after logging Message and reporting the error Located at the current
  // line: the one way a handler stops the pass.
  void EndPass(FPassState& S, EPassEnd How, const FString& Message, const FString& Located);
  // Replaces the namespaces in Text; when replacement stops at one of its
  // bounds, the file fails and false comes back.
  [[nodiscard]] bool ReplaceNamespacesInPass(FPassState& S, FString& Text);
  // Runs the directive handlers of the line in table order.
  void RunDirectives(FPassState& S);
  // Appends the line to the output in the form its state asks for, its
  // directives commented out.
  void WriteLine(FPassState& S);
  // Appends Text (Lines editor lines) as the line's state asks: as it is,
  // behind "//" in a skipped block, or not at all; what is written goes
  // into the line map from the line's origin.
  void AppendLine(FPassState& S, std::u16string_view Text, INT Lines);
  // Brings the characters that can start work up to date with the stores;
  // called when a store has changed since the last time.
  void RefreshWorkChars(FPassState& S);

  // Diagnostics of the pass (engine/pass_location.cpp).
  // PathInProject (a path inside the project folder) as diagnostics show
  // it: from the project folder, with the separators of the system.
  FString ShownPath(const FString& PathInProject) const;
  // The file the current line came from, as a path inside the project.
  FString OriginPath(const FPassState& S) const;
  // A warning or an error at the file and line the current line came from.
  void WarnAtLine(const FPassState& S, const FString& Text);
  void ErrorAtLine(const FPassState& S, const FString& Text);
  // Warns about every backtick of the line that starts no directive, and
  // every directive written with blanks before its "(".
  void CheckDirectiveNames(const FPassState& S);
  // Leaves a note when the condition after Trigger cannot be read, without
  // evaluating it.
  void NoteUnreadableCondition(FPassState& S, const TCHAR* Trigger);
  // After the directives of a line: its notes become warnings at the line,
  // and the blocks it opened learn where their opener stands.
  void ReportLineNotes(FPassState& S);
  // At the end of the source: a warning at the opener of every block still
  // open, in the order they were opened.
  void ReportOpenBlocks(const FPassState& S);

  // Conditional blocks (engine/conditional_blocks.cpp).
  // Pushes a block of Kind opened by Opener (as written), in no branch
  // yet; it remembers whether the region around it is active.
  FBlock& OpenBlock(FPassState& S, EBlockKind Kind, FString Opener);
  // Whether the condition of Trigger on the line holds; one that cannot be
  // read does not, and leaves a note.
  bool BranchCondition(FPassState& S, const TCHAR* Trigger);
  // Opens the block of "`ifdef(" / "`ifndef(" (Directive, without its
  // "("): its lines are skipped when the name is defined and
  // bSkipWhenDefined is 1, or when it is not and bSkipWhenDefined is 0.
  void OpenDefinedTest(FPassState& S, const TCHAR* Directive, INT bSkipWhenDefined);
  void HandleIfndef(FPassState& S);
  void HandleIfdef(FPassState& S);
  void HandleIf(FPassState& S);
  void HandleElse(FPassState& S);
  void HandleEndif(FPassState& S);
  // A block directive line: kept as a comment, or emptied in clean mode.
  void KeepBlockLine(FPassState& S);
  // Closes the innermost open block of either kind for Closer ("`endif",
  // which Closes conditional blocks, or "`remove.end", which Closes
  // removal blocks); a closer without an open block changes nothing. Both
  // mistakes leave a note.
  void CloseBlock(FPassState& S, const TCHAR* Closer, EBlockKind Closes);

  // File embedding (engine/embedding.cpp).
  void HandleInclude(FPassState& S);
  void HandleRequire(FPassState& S);
  // Loads the file that the directive Trigger names; a required file that
  // cannot be loaded ends the pass.
  void EmbedFile(FPassState& S, const TCHAR* Trigger, INT bRequired);

  // Definitions (engine/definitions.cpp).
  void HandleDefine(FPassState& S);
  void HandleNamespace(FPassState& S);
  void HandleUndef(FPassState& S);
  // Clean mode leaves the rest of a definition, message or embedding line out.
  void DropLineInCleanMode(FPassState& S);

  // Messages (engine/messages.cpp).
  void HandleError(FPassState& S);
  void HandleWarn(FPassState& S);
  void HandleLog(FPassState& S);

  // Function expansion (engine/function_calls.cpp).
  // 1 when the line calls a function of the table (the first call's
  // function goes to S).
  INT MatchFunctionCall(FPassState& S);
  void HandleFunctionCall(FPassState& S);
  // The body of F for one call with the argument text Args (between its
  // parentheses), line breaks removed; traced in debug mode.
  FString ExpandCall(const SFunction& F, std::u16string_view Args);

  // Inline write (engine/inline_write.cpp).
  void HandleWrite(FPassState& S);

  // Asset import (engine/asset_import.cpp).
  void HandleImport(FPassState& S);

  // Code removal (engine/code_removal.cpp).
  void HandleRemoveStart(FPassState& S);
  void HandleRemoveEnd(FPassState& S);
  // Deletes an UnrealScript "log(...);" call from the line.
  void HandleLogCall(FPassState& S);

  // ---- symbols/ ----
  // Variable store (symbols/variable_store.cpp).
  // Adds Name=Value to Store unless Name is empty or already there (the
  // first definition wins); 1 when it was added.
  INT AddLocalVar(const FString& Name, const FString& Value, FSymbolStore& Store);
  // 1 and the value when Store (an empty Store: LocalVariables) defines Name.
  INT FindLocalVar(const FString& Name, FString& Value, const FSymbolStore& Store);
  // Removes Name from LocalVariables; 1 when it was there.
  INT DelLocalVar(const FString& Name);
  // Resolves Name: the global value, else the local one, else the name
  // itself; a name holding "__NUMERATE_CPP__" gets the next native number.
  // 1 when Name is defined (or numbered), 0 for an empty or unknown name.
  INT GetVariable(const FString& Name, SVars& Out);

  // Namespaces (symbols/namespaces.cpp).
  // A global namespace, stored as written (its macros resolve when it
  // applies); refused like a second AddLocalVar. 1 when it was added.
  INT AddNamespaceGlobal(const FString& Name, const FString& Value, FSymbolStore& Store);
  // A local namespace, its value's macros resolved now; refused when the
  // name is empty, already in Store or a global namespace. 1 when added.
  INT AddNamespace(const FString& Name, FString Value, FSymbolStore& Store);
  // The line with every global, then every local namespace name replaced,
  // inside longer words too. Where replacement stops at a bound only the
  // reason in NamespaceStop tells it: the pass uses ReplaceNamespaceBounded.
  FString ReplaceNamespace(FString Line);
  // ReplaceNamespace with the reason it stopped handed back beside the text.
  [[nodiscard]] SReplacedText ReplaceNamespaceBounded(FString Line);
  // A namespace value with "__FILE__", "__CLASS__", "__DATE__" and
  // "__SELF__" replaced, in this order, by the values of the current file.
  FString ResolveNamespaceValue(FString Value);
  // One pass of ReplaceNamespace: the entries of Store applied to Line in
  // walk order; a global pass resolves each value anew. The line may not
  // grow beyond Limit characters and the search counts against
  // NamespaceBudget; when either runs out, replacement stops there and the
  // reason comes back.
  [[nodiscard]] ENamespaceStop ApplyNamespaces(FString& Line, const FSymbolStore& Store, INT bGlobal, size_t Limit);

  // Built-in macros (symbols/macros.cpp, the table in symbols/macro_table.h).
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

  // Function-call search (symbols/function_search.cpp).
  // The first record in table order whose Key stands in Line directly
  // followed by "("; -1 when there is none.
  INT FindFunctionCall(const FString& Line);
  // Despite its name, finds a function call (not a macro): 1 and the
  // record's index in Index when FindFunctionCall finds one, else 0 with
  // Index untouched.
  INT HasMacros(const FString& Line, INT& Index);
  // Despite its name, the index of the called function (FindFunctionCall).
  INT MacroPos(const FString& Line);

  // Conditions (symbols/condition_eval.cpp, the grammar in
  // symbols/condition_grammar.cpp).
  // Evaluates the condition of "`if(" in Line: adds 1 to OpenBlocks and
  // sets Skip to 0 when it holds, 1 when not or when it cannot be read.
  ECondition ParseCondition(FString Line, INT& OpenBlocks, INT& Skip);
  // Decides the condition of Trigger ("`if(" or "`else if(") in Line and
  // traces the verdict in debug mode; Cond gets the condition as written
  // (the rest of the line when its ")" is missing).
  ECondition DecideCondition(const FString& Line, const TCHAR* Trigger, FString& Cond);
  // The text between Trigger (ending in "(") and its matching ")" in Line;
  // false, with the rest of the line in Cond, when the ")" is missing, and
  // false with Cond empty when Trigger is not there.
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
  INT IsTrue(const FString& Left, const FString& Right, const FString& Op);
  // The comparison operator of a condition: the first of "==", "<>", "<=",
  // ">=", "<", ">" (in this order, so "a<=b" is not read with "<") that Cond
  // holds; null when it holds none.
  static const TCHAR* ComparisonOperator(const FString& Cond);

  // Listings (symbols/listings.cpp), each entry as stored.
  // The global variables.
  void PrintGlobals();
  // The global namespaces.
  void PrintNamespace();
  // Despite its name, the function table.
  void PrintMacros();
};
