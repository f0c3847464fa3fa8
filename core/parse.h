// UParse: the commandlet. It reads the run's settings from the command line
// and the project file, lists the input files, runs one source pass per file
// (engine/source_pass.h), prints each file's report once that file is
// settled, saves the outputs, writes the line map and launches the compiler.
// Its methods are spread over the files of core/: construction and banner
// (parse.cpp), the run (run_driver.cpp, with the run over the files in
// file_run.cpp), the project file, the options, the
// line map file, the diagnostics and the usage text. A file's work ends one
// of three ways (EPassEnd), and every fault of the run is counted by
// RecordRunFault.
#pragma once

#include <memory>
#include <string>

#include "core/diagnostics.h"
#include "engine/source_pass.h"
#include "platform/commandlet.h"
#include "platform/config_cache.h"
#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "symbols/line_map.h"
#include "symbols/run_settings.h"

// Version texts shown by the banner.
extern const TCHAR* const VELLICOR_VERSION;
extern const TCHAR* const VELLICOR_BUILD_DATE;
// The package name and the registration record of the class.
extern const TCHAR GPackage[];
extern const FClassRecord autoclassUParse;

class UParse : public UCommandlet {
 public:
  // Every setting of the run, filled by SettleRun and read-only afterwards.
  FRunSettings Settings;

  // ---- Counters of the run ----
  double StartTime = 0;     // engine clock at InitExecution
  INT FilesFound = 0;       // entries of the most recent file listing
  INT FilesParsed = 0;      // files handed to the pass
  INT FilesWritten = 0;     // outputs this run wrote
  INT FilesUnchanged = 0;   // outputs that held their new text already
  INT NativeOffset = 0;     // next number of "__NUMERATE_CPP__": numbering follows file order
  std::unique_ptr<FConfigCacheIni> ProjectConfig;  // reads the project file

  // Faults of the run that the host turns into exit status 1 (a file that
  // could not be loaded or saved, a file left unsaved, a stopped run, an
  // unusable project, a failed compiler launch). Main still returns 0.
  // Every fault is counted by RecordRunFault.
  INT RunFaults = 0;
  // The run's diagnostics; errors always fail the run, warnings only a
  // strict one (project key "strict", option "-strict").
  FDiagnostics Diagnostics;
  // Words after the commandlet name that neither name a project nor ask for
  // help: a mistyped build command, which must not go on to the compiler.
  INT bUsageError = 0;

  // Every output of the listing, as the disk sees it: what the package
  // built from them is compared with.
  TArray<FString> OutputPaths;
  // The map of the project that the run saves with its outputs.
  FProjectLineMap LineMap;
  // Small embedded files as the run read them: every pass of the run shares it.
  FEmbedCache EmbedCache;

  // An interrupt stopped the run: it ends with "Interrupted." and status 130.
  INT bInterrupted = 0;
  // Helper threads that make files ahead of the run (core/file_run.h): -1
  // for as many as the machine's cores allow, 0 to make every file on the
  // run's thread. A commandlet whose RunPass cannot run on several threads
  // at once sets 0.
  INT PassHelpers = -1;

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

  // ---- core/parse.cpp: the basic doors of the run ----
  // Path (any spelling the run uses) as messages show it: its shortest
  // form, with the separators of the system.
  static FString ShownPath(const FString& Path);
  // The log device the run prints on: every line of the run goes here.
  FOutputDevice& RunLog() const;
  // Logs Message (when there is one) and counts one fault of the run.
  void RecordRunFault(const FString& Message);
  // The one door for diagnostics of the run: prints
  // "<Path>(<Line>) : Warning, <Text>" (or Error) and counts it. Path is the
  // file as the message shows it.
  void ReportWarning(const FString& Path, INT Line, const FString& Text);
  void ReportError(const FString& Path, INT Line, const FString& Text);
  // The pass of one file, over the file manager Files; tests put a
  // scripted pass in its place.
  virtual FPassResult RunPass(FPassInput Input, FFileManager& Files);
  // Prints a pass's report on the run's log, counting its diagnostics.
  void PrintReport(const FReport& Report);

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
  // Every "*.uc" of the input folder, last listing entry first, through an
  // FFileRun (core/file_run.h); false when a file stopped the run.
  bool ProcessFiles(const FString& InputFolder, const FString& OutputFolder);
  // Statistics and compiler launch at the end of the run.
  void FinishRun(INT NativeStart);
  // "%i error(s), %i warning(s)." among the statistics, when the run
  // reported any diagnostic.
  void PrintDiagnosticSummary();

  // ---- core/output_folder.cpp ----
  // Deletes every "*.uc" of the output folder (project key "bClearOutput").
  void ClearOutput();
  // 1 when the input and the output folder (in their "/" form) are two
  // directories; otherwise prints the refusal, records a fault and returns 0,
  // because processing in place would overwrite the sources.
  INT FoldersDiffer();

  // ---- core/line_map_file.cpp ----
  // After Name was saved: Lines become its entries in LineMap.
  void MapOutput(const FString& Name, FOutputLineMap Lines);
  // Keeps what the previous map said of outputs this run did not save and
  // saves LineMap; a map that cannot be saved is removed and reported.
  void SaveRunLineMap();

  // ---- core/project_file.cpp ----
  // Reads the project file Settings.ProjectParam into the settings and the
  // global stores; returns 0 when the run must end (file not readable, no path).
  INT ReadProjectFile();
  // Defines the entries of "globals" in file order; a bare name gets "null".
  void AddProjectGlobals();
  // The entries of "functions" into the function table, in file order, as
  // long as it has room.
  void AddProjectFunctions();
  // Reads one "functions" entry (symbols/function_declaration.h) into the
  // next record of the table; 0 when the table is full or the entry is
  // refused, which is a warning at Line of the project file (and, for too
  // many parameters, a line of the log too).
  INT AddFunction(const FString& Declaration, const FString& Body, INT Line);
  // True for the sections of a project file, and for the keys of its
  // "project" section that the reader reads (letter case ignored): the
  // names the check below knows are the ones read.
  static bool IsProjectFileSection(const FString& Name);
  static bool IsProjectKey(const FString& Key);
  // Every key of the "project" section that the reader reads, as the
  // reader's tables spell it (for the usage text's check).
  static TArray<FString> ProjectKeys();

  // ---- core/project_file_check.cpp ----
  // Warns about every section of the project file, and every key of its
  // "project" section, that the reader does not know.
  void CheckProjectFile();

  // ---- core/options.cpp ----
  // Command-line options of a run without project file.
  void ScanOptions(const FString& Parms);
  // Every word of Parms that is no option becomes a global variable.
  void ParseGlobalString(FString Parms);

  // ---- core/usage_text.cpp ----
  // Prints the usage text on Log.
  static void PrintUsage(FOutputDevice& Log);
};
