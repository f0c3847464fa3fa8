// The function table: the functions a project declares, whose calls the pass
// replaces by their bodies.
#pragma once

#include "platform/fstring.h"

// Room in the function table, and parameters of one function.
constexpr INT MaxFunctions = 32;
constexpr INT MaxFunctionParams = 8;

// One function of the project file's "functions" section.
struct SFunction {
  FString Declaration;  // the key as written, for example "max(a,b)"
  FString Key;          // the name before the first "("
  FString Value;        // the body that replaces a call
  FString Params[MaxFunctionParams];  // parameter names; slots from NumParams on are empty
  INT NumParams = 0;
};
