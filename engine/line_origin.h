// Where the pass is in its sources, and where the lines it writes came from.
// The frame a line is read from knows its file and the editor line it is at;
// the diagnostics and the line map of the output both read that one origin.
#pragma once

#include <string_view>

#include "platform/fstring.h"
#include "symbols/line_map.h"

// The source of the line being processed: its file (the index of the file
// among the output's source names) and the editor line the line starts on.
struct FLineOrigin {
  INT Source = 0;
  INT Line = 1;
  // Editor lines the source line covers: 1, unless it holds a lone "\n" or
  // "\r" of a text that also ends lines with "\r\n".
  INT Span = 1;
  // The line began in an embedded text and ran on across its end: all of it
  // counts where it began.
  bool bJoined = false;
};

// Appends to the line map of an output as text is appended to the output.
// The text need not end its last line: what comes next then continues that
// output line, which keeps the place it was given first.
class FOutputLineRecorder {
 public:
  explicit FOutputLineRecorder(FOutputLineMap* Map = nullptr) : Map(Map) {}
  // Appended (Lines editor lines, as CountEditorLines counts them) was just
  // appended to the output and came from Origin. A text of as many lines as
  // its source line maps line for line; any other (what a directive there
  // generated or changed) maps every line to the origin's line.
  void Record(std::u16string_view Appended, INT Lines, const FLineOrigin& Origin);
  // Appended (Lines editor lines) is lines FirstLine, FirstLine + 1, ... of
  // the file of index Source: an embedded text written as it is.
  void RecordLines(std::u16string_view Appended, INT Lines, INT Source, INT FirstLine);

 private:
  void Append(std::u16string_view Appended, INT Lines, INT Source, INT FirstLine, bool bRepeated);

  FOutputLineMap* Map;
  bool bOpen = false;       // the output ends inside a line
  bool bEndsWithCr = false;  // the output ends with a "\r" that a "\n" would join
};
