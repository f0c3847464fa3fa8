// The line map: for every output file, where each of its lines came from (a
// source file, as a path inside the project folder, and its 1-based line).
// The compiler reports errors at lines of the outputs; the map turns them back
// into the lines the user edits. Lines are counted as editors count them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/fstring.h"

// Consecutive output lines that came from one source file: either one source
// line each, counting up from FirstLine, or all from FirstLine (the lines a
// directive there generated). Runs are what keep the map small: a copied file
// is one run, however long.
struct FLineRun {
  INT OutputLine = 1;      // output line of the run's first line
  INT Count = 0;           // output lines in the run
  INT Source = 0;          // index into the output's source names
  INT FirstLine = 1;       // source line of the run's first line
  bool bRepeated = false;  // every line of the run came from FirstLine
};

// Where the lines of one output file came from, appended in output order as
// the lines are written.
class FOutputLineMap {
 public:
  // The next Count output lines are lines FirstLine, FirstLine + 1, ... of
  // Source. Count 0 adds nothing.
  void AppendLines(const FString& Source, INT FirstLine, INT Count);
  // The next Count output lines all came from line Line of Source: what a
  // directive there generated.
  void AppendRepeated(const FString& Source, INT Line, INT Count);
  // The index of Source among the output's source names, added when it is
  // new. A writer that keeps the index appends by it, so a long run of
  // lines of one file costs no comparison of names.
  INT SourceIndex(const FString& Source);
  // AppendLines and AppendRepeated for the source of index Source.
  void AppendAt(INT Source, INT FirstLine, INT Count, bool bRepeated);
  // The source file and line of output line Line; false when the map holds
  // no such line.
  bool Find(INT Line, FString& Source, INT& SourceLine) const;
  // Output lines mapped so far.
  INT NumLines() const { return Total; }
  bool IsEmpty() const { return Runs.empty(); }
  const TArray<FLineRun>& GetRuns() const { return Runs; }
  const TArray<FString>& GetSources() const { return Sources; }

  // The text the output held when it was mapped: its length and hash. The
  // map of an output is used only while the output still holds that text;
  // an output rewritten since (by a run that was stopped before it saved
  // its map, or by hand) would otherwise send its errors to wrong lines.
  void StampText(std::u16string_view Text);
  void SetStamp(uint64_t Size, uint64_t Hash);
  bool IsStamped() const { return bStamped; }
  uint64_t StampSize() const { return TextSize; }
  uint64_t StampHash() const { return TextHash; }
  // True when the map was stamped with exactly Text.
  bool MatchesText(std::u16string_view Text) const;

 private:
  void Append(const FString& Source, INT FirstLine, INT Count, bool bRepeated);
  // Adds the lines to the last run when they continue it; false otherwise.
  bool Extend(INT Source, INT FirstLine, INT Count, bool bRepeated);

  TArray<FString> Sources;  // source paths, each once
  TArray<FLineRun> Runs;    // in output order, without gaps
  INT Total = 0;
  bool bStamped = false;
  uint64_t TextSize = 0, TextHash = 0;
};

// The map of a project: the folders it was made for and its output files by
// name. The folders are in the run's "/" form ("../MyMod/", "classes/").
struct FProjectLineMap {
  FString ProjectFolder;  // the project folder as the run reached it
  FString OutputFolder;   // the output folder inside the project folder
  std::map<std::u16string, FOutputLineMap> Outputs;  // file name -> its lines
  // File name -> the output's record as the map's text writes it
  // (OutputRecordText of its entry in Outputs), for outputs rendered
  // already. Whoever changes an entry of Outputs sets or erases its record.
  std::map<std::u16string, std::u16string> Records;

  // The entry of the output file Name: the one of that exact name, else one
  // whose name differs only in letter case (as the Windows compiler may
  // print it); null when there is none. Key, when given, receives the name
  // the map holds it under.
  const FOutputLineMap* FindOutput(const FString& Name, FString* Key = nullptr) const;
};
