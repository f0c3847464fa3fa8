// The directive table: which directives a line is searched for, in which
// order they run, and whether they run while lines are being skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/source_pass.h"

// How a row finds its directive in a line.
enum class ETrigger {
  Text,         // the trigger text occurs in the line (exact, anywhere)
  LogCall,      // log calls are deleted and the line may hold one
  FunctionCall  // the line calls a function of the table
};

// When a found directive runs.
enum class ERun {
  Always,      // also on skipped lines (block structure, log deletion)
  NotSkipping  // only while lines are not being skipped
};

struct FDirectiveRow {
  const TCHAR* Trigger;  // the text searched for; empty for the function row
  ETrigger Kind;
  ERun Run;
  void (FSourcePass::*Handler)();
};

// The rows in the order in which they run on every line.
extern const FDirectiveRow GDirectiveTable[];
extern const size_t GDirectiveCount;

// The rows whose trigger begins with a backtick and occurs in Line, as bits
// by row number: the same answer as searching the line for each of them,
// from one walk over the line's backticks.
uint32_t FindBacktickTriggers(std::u16string_view Line);
