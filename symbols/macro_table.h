// The built-in macros: their names, the debug lines that report them and
// where each value comes from, with the orders in which the places that
// insert them apply them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/fstring.h"

class FFileScope;

// One built-in macro.
enum class EMacro : uint8_t { File, Line, RelativeLine, TotalLines, Class, Date, Self, EngineVersion };

struct FMacroRow {
  const TCHAR* Name;     // as it is written in a source, for example "__FILE__"
  const TCHAR* Message;  // debug line when it is inserted into a line; "%s" is the value
  // Debug line when a condition operand names it; null when a condition
  // keeps the name as literal text.
  const TCHAR* ConditionMessage;
  // The value for the file being processed.
  FString (*Value)(FFileScope& Scope);
  // A line counter: in a condition operand only the name as written in
  // upper case is replaced; the other macros replace the operand whole.
  bool bCounter;
};

// The row of a macro.
const FMacroRow& MacroRow(EMacro Macro);

// The order of the source pass for lines outside directives.
extern const std::array<EMacro, 8> GLineMacroOrder;
// The order for the text of an expanded function call; it is also the
// order in which condition operands are tested.
extern const std::array<EMacro, 8> GExpansionMacroOrder;
// The macros a local namespace value resolves when it is defined, and a
// global one each time it applies.
extern const std::array<EMacro, 4> GNamespaceMacroOrder;
