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

// The file text of Map.
FString LineMapText(const FProjectLineMap& Map);
// Reads a file text into Map; false (Map untouched) when the text is not a
// complete, consistent line map (a map that cannot be trusted must not move
// error lines to wrong places).
bool ReadLineMapText(std::u16string_view Text, FProjectLineMap& Map);
