// What the fuzz targets share: cutting one fuzz input into its parts, and a
// check that stops the run with a readable message when a contract breaks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fstring.h"

namespace fuzz {

// Parts of an input are separated by this byte (ASCII record separator): rare
// in real text, so the seed files stay readable and mutations keep their shape.
constexpr char PartSeparator = '\x1e';

// Splits Data at PartSeparator into exactly Count parts: missing parts are
// empty, separators beyond the last part stay in it.
inline std::vector<std::string_view> SplitParts(std::string_view Data, size_t Count) {
  std::vector<std::string_view> Parts;
  while (Parts.size() + 1 < Count) {
    size_t P = Data.find(PartSeparator);
    if (P == std::string_view::npos) break;
    Parts.push_back(Data.substr(0, P));
    Data.remove_prefix(P + 1);
  }
  Parts.push_back(Data);
  while (Parts.size() < Count) Parts.emplace_back();
  return Parts;
}

// Text of a part, one character per byte, as the file loader reads 8-bit files.
inline FString Text(std::string_view Bytes) { return FString::FromBytes(Bytes); }

[[noreturn]] inline void Fail(const char* File, int Line, const char* Condition, const std::string& Detail) {
  std::fprintf(stderr, "%s:%d: contract broken: %s\n%s\n", File, Line, Condition, Detail.c_str());
  std::abort();
}

}  // namespace fuzz

// Stops the run (libFuzzer keeps the input) when Condition does not hold.
#define FUZZ_CHECK(Condition, Detail) \
  do {                                \
    if (!(Condition)) ::fuzz::Fail(__FILE__, __LINE__, #Condition, (Detail)); \
  } while (0)
