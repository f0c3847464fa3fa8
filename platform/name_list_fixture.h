// Lists of file names written and shown in a line, for the listing tests.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/fstring.h"

namespace nametest {

// The names as a listing would give them.
inline TArray<FString> Names(std::initializer_list<const TCHAR*> List) {
  TArray<FString> Out;
  for (const TCHAR* Name : List) Out.push_back(FString(Name));
  return Out;
}

// "[a][b]": a listing in one comparable line.
inline std::string Show(const TArray<FString>& List) {
  std::string Out;
  for (const FString& Name : List) Out += "[" + Name.ToUtf8() + "]";
  return Out;
}

}  // namespace nametest
