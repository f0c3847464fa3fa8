/*
 * Builds the map from output lines to source lines as runs, and looks lines up in it. Appends that
 * add lines go through AppendAt, which first lets Extend lengthen the last run and otherwise
 * starts a new one at Total + 1. This keeps the runs sorted and without gaps, which the binary
 * search in Find relies on. A stamp of size and hash ties the map to one text.
 */
#include "symbols/line_map.h"

#include "text/text_hash.h"

#include <algorithm>

void FOutputLineMap::AppendLines(const FString& Source, INT FirstLine, INT Count) {
  Append(Source, FirstLine, Count, false);
}

void FOutputLineMap::AppendRepeated(const FString& Source, INT Line, INT Count) {
  Append(Source, Line, Count, true);
}

INT FOutputLineMap::SourceIndex(const FString& Source) {
  // The file written last is nearly always the one asked for again.
  if (!Runs.empty() && Sources[static_cast<size_t>(Runs.back().Source)].Exact(Source)) return Runs.back().Source;
  for (size_t I = 0; I < Sources.size(); ++I)
    if (Sources[I].Exact(Source)) return static_cast<INT>(I);
  // Names are only added at the end, so an index handed out earlier stays valid.
  Sources.push_back(Source);
  return static_cast<INT>(Sources.size() - 1);
}

bool FOutputLineMap::Extend(INT Index, INT FirstLine, INT Count, bool bRepeated) {
  if (Runs.empty() || Runs.back().Source != Index) return false;
  FLineRun& Last = Runs.back();
  // A single line is of both kinds, so it can go on a run of either.
  const bool bCounting = !bRepeated || Count == 1;
  const bool bAllSame = bRepeated || Count == 1;
  if (bAllSame && (Last.bRepeated || Last.Count == 1) && FirstLine == Last.FirstLine) {
    Last.bRepeated = true;
  } else if (!(bCounting && !Last.bRepeated && FirstLine == Last.FirstLine + Last.Count)) {
    return false;
  }
  Last.Count += Count;
  Total += Count;
  return true;
}

void FOutputLineMap::Append(const FString& Source, INT FirstLine, INT Count, bool bRepeated) {
  // Checked before SourceIndex, so that an empty append adds no source name.
  if (Count <= 0) return;
  AppendAt(SourceIndex(Source), FirstLine, Count, bRepeated);
}

void FOutputLineMap::AppendAt(INT Index, INT FirstLine, INT Count, bool bRepeated) {
  if (Count <= 0) return;
  if (Extend(Index, FirstLine, Count, bRepeated)) return;
  FLineRun Run;
  // Total still counts only the lines before this run; it grows after the run is stored.
  Run.OutputLine = Total + 1;
  Run.Count = Count;
  Run.Source = Index;
  Run.FirstLine = FirstLine;
  // A run of one line is kept as counting up, the form a later line extends.
  Run.bRepeated = bRepeated && Count > 1;
  Runs.push_back(Run);
  Total += Count;
}

bool FOutputLineMap::Find(INT Line, FString& Source, INT& SourceLine) const {
  if (Line < 1 || Line > Total) return false;
  // The last run that starts at or before Line holds it.
  auto It = std::upper_bound(Runs.begin(), Runs.end(), Line,
                             [](INT Wanted, const FLineRun& Run) { return Wanted < Run.OutputLine; });
  // The first run starts at 1 and Line is at least 1, so there is a run before It.
  const FLineRun& Run = *(It - 1);
  Source = Sources[static_cast<size_t>(Run.Source)];
  SourceLine = Run.bRepeated ? Run.FirstLine : Run.FirstLine + (Line - Run.OutputLine);
  return true;
}

void FOutputLineMap::StampText(std::u16string_view Text) { SetStamp(Text.size(), HashText(Text)); }

void FOutputLineMap::SetStamp(uint64_t Size, uint64_t Hash) {
  bStamped = true;
  TextSize = Size;
  TextHash = Hash;
}

bool FOutputLineMap::MatchesText(std::u16string_view Text) const {
  // An unstamped map matches no text, not even an empty one. A text of another length is refused
  // without being hashed.
  return bStamped && Text.size() == TextSize && HashText(Text) == TextHash;
}

const FOutputLineMap* FProjectLineMap::FindOutput(const FString& Name, FString* Key) const {
  auto Exact = Outputs.find(Name.Raw());
  if (Exact != Outputs.end()) {
    if (Key) *Key = Name;
    return &Exact->second;
  }
  // When several names differ only in case, the first in map order wins.
  for (const auto& [Stored, Lines] : Outputs) {
    if (!FString::EqualsIgnoreCase(Stored, Name.Raw())) continue;
    if (Key) *Key = FString(Stored);
    return &Lines;
  }
  return nullptr;
}
