#include "text/text_hash.h"

uint64_t HashText(std::u16string_view Text) {
  uint64_t Hash = 14695981039346656037ull;
  for (char16_t C : Text) {
    Hash = (Hash ^ static_cast<uint64_t>(C & 0xFF)) * 1099511628211ull;
    Hash = (Hash ^ static_cast<uint64_t>(C >> 8)) * 1099511628211ull;
  }
  return Hash;
}
