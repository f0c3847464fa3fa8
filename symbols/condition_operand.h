// The characters of a condition operand, as the grammar of conditions reads
// them (symbols/condition_grammar.cpp): any but blanks, tabs and ( ) ! & | < > =.
// Whoever reads conditions as the pass does (the editor's facts) asks here.
#pragma once

bool IsConditionOperandChar(char16_t C);
