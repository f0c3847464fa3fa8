// Where a name was defined. Every variable, namespace and function keeps the
// place of the definition that holds: the file and line of its directive in
// a source, the line of the project file that declares it, or the command
// line. A debug trace prints it with each definition, and the editor shows
// it on hover and jumps to it (FFileScope::DefinitionPlace, FindDefinition).
#pragma once

#include <cstdint>
#include <utility>

#include "platform/fstring.h"

// What defined a name.
enum class EDefinedIn : uint8_t {
  Nowhere,      // not recorded: a store filled from its text form
  SourceFile,   // a directive of a source or of an embedded file
  ProjectFile,  // an entry of the project file ([globals], [namespace], [functions])
  CommandLine   // a word of the command line
};

struct SDefinitionPlace {
  EDefinedIn In = EDefinedIn::Nowhere;
  // SourceFile: the file's path inside the project folder, as the line map
  // names sources (the project path followed by it reaches the file).
  // ProjectFile: the project file as "project=" named it. Empty otherwise.
  FString File;
  // 1-based, as editors count lines; 0 for the command line and Nowhere.
  INT Line = 0;

  static SDefinitionPlace InSource(FString PathInProject, INT Line) {
    return {EDefinedIn::SourceFile, std::move(PathInProject), Line};
  }
  static SDefinitionPlace InProjectFile(FString ProjectFile, INT Line) {
    return {EDefinedIn::ProjectFile, std::move(ProjectFile), Line};
  }
  static SDefinitionPlace OnCommandLine() { return {EDefinedIn::CommandLine, FString(), 0}; }
};

// How a trace names a place: "<path>(<line>)", the path as diagnostics show
// it (a source's from ProjectPath, the project file's as given, with
// Separator), or "command line"; "unknown" when nothing was recorded.
FString DescribePlace(const SDefinitionPlace& Place, const FString& ProjectPath, TCHAR Separator);

// The kinds of names that have a place.
enum class ESymbolKind : uint8_t { Variable, Namespace, Function };

// A name's definition: what kind of name it is and where it was defined.
struct SSymbolDefinition {
  ESymbolKind Kind = ESymbolKind::Variable;
  SDefinitionPlace Place;
};
