/*
 * Finds the places in a line of compiler output where a path ending in ".uc" is followed by a line
 * number in parentheses, and tells whether such a path lies in given folders. FindLocations yields
 * the candidates, and OutputFolderNames lists folder names from the innermost outwards.
 * PathInFolders compares a path's folders with such a list from the right, so relative and
 * absolute paths can both match.
 */
#include "text/compiler_location.h"

namespace {

bool IsSeparator(char C) { return C == '/' || C == '\\'; }

char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// True when Text holds ".uc(" (any letter case) at Pos.
bool ClassFileAt(std::string_view Text, size_t Pos) {
  // The length test comes first, since the later ones read up to Pos + 3.
  return Pos + 4 <= Text.size() && Text[Pos] == '.' && Lower(Text[Pos + 1]) == 'u' && Lower(Text[Pos + 2]) == 'c' &&
         Text[Pos + 3] == '(';
}

// True for the part "..".
template <class TView>
bool IsParent(TView Part) {
  return Part.size() == 2 && Part[0] == '.' && Part[1] == '.';
}

// The parts of a path between its separators, without empty and "." parts;
// ".." parts are kept only when bKeepParents is set.
template <class TView>
TArray<TView> PathParts(TView Path, bool bKeepParents) {
  TArray<TView> Parts;
  size_t I = 0;
  while (I < Path.size()) {
    size_t End = I;
    while (End < Path.size() && Path[End] != '/' && Path[End] != '\\') ++End;
    TView Part = Path.substr(I, End - I);
    const bool bHere = Part.size() == 1 && Part[0] == '.';
    if (!Part.empty() && !bHere && (bKeepParents || !IsParent(Part))) Parts.push_back(Part);
    I = End + 1;
  }
  return Parts;
}

}  // namespace

TArray<FCompilerLocation> FindLocations(std::string_view Line) {
  TArray<FCompilerLocation> Found;
  for (size_t Pos = 0; Pos + 4 <= Line.size(); ++Pos) {
    if (!ClassFileAt(Line, Pos)) continue;
    size_t End = Pos + 4;
    long long Number = 0;
    // The test on Number ends the loop at the first value above MAXINT, long before a long long
    // could overflow.
    while (End < Line.size() && Line[End] >= '0' && Line[End] <= '9' && Number <= MAXINT) {
      Number = Number * 10 + (Line[End] - '0');
      ++End;
    }
    // End == Pos + 4 means that no digit followed the parenthesis.
    if (End == Pos + 4 || Number > MAXINT || End >= Line.size() || Line[End] != ')') continue;
    FCompilerLocation Location;
    // For "Foo.uc(64)" Pos is 3, so PathLength is 6 and Length is 10.
    Location.PathLength = Pos + 3;
    Location.Length = End + 1;
    Location.Line = static_cast<INT>(Number);
    // Later matches are longer, so inserting at the front keeps the longest first.
    Found.insert(Found.begin(), Location);
  }
  return Found;
}

TArray<FString> OutputFolderNames(const FString& ProjectFolder, const FString& OutputFolder) {
  TArray<FString> Names;
  const TArray<std::u16string_view> Output = PathParts(std::u16string_view(OutputFolder), true);
  for (size_t I = Output.size(); I-- > 0;) {
    // What lies beyond a ".." of the output folder is not known by name.
    if (IsParent(Output[I])) return Names;
    Names.push_back(FString(Output[I]));
  }
  const TArray<std::u16string_view> Project = PathParts(std::u16string_view(ProjectFolder), true);
  if (!Project.empty() && !IsParent(Project.back())) Names.push_back(FString(Project.back()));
  return Names;
}

bool PathInFolders(std::string_view Path, const TArray<FString>& Folders, FString& FileName) {
  size_t NameStart = Path.size();
  while (NameStart > 0 && !IsSeparator(Path[NameStart - 1])) --NameStart;
  // Set before the folders are compared, so it is filled on a mismatch too.
  FileName = FString::FromBytes(Path.substr(NameStart));
  const TArray<std::string_view> Parts = PathParts(Path.substr(0, NameStart), false);
  // Stops at the shorter list: a bare file name has no folders and matches.
  for (size_t K = 0; K < Folders.size() && K < Parts.size(); ++K) {
    if (!FString::EqualsIgnoreCase(FString::FromBytes(Parts[Parts.size() - 1 - K]).Raw(), Folders[K].Raw()))
      return false;
  }
  return true;
}
