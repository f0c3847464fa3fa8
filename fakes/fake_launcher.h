// The program launcher of the tests and fuzz targets: starts nothing. Part of
// the test-support library; the product programs never link it.
#pragma once

#include <functional>
#include <string>

#include "platform/launcher.h"

// Records every launch and answers with a preset status; a listener is told
// of the start (under StartedAs, or the program's name) and given Output.
class FFakeLauncher : public FLauncher {
 public:
  struct FCall {
    FString Program, Params;
  };
  using FLauncher::Launch;
  // Records the call; a Status of -1 also sets Error, as a failed start does.
  int Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) override;
  TArray<FCall> Calls;
  int Status = 0;              // -1 simulates a program that cannot be started
  FString StartedAs;           // the name the program starts under; empty: as asked
  TArray<std::string> Output;  // the lines the program prints, with their line ends
  // Called while the program "runs" (after its start, before its status):
  // a test looks at the files then, or writes what the program would. Its
  // value, when set, is the status.
  std::function<int()> OnLaunch;
};
