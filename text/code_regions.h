// The regions of a line as the script language reads it, left to right:
// code, string literals, name literals, line comments and block comments.
// A block comment may run on into the next line; that is the only thing one
// line hands on to the next, and the caller keeps it in an SCodeState.
//
// The regions of a line tile it: they follow each other without a gap from
// 0 to the line's size, and two neighbours of the same kind are one region,
// so a line with neither a literal nor a comment is a single Code region.
// A line end ("\r\n", "\r" or "\n") ends a string literal and a line comment
// and is code itself, unless a block comment runs on across it. A text of
// several lines therefore reads as its lines read one after the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/fstring.h"

// What a character of a line is to the script compiler.
enum class ECodeRegion : uint8_t {
  Code,         // everything that is not one of the below
  String,       // "..." with its quotes; \x escapes x; ends at the line end when unclosed
  Name,         // '...' with its quotes, a name between them
  LineComment,  // from "//" to the line end
  BlockComment  // from "/*" to the next "*/" with both markers
};

// One run of characters of one kind: Line[Begin, End).
struct SCodeRegion {
  size_t Begin = 0;
  size_t End = 0;
  ECodeRegion Kind = ECodeRegion::Code;
};

// What one line hands on to the next: whether it ends inside a block
// comment. A default state is the start of a text; a caller resets it where
// a text ends (an embedded text, a file).
struct SCodeState {
  bool bInBlockComment = false;
  void Reset() { bInBlockComment = false; }
};

// The regions of Line read from State, which is updated for the next line.
// Out is cleared and filled; the caller owns it and hands the same vector in
// line after line, so a line costs one scan and no allocation.
void ReadCodeRegions(std::u16string_view Line, SCodeState& State, TArray<SCodeRegion>& Out);

// The index of the region that holds Pos; the last region for a position at
// or past the end, 0 when there are no regions.
size_t RegionIndexAt(const TArray<SCodeRegion>& Regions, size_t Pos);
// The kind of the character at Pos (Code for a position no region holds).
ECodeRegion RegionKindAt(const TArray<SCodeRegion>& Regions, size_t Pos);
// Whether the character at Pos is code: the place where directives, calls,
// names and operators count.
inline bool IsCodeAt(const TArray<SCodeRegion>& Regions, size_t Pos) {
  return RegionKindAt(Regions, Pos) == ECodeRegion::Code;
}
// Whether the whole line is code (no literal and no comment): the common
// line, which needs no further question per position.
inline bool IsAllCode(const TArray<SCodeRegion>& Regions) {
  return Regions.size() <= 1 && (Regions.empty() || Regions[0].Kind == ECodeRegion::Code);
}

// Whether the backtick at Pos opens a directive: a backtick in code, or one
// written directly after the "//" that opens a line comment ("//`ifdef(X)",
// the form in which output lines keep their directives). False when Line
// holds no backtick at Pos.
bool IsDirectiveBacktick(std::u16string_view Line, size_t Pos, const TArray<SCodeRegion>& Regions);
