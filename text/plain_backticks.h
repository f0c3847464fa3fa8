// Backticks of plain text: a backtick that stands in a string, a name or a
// comment starts no directive. While the directives of a line run, such a
// backtick is held as PlainBacktick, a character no search for a directive
// finds, and every text taken out of the line shows it as a backtick again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/fstring.h"
#include "text/code_regions.h"

// A noncharacter of Unicode, which no source text holds.
constexpr TCHAR PlainBacktick = 0xFFFF;

// What hiding did to a line.
struct SHiddenBackticks {
  bool bHidden = false;   // at least one backtick was hidden
  bool bVisible = false;  // at least one backtick is left as it was
};

// Hides every backtick of Line that Regions (the regions of Line) put in
// plain text, except the directive form "//`" (text/code_regions.h:
// IsDirectiveBacktick) and the two directives that count anywhere in a
// line: the value insertion "`write(" and the marker "`process". A line that
// already holds PlainBacktick is left as it is, since hiding could not be
// undone there.
SHiddenBackticks HidePlainBackticks(std::u16string& Line, const TArray<SCodeRegion>& Regions);

// Text with every PlainBacktick shown as a backtick again.
void RevealBackticks(std::u16string& Text);
inline FString Revealed(FString Text) {
  RevealBackticks(Text.Raw());
  return Text;
}
