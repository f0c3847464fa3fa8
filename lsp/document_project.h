// The project of a document, settled as a run of `vellicor` settles it: the
// settings the pass reads, and where the run would have been started, since
// every path the run names (the project file's "path", the paths its
// diagnostics show) is relative to that working folder.
//
// A project file's "path" is relative to the folder the run starts in,
// which the editor does not know. It is taken to be the project file's own
// folder or the nearest folder above it from which the project's input
// folder holds the document (else its project folder does; else its input
// folder is there at all; else the project file's folder). A document without a project file gets the defaults of its
// package folder, as `vellicor -bIsPackage project=<package>` from a folder
// beside the package would: the package folder is the one whose
// "classes/preprocessor" holds the document (or that holds such a folder
// above the document); a file in no package is its folder's only input.
#pragma once

#include "platform/config_cache.h"
#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "symbols/report.h"
#include "symbols/run_settings.h"

struct FDocumentProject {
  // The run would go on to its files: the project file was read, its
  // folders differ and the input folder is there.
  bool bUsable = false;
  // The project file (absolute, normalised); empty for the defaults of a
  // package folder.
  FString ProjectFile;
  // Where the run's relative paths start: absolute, ending in "/".
  FString WorkingFolder;
  // The settings as the run has them after preparing its folders (the
  // folders in their "/"-ending working form, the package name set).
  FRunSettings Settings;
  // The first number of "__NUMERATE_CPP__".
  INT NativeOffset = 0;
  // The project file as read: its sections with the line of each entry.
  FConfigCacheIni::FFile ProjectLines;
  // The project file's own diagnostics (unknown keys and sections), paths
  // as the run shows them.
  TArray<SDiagnostic> Diagnostics;
  // What ended or marked the run while its project was settled, as the run
  // prints it (" Project directory not specified!").
  TArray<FString> Faults;
  // Tells one state of the settings from another: equal fingerprints mean
  // the same project file in the same state, read from the same folder.
  FString Fingerprint;

  // A path as the run names it (relative to the working folder, with "/"
  // or "\" separators, as its diagnostics show them), made absolute and
  // normalised.
  FString Absolute(const FString& RunPath, bool bWindows) const;
  // The input folder, absolute, without its trailing "/".
  FString InputFolderPath(bool bWindows) const;
};

// The project of the document at DocumentPath (absolute): the project file
// ProjectFile when it is not empty, else the defaults of the document's
// package folder. Files: the files as the editor sees them; the project file
// is read through them, and nothing is ever written.
FDocumentProject SettleDocumentProject(const FString& DocumentPath, const FString& ProjectFile, FFileManager& Files,
                                       bool bWindows);

// Whether the project file serves the document: read and settled, its
// input folder holds the document, or its project folder does.
bool ProjectFileServes(const FString& ProjectFile, const FString& DocumentPath, FFileManager& Files, bool bWindows);
