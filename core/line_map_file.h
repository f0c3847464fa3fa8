// The line map file of a project: where it is kept, loading and saving.
#pragma once

#include "platform/fstring.h"
#include "symbols/line_map.h"

// The map file of the project that "project=" names: beside a project file,
// under its name with ".linemap" in place of ".upc" (or added, when the name
// does not end in ".upc"); for a project folder (with "../" in front when
// bIsPackage is set), "vellicor.linemap" in that folder.
FString LineMapFile(const FString& ProjectParam, INT bIsPackage);
// Reads the map file; false when it is missing, unreadable or no whole map.
bool LoadLineMap(const FString& File, FProjectLineMap& Map);
// Saves the map atomically, as the outputs are saved; false on failure.
bool SaveLineMap(const FString& File, const FProjectLineMap& Map);
