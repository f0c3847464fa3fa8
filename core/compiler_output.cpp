#include "core/compiler_output.h"

#include "text/compiler_location.h"
#include "text/display_path.h"

namespace {

// Line without its line end and the blanks around it.
std::string_view Trimmed(std::string_view Line) {
  const size_t First = Line.find_first_not_of(" \t\r\n");
  if (First == std::string_view::npos) return std::string_view();
  const size_t Last = Line.find_last_not_of(" \t\r\n");
  return Line.substr(First, Last - First + 1);
}

}  // namespace

FCompilerOutputMapper::FCompilerOutputMapper(const FProjectLineMap& InMap, TCHAR InSeparator)
    : Map(InMap), Separator(InSeparator), Folders(OutputFolderNames(InMap.ProjectFolder, InMap.OutputFolder)) {}

std::string FCompilerOutputMapper::Rewrite(std::string_view Line) const {
  for (const FCompilerLocation& Location : FindLocations(Line)) {
    FString FileName;
    if (!PathInFolders(Line.substr(0, Location.PathLength), Folders, FileName)) continue;
    const FOutputLineMap* Lines = Map.FindOutput(FileName);
    FString Source;
    INT SourceLine = 0;
    if (!Lines || !Lines->Find(Location.Line, Source, SourceLine)) continue;
    std::string Out = DisplayPath(Map.ProjectFolder, Source, Separator).ToBytes();
    Out += '(';
    Out += std::to_string(SourceLine);
    Out += ')';
    Out.append(Line.substr(Location.Length));
    return Out;
  }
  return std::string(Line);
}

bool IsCompileFailureLine(std::string_view Line) {
  for (const FCompilerLocation& Location : FindLocations(Line)) {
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
  if (IsCompileFailureLine(Line)) bFailure = true;
  std::string Shown = Mapper ? Mapper->Rewrite(Line) : std::string(Line);
  // A last line without its end still ends before our next line.
  if (Shown.empty() || Shown.back() != '\n') Shown += '\n';
  Log.SerializeRaw(Shown);
}
