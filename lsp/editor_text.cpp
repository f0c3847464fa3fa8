/*
 * Turns the system's bytes into valid UTF-8 and its columns into the editor's UTF-16 columns.
 * Utf8SequenceAt decides what counts as a character; EditorTextOfBytes and Utf16Length both walk
 * the bytes by its answer, so a column counted on raw bytes also fits the text shown. EditorColumn
 * measures the part of a line before a column, and LineOfText cuts out the line.
 */
#include "lsp/editor_text.h"

#include <algorithm>

namespace {

// The length of the valid UTF-8 sequence at Bytes[At] (1 to 4); 0 when none
// starts there. Overlong forms, surrogates and values above U+10FFFF are not
// valid.
size_t Utf8SequenceAt(std::string_view Bytes, size_t At) {
  // At must lie inside Bytes; both callers loop below its size.
  const unsigned char Lead = static_cast<unsigned char>(Bytes[At]);
  if (Lead < 0x80) return 1;
  size_t Count;
  unsigned Min;
  unsigned Value;
  // c0 and c1 could start only overlong forms, and leads above f4 only values beyond U+10FFFF.
  if (Lead >= 0xc2 && Lead <= 0xdf) {
    Count = 2, Min = 0x80, Value = Lead & 0x1f;
  } else if (Lead >= 0xe0 && Lead <= 0xef) {
    Count = 3, Min = 0x800, Value = Lead & 0x0f;
  } else if (Lead >= 0xf0 && Lead <= 0xf4) {
    Count = 4, Min = 0x10000, Value = Lead & 0x07;
  } else {
    return 0;
  }
  if (At + Count > Bytes.size()) return 0;
  for (size_t I = 1; I < Count; ++I) {
    const unsigned char Next = static_cast<unsigned char>(Bytes[At + I]);
    if ((Next & 0xc0) != 0x80) return 0;
    Value = (Value << 6) | (Next & 0x3f);
  }
  // Min catches longer overlong forms: e0 80 80 gives 0, below 0x800.
  if (Value < Min || Value > 0x10ffff || (Value >= 0xd800 && Value <= 0xdfff)) return 0;
  return Count;
}

}  // namespace

std::string EditorTextOfBytes(std::string_view Bytes) {
  std::string Out;
  Out.reserve(Bytes.size());
  for (size_t I = 0; I < Bytes.size();) {
    const size_t Count = Utf8SequenceAt(Bytes, I);
    if (Count > 0) {
      Out.append(Bytes.data() + I, Count);
      I += Count;
    } else {
      const unsigned char Byte = static_cast<unsigned char>(Bytes[I++]);
      // Two-byte UTF-8 of the byte's value: e9 becomes c3 a9.
      Out += static_cast<char>(0xc0 | (Byte >> 6));
      Out += static_cast<char>(0x80 | (Byte & 0x3f));
    }
  }
  return Out;
}

std::string EditorText(const FString& SystemText) { return EditorTextOfBytes(SystemText.ToBytes()); }

int Utf16Length(std::string_view Bytes) {
  int Units = 0;
  for (size_t I = 0; I < Bytes.size();) {
    const size_t Count = Utf8SequenceAt(Bytes, I);
    // Four-byte characters need a surrogate pair; a stray byte counts as one unit.
    Units += Count == 4 ? 2 : 1;
    I += Count > 0 ? Count : 1;
  }
  return Units;
}

int EditorColumn(std::u16string_view LoadedLine, int Column, ETextEncoding Encoding) {
  // Negative columns are raised to 0 before the cast, which would make them huge.
  const size_t Units = std::min(LoadedLine.size(), static_cast<size_t>(std::max(Column, 0)));
  if (Encoding == ETextEncoding::Utf16LE || Encoding == ETextEncoding::Utf16BE) return static_cast<int>(Units);
  return Utf16Length(FString(LoadedLine.substr(0, Units)).ToBytes());
}

std::string_view LineOfText(std::string_view Text, int Line) {
  size_t Start = 0;
  for (int Current = 1; Current < Line; ++Current) {
    const size_t End = Text.find_first_of("\r\n", Start);
    if (End == std::string_view::npos) return {};
    Start = End + (Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n' ? 2 : 1);
  }
  // Start equal to the size is the empty line after a final line end.
  if (Line < 1 || Start > Text.size()) return {};
  const size_t End = Text.find_first_of("\r\n", Start);
  return Text.substr(Start, End == std::string_view::npos ? std::string_view::npos : End - Start);
}
