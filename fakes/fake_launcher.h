// The program launcher of the tests and fuzz targets: starts nothing. Part of
// the test-support library; the product programs never link it.
#pragma once

#include "platform/launcher.h"

// Records every launch and answers with a preset status.
class FFakeLauncher : public FLauncher {
 public:
  struct FCall {
    FString Program, Params;
  };
  // Records the call; a Status of -1 also sets Error, as a failed start does.
  int Launch(const FString& Program, const FString& Params, FString& Error) override;
  TArray<FCall> Calls;
  int Status = 0;  // -1 simulates a program that cannot be started
};
