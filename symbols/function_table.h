// The function table: the functions a project declares, and those a file
// defines for itself, whose calls the pass replaces by their bodies.
#pragma once

#include "platform/fstring.h"
#include "symbols/definition_place.h"

// Room in the function table, and parameters of one function.
constexpr INT MaxFunctions = 32;
constexpr INT MaxFunctionParams = 8;
// Room for the functions one file defines ("`define(NAME(p1,...),body)"):
// far more than a class needs, and a bound on what each call site searches.
constexpr INT MaxLocalFunctions = 1024;

// One function: of the project file's "functions" section, or defined in a
// source.
struct SFunction {
  FString Declaration;  // the key as written, for example "max(a,b)"
  FString Key;          // the name before the first "("
  FString Value;        // the body that replaces a call
  FString Params[MaxFunctionParams];  // parameter names; slots from NumParams on are empty
  INT NumParams = 0;
  SDefinitionPlace Place;  // where it was declared or defined
};
