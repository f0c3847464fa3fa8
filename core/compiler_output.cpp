/*
 * Takes the compiler's lines one at a time: the console notes whether a line tells of failure, has
 * the mapper rewrite it, and logs the result. The mapper looks up each location found at the
 * line's start in the line map, then asks the output check whether that map still fits the file on
 * disk. Verdicts last as long as the check, so an output changed after its first use is not read
 * again.
 */
#include "core/compiler_output.h"

#include "platform/file_text.h"
#include "text/compiler_location.h"
#include "text/display_path.h"

namespace {

// Line without its line end and the blanks around it.
std::string_view Trimmed(std::string_view Line) {
  const size_t First = Line.find_first_not_of(" \t\r\n");
  // For a line of blanks alone First is npos, and substr from there would throw.
  if (First == std::string_view::npos) return std::string_view();
  const size_t Last = Line.find_last_not_of(" \t\r\n");
  return Line.substr(First, Last - First + 1);
}

}  // namespace

FMappedOutputCheck::FMappedOutputCheck(const FProjectLineMap& InMap, TCHAR InSeparator, FFileManager& InFiles,
                                       FOutputDevice& InLog)
    : Map(InMap), Separator(InSeparator), Files(InFiles), Log(InLog) {}

bool FMappedOutputCheck::IsCurrent(const FString& Name, const FOutputLineMap& Lines) {
  auto Known = Verdicts.find(Name.Raw());
  if (Known != Verdicts.end()) return Known->second;
  const FString Output = Map.OutputFolder + Name;
  FString Text;
  const bool bCurrent = appLoadFileToString(Files, Text, Map.ProjectFolder + Output) && Lines.MatchesText(Text.Raw());
  if (!bCurrent)
    Log.Logf(TEXT(" Line map out of date for %s: run vellicor.parse again."),
             DisplayPath(Map.ProjectFolder, Output, Separator));
  // Keyed by the map's own spelling of the name, so that paths the compiler writes differently
  // share one verdict.
  Verdicts.emplace(Name.Raw(), bCurrent);
  return bCurrent;
}

FCompilerOutputMapper::FCompilerOutputMapper(const FProjectLineMap& InMap, TCHAR InSeparator,
                                             FMappedOutputCheck* InCheck)
    : Map(InMap),
      Separator(InSeparator),
      Check(InCheck),
      Folders(OutputFolderNames(InMap.ProjectFolder, InMap.OutputFolder)) {}

std::string FCompilerOutputMapper::Rewrite(std::string_view Line) const {
  // A candidate that fails a test gives way to the next, and the first to pass them all ends the
  // search.
  for (const FCompilerLocation& Location : FindLocations(Line)) {
    FString FileName;
    if (!PathInFolders(Line.substr(0, Location.PathLength), Folders, FileName)) continue;
    FString Key;
    const FOutputLineMap* Lines = Map.FindOutput(FileName, &Key);
    FString Source;
    INT SourceLine = 0;
    if (!Lines || !Lines->Find(Location.Line, Source, SourceLine)) continue;
    if (Check && !Check->IsCurrent(Key, *Lines)) continue;
    std::string Out = DisplayPath(Map.ProjectFolder, Source, Separator).ToBytes();
    Out += '(';
    Out += std::to_string(SourceLine);
    Out += ')';
    // Location.Length takes in the path and its "(line)", so "A.uc(12) : Error, x" keeps the tail
    // " : Error, x".
    Out.append(Line.substr(Location.Length));
    return Out;
  }
  return std::string(Line);
}

bool IsCompileFailureLine(std::string_view Line) {
  for (const FCompilerLocation& Location : FindLocations(Line)) {
    // Near the end of the line substr returns fewer than 8 characters, which compare unequal.
    if (Line.substr(Location.Length, 8) == " : Error") return true;
  }
  const std::string_view Text = Trimmed(Line);
  return Text == "Compile aborted due to errors." || Text.substr(0, 7) == "Failure";
}

void FCompilerConsole::Started(const FString& Program) {
  bStarted = true;
  Log.Logf(TEXT("Executing: %s"), Program);
}

void FCompilerConsole::Output(std::string_view Line) {
  // Judged on the compiler's own text, before the mapper changes its path.
  if (IsCompileFailureLine(Line)) bFailure = true;
  std::string Shown = Mapper ? Mapper->Rewrite(Line) : std::string(Line);
  // A last line without its end still ends before our next line.
  if (Shown.empty() || Shown.back() != '\n') Shown += '\n';
  Log.SerializeRaw(Shown);
}
