/*
 * Keeps the constant data behind the built-in macros: a table of names, debug messages and value
 * functions, and three orders for walking it. An EMacro value is the index of its row, so the enum
 * and the table must be kept in the same order. The value functions read the file scope when they
 * are called, so a row follows the current file and line without being updated. InsertMacros
 * applies an order one macro at a time to the text left by the previous one, which is why the
 * orders differ in result as well as in sequence.
 */
#include "symbols/macro_table.h"

#include "symbols/file_scope.h"

namespace {

FString Number(INT Value) { return FString::Printf(TEXT("%i"), Value); }

// By EMacro.
const FMacroRow MacroRows[] = {
    {TEXT("__FILE__"), TEXT("...macro __FILE__ found. Value inserted: %s"),
     TEXT("......macro __FILE__ found. Value inserted: %s"), [](FFileScope& P) { return P.FileName; }, false},
    {TEXT("__LINE__"), TEXT("...macro __LINE__ found. Value inserted: %s"),
     TEXT("...macro __LINE__ found. Value inserted: %s"), [](FFileScope& P) { return Number(P.LineNumber); }, true},
    {TEXT("__RELATIVE_LINE__"), TEXT("...macro __RELATIVE_LINE__ found. Value inserted: %s"),
     TEXT("...macro __RELATIVE_LINE__ found. Value inserted: %s"), [](FFileScope& P) { return Number(P.RelativeLine); },
     true},
    {TEXT("__TOTAL_LINES__"), TEXT("...macro __TOTAL_LINES__ found. Value inserted: %s"),
     TEXT("...macro __TOTAL_LINES__ found. Value inserted: %s"), [](FFileScope& P) { return Number(P.TotalLines); }, true},
    {TEXT("__CLASS__"), TEXT("...macro __CLASS__ found. Value inserted: %s"),
     TEXT("......macro __CLASS__ found in directive `if. Value used: %s"), [](FFileScope& P) { return P.ClassName; },
     false},
    {TEXT("__DATE__"), TEXT("...macro __DATE__ found. Value inserted: %s"), nullptr,
     [](FFileScope& P) { return P.GetTime(); }, false},
    {TEXT("__SELF__"), TEXT("...macro __SELF__ found. Value inserted: %s"),
     TEXT("......macro __SELF__ found in directive `if. Value used: %s"), [](FFileScope& P) { return P.Settings.PackageName; },
     false},
    {TEXT("__UENGINEVERSION__"), TEXT("...macro __UENGINEVERSION__ found. Value inserted: %s"),
     TEXT("......macro __UENGINEVERSION__ found in directive `if. Value used: %s"),
     [](FFileScope& P) { return P.Settings.EngineVersionText; }, false},
};

// Checks the number of rows only; their sequence has to be matched to EMacro by hand.
static_assert(sizeof(MacroRows) / sizeof(MacroRows[0]) == 8, "one row per macro");

}  // namespace

// The index is not range-checked: EMacro::Class is 4 and gives the fifth row, "__CLASS__".
const FMacroRow& MacroRow(EMacro Macro) { return MacroRows[static_cast<size_t>(Macro)]; }

const std::array<EMacro, 8> GLineMacroOrder = {EMacro::File,  EMacro::Line, EMacro::RelativeLine, EMacro::TotalLines,
                                               EMacro::Class, EMacro::Date, EMacro::Self,         EMacro::EngineVersion};
// The counters come before File, so a file name holding "__LINE__" keeps that text, while one
// holding "__DATE__" still receives the date.
const std::array<EMacro, 8> GExpansionMacroOrder = {EMacro::Line,  EMacro::RelativeLine, EMacro::TotalLines,
                                                    EMacro::File,  EMacro::Class,        EMacro::Date,
                                                    EMacro::Self,  EMacro::EngineVersion};
// A macro left out here, such as "__LINE__", stays as text in the namespace value.
const std::array<EMacro, 4> GNamespaceMacroOrder = {EMacro::File, EMacro::Class, EMacro::Date, EMacro::Self};
