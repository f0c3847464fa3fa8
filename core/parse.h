// UParse: the commandlet and the system's one object. It holds every setting
// of a run, the symbol stores, the state of the file being processed and the
// run's counters. Its methods are spread over the rooms of their subsystem:
//   core/     construction, banner, run driver, project file, options, usage
//   engine/   the source pass and its directive handlers
//   symbols/  variable and namespace stores, macros, functions, conditions,
//             listings
// The pure text helpers live in text/ as free functions.
#pragma once

#include <memory>

#include "platform/commandlet.h"
#include "platform/config_cache.h"
#include "platform/fstring.h"
#include "symbols/symbol_store.h"

// The result of resolving a name: the name looked up and its value.
struct SVars {
  FString Name;
  FString Value;
};

// One function of the project file's "functions" section.
struct SFunction {
  FString Declaration;  // the key as written, for example "max(a,b)"
  FString Key;          // the name before the first "("
  FString Value;        // the body that replaces a call
  FString Params[8];    // parameter names; slots from NumParams on are empty
  INT NumParams = 0;
};

// The seven arguments of one asset import.
struct SImportInfo {
  FString Directory, Extension, Type, Group, LodSet, Flags, Package;
};

// State of one source pass, owned by ParseSource (engine/pass_state.h).
struct FPassState;

