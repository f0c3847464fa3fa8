// Reading one entry of the project file's "functions" section, such as
// "Max2(a,b)=(a>b?a:b)", into a record of the function table.
#pragma once

#include <cstdint>

#include "platform/fstring.h"
#include "symbols/function_table.h"

// How an entry was taken.
enum class EFunctionDeclaration : uint8_t {
  Accepted,       // the record is filled
  NoDeclaration,  // the key is not "name(p1,...)"
  TooManyParams   // a sound declaration with more than MaxFunctionParams parameters
};

// The outcome of reading an entry: what happened and, when the entry is
// refused, the text of the warning that says why.
struct SFunctionDeclaration {
  EFunctionDeclaration Result = EFunctionDeclaration::Accepted;
  FString Message;  // "<key> is no function declaration", "<key> has more than 8 parameters"; empty when accepted
};

// Reads the entry Key=Body. A declaration is a name, "(", the parameter
// names separated by commas, and ")", with blanks allowed around each name
// and around the brackets; "f()" and "f( )" declare no parameter. Refused:
// no "(" or ")", text after the ")", an empty name or one that is no name,
// an empty parameter or one that is no name ("f(a,)", "f((a))"), the same
// parameter twice (letter case matters, as it does in the body). Names and
// parameters are names of the script language: a letter or "_" followed by
// letters, digits and "_". Out is filled only when the entry is accepted:
// Declaration is Key as written, Key the name, Value the body as written.
SFunctionDeclaration ParseFunctionDeclaration(const FString& Key, const FString& Body, SFunction& Out);

// Whether Text is a name of the script language.
bool IsScriptName(std::u16string_view Text);
