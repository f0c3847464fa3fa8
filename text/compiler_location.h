// Locations in the script compiler's output: a line that begins with
// "<path>(<line>)", such as "..\MyMod\Classes\Foo.uc(64) : Error, ...".
// Compiler output is taken as the bytes it was written in.
#pragma once

#include <string_view>

#include "platform/fstring.h"

// One start of a compiler line that ends in ".uc(" (any letter case), digits
// and ")".
struct FCompilerLocation {
  size_t PathLength = 0;  // bytes of the path, up to and with ".uc"
  size_t Length = 0;      // bytes of the whole location, up to and with ")"
  INT Line = 0;           // the number between the parentheses
};

// Every location that Line begins with, the longest first. A number too
// large for a line number makes no location.
TArray<FCompilerLocation> FindLocations(std::string_view Line);

// The folders that hold the output files, innermost first, for matching the
// folders of a located path from the right: the parts of the output folder,
// then the project folder's own name. Both are in the run's "/" form; the
// list stops where a part is not known by name ("..", or a project folder
// given only as "." or "../").
TArray<FString> OutputFolderNames(const FString& ProjectFolder, const FString& OutputFolder);

// True when the folders of Path (separated by "/" or "\"; empty, "." and ".."
// parts left out) match Folders from the right, ignoring letter case, as far
// as both go; FileName receives the last part of Path.
bool PathInFolders(std::string_view Path, const TArray<FString>& Folders, FString& FileName);
