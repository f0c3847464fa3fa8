// The script compiler's output with its locations moved to the sources: a
// line that begins with the location of an output file of the line map is
// given the source file and line instead; everything else of the line, and
// every other line, stays byte for byte.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "platform/launcher.h"
#include "platform/log_device.h"
#include "symbols/line_map.h"

// Whether an output still holds the text its map was made for: the output
// is read once, on its first use, and compared with the stamp of its map. An
// output that no longer matches (or cannot be read) is said once on Log,
// " Line map out of date for <output>: run vellicor.parse again.", and its
// lines pass unchanged.
class FMappedOutputCheck {
 public:
  // Map must outlive the check; outputs are read through Files.
  FMappedOutputCheck(const FProjectLineMap& Map, TCHAR Separator, FFileManager& Files, FOutputDevice& Log);
  // Name: the output's name as the map holds it.
  bool IsCurrent(const FString& Name, const FOutputLineMap& Lines);

 private:
  const FProjectLineMap& Map;
  TCHAR Separator;
  FFileManager& Files;
  FOutputDevice& Log;
  std::map<std::u16string, bool> Verdicts;  // output name -> current
};

class FCompilerOutputMapper {
 public:
  // Map must outlive the mapper. Separator is the one paths are shown with.
  // Check tells whether an output's map may be used; null trusts every map
  // (for tests of the rewriting alone).
  FCompilerOutputMapper(const FProjectLineMap& Map, TCHAR Separator, FMappedOutputCheck* Check);
  // Line (with its line end, if any) with its location rewritten: the
  // longest location at its start that names a line of a mapped output file
  // whose map is current.
  std::string Rewrite(std::string_view Line) const;

 private:
  const FProjectLineMap& Map;
  TCHAR Separator;
  FMappedOutputCheck* Check;
  TArray<FString> Folders;  // folders holding the outputs, innermost first
};

// True for a line that tells of a failed build: one that begins with a
// location followed by " : Error", the line "Compile aborted due to errors.",
// or a line that begins with "Failure" (blanks around the line ignored).
bool IsCompileFailureLine(std::string_view Line);

// Shows compiler output on the log device, each line as it arrives with the
// locations rewritten (or unchanged, without a mapper); a launched compiler
// is announced with "Executing: %s" and the program that started.
class FCompilerConsole : public FLaunchListener {
 public:
  // A null Mapper passes every line unchanged. Lines go to Log.
  FCompilerConsole(const FCompilerOutputMapper* InMapper, FOutputDevice& InLog) : Mapper(InMapper), Log(InLog) {}
  void Started(const FString& Program) override;
  void Output(std::string_view Line) override;
  // True once the program was found and started.
  bool HasStarted() const { return bStarted; }
  // True once a line told of a failed build (IsCompileFailureLine).
  bool SawFailure() const { return bFailure; }

 private:
  const FCompilerOutputMapper* Mapper;
  FOutputDevice& Log;
  bool bStarted = false;
  bool bFailure = false;
};
