// Function calls replaced by the bodies of their functions.
//
// A call is a function's name standing in code as a whole word (no letter,
// digit or "_" next to it on either side, and no "." before it, which makes
// it a member of something else), directly followed by "(", up to the ")"
// that closes it on the same text. Parentheses nest; the commas between them
// at depth 0 split the arguments, and brackets and commas in literals and
// comments are text. Each argument is trimmed of blanks.
//
// A call is replaced by its function's body in which every parameter, as a
// whole word and wherever it stands (in the body's strings too), is replaced
// by its argument, all parameters at once: an inserted argument is never read
// for another parameter. Arguments are expanded before they are inserted;
// the body is then read again for calls, except inside the arguments it
// received, which are expanded already. A function is not expanded inside
// its own expansion, so a body may name its own function. Line breaks are
// removed from the body and the arguments.
//
// Everything here is a function of its arguments: the caller reports the
// problems as located diagnostics and applies the macros and namespaces to
// the text it gets back.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/fstring.h"
#include "symbols/function_table.h"
#include "text/code_regions.h"

// How deep expansions may nest: a call in an argument or a body of another
// call is one level deeper. Deeper than this, expansion stops with an error,
// so that a line with hundreds of nested calls cannot exhaust the stack.
constexpr INT MaxCallNesting = 64;
// The longest text one call may expand to. Nested calls whose bodies use a
// parameter twice double their text with every level; past this length the
// expansion stops with an error instead of filling the memory.
constexpr size_t MaxCallExpansion = size_t(1) << 20;

// A table of functions: Count records from Functions on, in table order.
struct SFunctionTable {
  const SFunction* Functions = nullptr;
  INT Count = 0;
};

// The first function named Name (exact, letter case matters) in Tables,
// searched table after table (the project's functions first, then those a
// file defines); null when there is none. Records without a key are never
// found.
const SFunction* FindFunction(const TArray<SFunctionTable>& Tables, std::u16string_view Name);

// A call written in the line, for the editor: Line[Begin, End) is the name,
// the parentheses and the arguments.
struct SCallSite {
  const SFunction* Function = nullptr;
  size_t Begin = 0;
  size_t End = 0;
  bool bExpanded = false;  // false when it stays as written (wrong argument count, expansion stopped)
};

// A mistake found while expanding, for the caller to report at the line.
struct SCallProblem {
  // "Max2 takes 2 argument(s), 1 given", "function calls nested too deep: Max2",
  // "function call expansion too long: Max2"
  FString Text;
  // 0-based position in the line of the call it concerns; for a call in a
  // body, of the call written in the line that led to it
  size_t Column = 0;
  // The expansion stopped here (nesting or length past its bound); a call
  // with the wrong number of arguments only stays as written.
  bool bStops = false;
};

// What the expansion of one line gives. Handed in again line after line, so
// its vectors keep their room.
struct SCallExpansion {
  bool bChanged = false;  // a call was expanded; Text holds the new line
  FString Text;           // the new line when bChanged, else empty (the line stays as it is)
  TArray<SCallProblem> Problems;
  TArray<SCallSite> Calls;  // the calls written in the line (also those in arguments), in order of Begin
};

// Expands the calls in Line, whose regions (text/code_regions.h, read with
// the state the line starts in) are Regions; empty Regions count the whole
// line as code. Functions are looked up in Tables.
//
// A call whose argument count differs from its function's parameter count
// stays as written, arguments and all, with a problem "<name> takes <n>
// argument(s), <m> given"; an empty list "F()" fits a function of no
// parameter and one of one parameter (which gets an empty argument). When expansion stops (nesting
// past MaxCallNesting, a text longer than MaxCallExpansion), the call written
// in the line that led there stays as written, with one problem, and the
// rest of the line is left as it is.
//
// A call that is the only code on its line (blanks before it; blanks, a ";"
// and the line end after it) becomes a statement of its own: the text before
// it, the expansion, ";" and "\r\n". Otherwise, and always when
// bStatements is false (a piece of a line, such as a call written with a
// backtick inside a string), every call is replaced in place, left to right.
void ExpandCalls(std::u16string_view Line, const TArray<SCodeRegion>& Regions, const TArray<SFunctionTable>& Tables,
                 SCallExpansion& Out, bool bStatements = true);