// Version texts shown by the banner and the engine version of "__UENGINEVERSION__".
extern const TCHAR* const VELLICOR_VERSION;     // "0.5.296"
extern const TCHAR* const VELLICOR_BUILD_DATE;  // "26.08.2009"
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
  SFunction Functions[32];  // function table
  INT NumFunctions = 0;     // records of Functions in use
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
  // reads, far above what real sources need). NamespaceStop tells why
  // replacement stopped (1 growth, 2 budget); the pass then ends with an
  // error. All three are reset by every pass.
  INT NamespaceStop = 0;
  uint64_t NamespaceWork = 0, NamespaceBudget = 0;
  static constexpr size_t MaxNamespaceGrowth = size_t(1) << 20;
  static constexpr uint64_t NamespaceWorkPerChar = 16;
  static constexpr uint64_t NamespaceWorkBase = uint64_t(1) << 26;

  // Faults of the run that the host turns into exit status 1 (a file that
  // could not be loaded or saved, a file left unsaved, a stopped run, an
  // unusable project, a failed compiler launch). Main still returns 0.
  INT RunFaults = 0;

  // ---- core/parse.cpp: object, banner, class-load hook ----
  UParse();
  ~UParse() override;
  // Stores the start time and prints the banner.
  void InitExecution() override;
  // The class-load hook: banner and usage text when the command line asks for help.
  static void StaticConstructor();
  static INT GetUEngineVersion() { return 227; }
  int ExitStatus() const override { return RunFaults ? 1 : 0; }

  // ---- core/run_driver.cpp ----
  // The whole run; returns 0 in every case.
  INT Main(const FString& Parms) override;
  // Deletes every "*.uc" of the output folder (project key "bClearOutput").
  void ClearOutput();
  // Loads one input file, runs the pass when it is marked and saves the
  // result; returns 0 when the run must stop.
  INT ProcessFile(const FString& Name, const FString& InputFolder, const FString& OutputFolder);
  // Statistics and compiler launch at the end of the run.
  void FinishRun(INT NativeStart);
  // 1 when the input and the output folder (in their "/" form) are two
  // directories; otherwise prints the refusal, records a fault and returns 0,
  // because processing in place would overwrite the sources.
  INT FoldersDiffer();

  // ---- core/project_file.cpp ----
  // Reads the project file ProjectParam into the settings and the global
  // stores; returns 0 when the run must end (file not readable, no path).
  INT ReadProjectFile();
  // Splits one "functions" entry into a table record; 0 when it is refused.
  INT AddFunction(const FString& Declaration, const FString& Body);

  // ---- core/options.cpp ----
  // Command-line options of a run without project file.
  void ScanOptions(const FString& Parms);
  // Every word of Parms that is no option becomes a global variable.
  void ParseGlobalString(FString Parms);

  // ---- core/usage_text.cpp ----
  // The 92 lines of the usage text.
  static void PrintHelpFile();

  // ---- engine/: the source pass ----
  // Processes one source text; sets bFileError (do not save this file) or
  // bStopAll (stop the run) when a directive ends the pass early.
  virtual FString ParseSource(FString Source, INT& bFileError, INT& bStopAll);
  // 1 when the line's first backtick stands at index 0 or 1, or it holds "`write".
  static INT IsDirective(const FString& Line);
  // Splits the argument text of "`import(" into its seven fields.
  static SImportInfo GetExecParams(FString Args);
  // The current date and time text of "__DATE__".
  FString GetTime();
  // The class name that the file at Path declares, "xx" when none.
  FString GetClass(const FString& Path);
  // (engine section: directive handlers are declared below by the engine room)
  // ENGINE-HANDLERS-BEGIN
  // The line loop of the pass (engine/source_pass.cpp).
  // Takes the next line of the text still to be processed; 0 when none is left.
  INT TakeLine(FPassState& S);
  // Runs one line through macros, namespaces and directives and writes it.
  void ProcessLine(FPassState& S);
  // Replaces the built-in macros of a line that is no directive line.
  void ReplaceLineMacros(FPassState& S);
  // Runs the directive handlers of the line in table order.
  void RunDirectives(FPassState& S);
  // Appends the line to the output in the form its state asks for.
  void WriteLine(FPassState& S);
  // Brings the characters that can start work up to date with the stores;
  // called when a store has changed since the last time.
  void RefreshWorkChars(FPassState& S);

  // Conditional blocks (engine/conditionals.cpp).
  void HandleIfndef(FPassState& S);
  void HandleIfdef(FPassState& S);
  void HandleIf(FPassState& S);
  void HandleElse(FPassState& S);
  void HandleEndif(FPassState& S);
  // A block directive line: kept as a comment, or emptied in clean mode.
  void KeepBlockLine(FPassState& S);
  // Closes the innermost block ("`endif", "`remove.end"): one level less,
  // no skipping and no if-chain state left.
  void CloseBlock(FPassState& S);

  // File embedding (engine/embedding.cpp).
  void HandleInclude(FPassState& S);
  void HandleRequire(FPassState& S);
  // Loads the file that the directive Trigger names; a required file that
  // cannot be loaded ends the pass.
  void EmbedFile(FPassState& S, const TCHAR* Trigger, INT bRequired);

  // Definitions and messages (engine/definitions.cpp).
  void HandleDefine(FPassState& S);
  void HandleNamespace(FPassState& S);
  void HandleUndef(FPassState& S);
  void HandleError(FPassState& S);
  void HandleWarn(FPassState& S);
  void HandleLog(FPassState& S);
  // Clean mode leaves the rest of a definition or message line out.
  void DropLineInCleanMode(FPassState& S);

  // Function expansion (engine/function_calls.cpp).
  // 1 when the line calls a function of the table (its index goes to S).
  INT MatchFunctionCall(FPassState& S);
  void HandleFunctionCall(FPassState& S);

  // Inline write (engine/inline_write.cpp).
  void HandleWrite(FPassState& S);

  // Asset import (engine/asset_import.cpp).
  void HandleImport(FPassState& S);

  // Code removal (engine/code_removal.cpp).
  void HandleRemoveStart(FPassState& S);
  void HandleRemoveEnd(FPassState& S);
  // Deletes an UnrealScript "log(...);" call from the line.
  void HandleLogCall(FPassState& S);
  // Ends the pass with an error when namespace replacement stopped at one
  // of its bounds; returns 1 then.
  INT EndPassIfTextTooLong(FPassState& S);
  // ENGINE-HANDLERS-END

  // ---- symbols/ ----
  // Variable store.
  INT AddLocalVar(const FString& Name, const FString& Value, FSymbolStore& Store);
  // An empty Store searches LocalVariables.
  INT FindLocalVar(const FString& Name, FString& Value, const FSymbolStore& Store);
  INT DelLocalVar(const FString& Name);
  INT GetVariable(const FString& Name, SVars& Out);
  // Namespaces.
  INT AddNamespaceGlobal(const FString& Name, const FString& Value, FSymbolStore& Store);
  INT AddNamespace(const FString& Name, FString Value, FSymbolStore& Store);
  FString ReplaceNamespace(FString Line);
  // Built-in macros and functions.
  FString MacroReplace(FString& Line);
  void MacroCheck(FString& Value);
  INT HasMacros(const FString& Line, INT& Index);
  INT MacroPos(const FString& Line);
  // Conditions.
  void ParseCondition(FString Line, INT& OpenBlocks, INT& Skip);
  INT IsTrue(const FString& Left, const FString& Right, const FString& Op);
  // Listings.
  void PrintGlobals();
  void PrintNamespace();
  void PrintMacros();
  // SYMBOLS-HELPERS-BEGIN
  // A namespace value with "__FILE__", "__CLASS__", "__DATE__" and
  // "__SELF__" replaced, in this order, by the values of the current file.
  FString ResolveNamespaceValue(FString Value);
  // One pass of ReplaceNamespace: the entries of Store applied to Line in
  // walk order; a global pass resolves each value anew.
  // The line may not grow beyond Limit characters; the search counts
  // against NamespaceBudget (NamespaceStop is set when either runs out).
  FString ApplyNamespaces(FString Line, const FSymbolStore& Store, INT bGlobal, size_t Limit);
  // The first record in table order whose Key stands in Line directly
  // followed by "("; -1 when there is none.
  INT FindFunctionCall(const FString& Line);
  // The comparison operator of a condition: the first of "==", "<>", "<=",
  // ">=", "<", ">" (in this order, so "a<=b" is not read with "<") that Cond
  // holds; null when it holds none.
  static const TCHAR* ComparisonOperator(const FString& Cond);
  // SYMBOLS-HELPERS-END
};
