#include "text/text_hash.h"

#include <cstring>

namespace {

// One round of mixing: the multiply spreads every bit of Word over the
// upper half, the shift brings it back down.
uint64_t Mix(uint64_t Hash, uint64_t Word) {
  Hash = (Hash ^ Word) * 0x9E3779B97F4A7C15ull;
  return Hash ^ (Hash >> 29);
}

}  // namespace

uint64_t HashText(std::u16string_view Text) {
  // Four code units at a time: a large output is hashed at memory speed.
  uint64_t Hash = 0x243F6A8885A308D3ull ^ Text.size();
  size_t I = 0;
  for (; I + 4 <= Text.size(); I += 4) {
    uint64_t Word;
    std::memcpy(&Word, Text.data() + I, sizeof Word);
    Hash = Mix(Hash, Word);
  }
  uint64_t Tail = 0;
  for (size_t Shift = 0; I < Text.size(); ++I, Shift += 16) Tail |= static_cast<uint64_t>(Text[I]) << Shift;
  return Mix(Mix(Hash, Tail), Text.size());
}
