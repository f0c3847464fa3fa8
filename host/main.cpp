// The `ucc` host: runs one commandlet named on the command line.
//
//   ucc vellicor.parse <words...>
//
// Exit status: 0 for a run without fault, 1 when the commandlet recorded a
// fault, 2 for an unknown commandlet, 3 for an unexpected failure (the unwind
// trace is printed).
#include <cstdio>
#include <exception>
#include <string>

#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/log_device.h"

namespace {

// The commandlets this host knows, by "package.class".
const FClassRecord* const GClasses[] = {&autoclassUParse};

const FClassRecord* FindClass(const FString& Name) {
  for (const FClassRecord* Record : GClasses) {
    if (Name == FString(Record->Package) + TEXT(".") + Record->Name) return Record;
  }
  return nullptr;
}

void PrintTrace(const char* What) {
  GWarn->Logf(TEXT("Critical error: %s"), FString::FromUtf8(What));
  FString History;
  for (const FString& Entry : appUnwindTrace()) {
    if (!History.IsEmpty()) History += TEXT(" <- ");
    History += Entry;
  }
  GWarn->Logf(TEXT("History: %s"), History);
}

int Run(int argc, char** argv) {
  TArray<FString> Words;
  for (int I = 1; I < argc; ++I) Words.push_back(FString::FromUtf8(argv[I]));
  appSetCmdLine(appJoinWords(Words));
  if (Words.empty()) {
    GWarn->Log(TEXT("Usage: ucc vellicor.parse project=<project_dir|project_file.upc> [-option...] [-globals...]"));
    return 2;
  }
  const FClassRecord* Record = FindClass(Words[0]);
  if (!Record) {
    GWarn->Logf(TEXT("Error: unknown commandlet %s"), Words[0]);
    return 2;
  }
  TArray<FString> Rest(Words.begin() + 1, Words.end());
  try {
    Record->StaticConstructor();
    std::unique_ptr<UCommandlet> Commandlet = Record->Construct();
    Commandlet->InitExecution();
    Commandlet->Main(appJoinWords(Rest));
    return Commandlet->ExitStatus();
  } catch (const std::exception& Failure) {
    PrintTrace(Failure.what());
  } catch (...) {
    PrintTrace("unknown failure");
  }
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  int Status = Run(argc, argv);
  FStdoutLog::Flush();
  return Status;
}
