// The compiler's list of packages to build: "ucc make" builds only the
// packages that the EditPackages lines of its configuration name, so a
// package missing from them is never built, with no word from the compiler.
// The run looks at that list before it launches the compiler and says so.
#pragma once

#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "symbols/report.h"

// The configuration file that "ucc make" reads: MakeIni, the one the run
// hands it, when that is set (not empty); else the first of Unreal.ini and
// UnrealTournament.ini in WorkingFolder (empty for the process's own working
// folder) that exists. Empty when there is none.
FString ChooseMakeIni(FFileManager& Files, const FString& WorkingFolder, const FString& MakeIni);

// Warns at the header of [Editor.EditorEngine] in IniPath when none of its
// EditPackages entries names Package (section, key and value match ignoring
// letter case). A configuration that cannot be read, or has no such
// section, gets no word: the compiler then builds its own default list.
void CheckEditPackages(FFileManager& Files, const FString& IniPath, const FString& Package, FReport& Report);
