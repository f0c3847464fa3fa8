// End-to-end cases of the source pass: settings, symbols and a small project
// tree in memory, an input text, and what the pass must give back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/source_pass.h"

namespace passtest {

// Settings of a case, combined with "|".
enum : unsigned { NONE = 0, CLEAN = 1, DEBUG = 2, DELETELOG = 4, NORMALIZEEOL = 8 };

// A function of the table, as the project file would have declared it.
struct FFunctionDef {
  std::string Declaration, Key, Value;
  std::vector<std::string> Params;
};

using FPairs = std::vector<std::pair<std::string, std::string>>;

// Counters after the pass; -1 leaves one unchecked.
struct FCounters {
  int LineNumber = -1, RelativeLine = -1, TotalLines = -1;
};

struct FPassCase {
  std::string name;
  unsigned settings = NONE;
  std::string input;
  std::string expected;                 // the returned text
  std::vector<std::string> log;         // every log line, in order
  int fileError = 0, stopAll = 0;
  FPairs globals;                       // global variables, in definition order
  FPairs namespaces;                    // global namespaces
  std::vector<FFunctionDef> functions;  // the function table
  FPairs files;                         // project files (path below the project folder, bytes)
  std::vector<std::string> folders;     // empty folders of the project
  FCounters counters;
  // Local variables after the pass, in the store's text form; unchecked
  // when not given.
  bool bCheckLocals = false;
  std::string locals;

  // Builders, so a table reads as one line of facts per case.
  FPassCase& With(unsigned Settings) { settings |= Settings; return *this; }
  FPassCase& In(std::string Text) { input = std::move(Text); return *this; }
  FPassCase& Out(std::string Text) { expected = std::move(Text); return *this; }
  FPassCase& Log(std::vector<std::string> Lines) { log = std::move(Lines); return *this; }
  FPassCase& FileError() { fileError = 1; return *this; }
  FPassCase& StopAll() { stopAll = 1; return *this; }
  FPassCase& Global(std::string Name, std::string Value) { globals.emplace_back(std::move(Name), std::move(Value)); return *this; }
  FPassCase& Namespace(std::string Name, std::string Value) { namespaces.emplace_back(std::move(Name), std::move(Value)); return *this; }
  FPassCase& Function(FFunctionDef Def) { functions.push_back(std::move(Def)); return *this; }
  FPassCase& File(std::string Path, std::string Bytes) { files.emplace_back(std::move(Path), std::move(Bytes)); return *this; }
  FPassCase& Folder(std::string Path) { folders.push_back(std::move(Path)); return *this; }
  FPassCase& Counters(int Line, int Relative, int Total) { counters = {Line, Relative, Total}; return *this; }
  FPassCase& Locals(std::string Store) { bCheckLocals = true; locals = std::move(Store); return *this; }
};

inline FPassCase Case(std::string Name) {
  FPassCase C;
  C.name = std::move(Name);
  return C;
}

// What the pass did.
struct FPassOutcome {
  std::string Output;
  std::vector<std::string> Log;
  int FileError = 0, StopAll = 0;
  int LineNumber = 0, RelativeLine = 0, TotalLines = 0;
  std::string Locals;
  // Where each line of the output came from, as the pass mapped it: one
  // "file:line" per output line, the file as a path below the project.
  std::vector<std::string> Map;
  int Runs = 0;  // runs the map holds them in
};

// The project every case runs in.
constexpr const char* ProjectPath = "Proj/";
// The input folder in the form a run hands it to the pass.
constexpr const char* InputDir = "classes/preprocessor/";
constexpr const char* FileName = "Test.uc";
constexpr const char* ClassName = "Test";
constexpr const char* PackageName = "MyPkg";
// "__DATE__" of the fixed clock.
constexpr const char* DateText = "05-03-2009 9:05";

// A located diagnostic line as the pass prints it; File is the path below the
// project folder, the input file by default.
inline std::string WarningAt(int Line, const std::string& Message,
                             const std::string& File = std::string(InputDir) + FileName) {
  return std::string(ProjectPath) + File + "(" + std::to_string(Line) + ") : Warning, " + Message;
}
inline std::string ErrorAt(int Line, const std::string& Message,
                           const std::string& File = std::string(InputDir) + FileName) {
  return std::string(ProjectPath) + File + "(" + std::to_string(Line) + ") : Error, " + Message;
}

// The debug line that says where a definition took effect, and where a
// name was defined when a second definition has no effect.
inline std::string DefinedAt(int Line, const std::string& File = std::string(InputDir) + FileName) {
  return "......defined at " + std::string(ProjectPath) + File + "(" + std::to_string(Line) + ")";
}
inline std::string AlreadyDefinedAt(int Line, const std::string& File = std::string(InputDir) + FileName) {
  return "......already defined at " + std::string(ProjectPath) + File + "(" + std::to_string(Line) + ")";
}

// Runs the case's input through a fresh pass.
FPassOutcome RunPass(const FPassCase& Case);
// Runs the case and checks every expectation, naming the case on failure.
void ExpectPass(const FPassCase& Case);

// UTF-8 conversions for fixtures.
FString Text(const std::string& Utf8);
std::string Utf8(const FString& Text);

}  // namespace passtest
