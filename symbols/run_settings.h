// The settings of one run: what the command line and the project file say,
// and the project-wide symbols they define. The run fills them before its
// first file and only reads them afterwards; every pass of the run, and the
// editor's passes, read the same object, so nothing of a file's own state
// belongs here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/fstring.h"
#include "symbols/definition_place.h"
#include "symbols/function_table.h"
#include "symbols/symbol_store.h"

struct FRunSettings {
  FString ProjectParam;     // "project=" as typed
  FString ProjectPath;      // project folder; "/" form with trailing "/" once the folders are prepared
  FString DateFormat;       // project key "dateformat"; stored only
  FString MakeIni;          // configuration file for the launched compiler; "none" for none
  FString OutputDir;        // output folder, relative to ProjectPath
  FString InputDir;         // input folder, relative to ProjectPath
  FString PackageName;      // "__SELF__": package name taken from the project path
  INT bForce = 0;           // process files without the "`process" marker too
  INT bProjectFile = 0;     // the run is configured by a project file
  INT bDebug = 0;           // report every operation on every file
  INT bClean = 0;           // take directives out of the output
  INT bPrintGlobals = 0;    // list the global variables
  INT bPrintFunctions = 0;  // list the function table
  INT bPrintNamespace = 0;  // list the global namespaces
  INT bNormalizeEOL = 0;    // give every result "\r\n" line ends
  INT bMake = 0;            // launch the script compiler after the run
  INT bIsPackage = 0;       // the project is named by its package; "../" goes in front
  INT bDeleteLog = 0;       // delete UnrealScript "log(" calls from the output
  INT bStrict = 0;          // warnings fail the run too (project key "strict", option "-strict")
  INT bIniVersion = 0;      // engine version from the engine configuration
  FString EngineVersionText;  // "__UENGINEVERSION__"

  SFunction Functions[MaxFunctions];  // function table
  INT NumFunctions = 0;               // records of Functions in use
  // NumFunctions within the room of the table, for loops over the records.
  INT UsedFunctions() const {
    return NumFunctions < 0 ? 0 : (NumFunctions > MaxFunctions ? MaxFunctions : NumFunctions);
  }
  FSymbolStore GlobalVariables;   // the run's global variables
  FSymbolStore GlobalNamespaces;  // the project's namespaces
  // Settles the stores (FSymbolStore::Settle): from then on, and while
  // nothing changes them, passes on several threads may read the settings
  // at once.
  void SettleStores() const {
    GlobalVariables.Settle();
    GlobalNamespaces.Settle();
  }

  // Where Name is defined among the run's own symbols of Kind: a global
  // variable, a global namespace or a function of the table (a line of the
  // project file, or the command line for a global of a directory run);
  // nullopt when it is no such symbol (symbols/definition_place.cpp).
  std::optional<SDefinitionPlace> DefinitionPlace(ESymbolKind Kind, std::u16string_view Name) const;
};
