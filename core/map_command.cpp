/*
 * Turns the compiler's raw output into lines whose locations name the sources. Main loads the
 * project's line map, builds the check, the mapper and the console on it, then sends a log file or
 * a byte input through PassInput, which splits the bytes into lines for the console. The status is
 * settled after the whole input has gone through.
 */
#include "core/map_command.h"

#include <string>

#include "core/compiler_output.h"
#include "core/line_map_file.h"
#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/path_style.h"

namespace {

std::unique_ptr<UCommandlet> ConstructMap() { return std::make_unique<UMapCommandlet>(); }

// The class-load hook: the commandlet prints nothing of its own before the
// output, so that the output stays as the compiler wrote it.
void StaticConstructMap() {}

// Feeds the whole input to Console, piece by piece as it arrives.
void PassInput(FByteInput& Input, FCompilerConsole& Console) {
  FLineSplitter Lines;
  std::string Chunk;
  while (Input.Read(Chunk)) Lines.Add(Chunk, Console);
  Lines.Finish(Console);
}

}  // namespace

const FClassRecord autoclassUMap = {TEXT("Vellicor"), TEXT("Map"), sizeof(UMapCommandlet), &StaticConstructMap,
                                    &ConstructMap};

INT UMapCommandlet::Main(const FString& Parms) {
  guard(UMapCommandlet::Main);
  FString ProjectParam;
  if (!Parse(*Parms, TEXT("project="), ProjectParam) || ProjectParam.IsEmpty()) {
    GWarn->Log(TEXT("Usage: ucc vellicor.map project=<project_dir|project_file.upc> [-bIsPackage] [log=<file>]"));
    // Main returns 0 here and on its other paths; the outcome travels in Status, which
    // ExitStatus() hands out.
    Status = 2;
    return 0;
  }
  const INT bIsPackage = appStrfind(*Parms, TEXT("-bIsPackage")) != nullptr;
  FProjectLineMap Map;
  const bool bMap = LoadLineMap(LineMapFile(ProjectParam, bIsPackage), Map);
  if (!bMap) GWarn->Logf(TEXT(" No line map for project %s: run vellicor.parse first."), ProjectParam);
  FMappedOutputCheck Check(Map, appPathSeparator(), *GFileManager, *GWarn);
  const FCompilerOutputMapper Mapper(Map, appPathSeparator(), &Check);
  FCompilerConsole Console(bMap ? &Mapper : nullptr, *GWarn);

  FString LogFile;
  if (Parse(*Parms, TEXT("log="), LogFile)) {
    std::string Bytes;
    if (!GFileManager->ReadFile(LogFile, Bytes)) {
      GWarn->Logf(TEXT(" Log file not readable: %s"), LogFile);
      Status = 1;
      return 0;
    }
    // The file goes in as a single piece, down the same path as standard input.
    FMemoryInput Whole({std::move(Bytes)});
    PassInput(Whole, Console);
  } else {
    FStdinInput Stdin;
    PassInput(Input ? *Input : Stdin, Console);
  }
  // Asked once the input is through, since a failure line may come last. A missing map gives 1
  // even when the compiler reports success.
  Status = !bMap || Console.SawFailure() ? 1 : 0;
  return 0;
  unguard;
}
