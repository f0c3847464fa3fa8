// The line map as the text of its file. One line per record, fields separated
// by a tab, lines ending in "\r\n":
//   Vellicor line map 2
//   project<TAB><project folder>
//   output<TAB><output folder>
//   file<TAB><output file name><TAB><text length><TAB><text hash>
//   <output line><TAB><count><TAB><source line><TAB><+ or =><TAB><source path>
//   end
// Each "file" record is followed by its runs in output order: "+" for lines
// counting up from the source line, "=" for lines that all came from it.
// The length (in UTF-16 code units) and the hash (text/text_hash.h, decimal)
// of the output's text tell whether the output still holds what was mapped;
// a map of the first form ("Vellicor line map 1") has neither, and its
// outputs are never trusted. In names and paths "%", tab, "\r" and "\n" are
// written as "%25", "%09", "%0D" and "%0A".
#pragma once

#include "symbols/line_map.h"

// The file text of Map; an output with an entry in Map.Records is written
// as that record.
FString LineMapText(const FProjectLineMap& Map);
// The record of the output Name with Lines, as LineMapText writes it: a run
// renders each output's record as the output is mapped, while it waits for
// the saves, rather than all of them at its end.
std::u16string OutputRecordText(std::u16string_view Name, const FOutputLineMap& Lines);
// Reads a file text into Map; false (Map untouched) when the text is not a
// complete, consistent line map (a map that cannot be trusted must not move
// error lines to wrong places).
bool ReadLineMapText(std::u16string_view Text, FProjectLineMap& Map);
