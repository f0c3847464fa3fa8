// Counting the positions of a text that hold something, in a loop that the
// compiler vectorises: the line counts of whole files take this path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fstring.h"

// How many positions I in [From, To) of Units At counts; At(Units, I) gives
// 0 or 1. The count of a block of positions fits the 16 bits of a code
// unit, so the vector lanes stay that wide.
template <class FAt>
size_t CountPositions(const TCHAR* Units, size_t From, size_t To, FAt At) {
  constexpr size_t Block = 65535;
  size_t Count = 0;
  for (size_t Start = From; Start < To; Start += Block) {
    const size_t End = To - Start < Block ? To : Start + Block;
    uint16_t InBlock = 0;
    for (size_t I = Start; I < End; ++I) InBlock = static_cast<uint16_t>(InBlock + At(Units, I));
    Count += InBlock;
  }
  return Count;
}
