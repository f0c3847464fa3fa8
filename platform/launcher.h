// Starting a program (the script compiler), behind an interface.
#pragma once

#include "platform/fstring.h"

class FLauncher {
 public:
  virtual ~FLauncher() = default;
  // Starts Program with the blank-separated words of Params, without a shell,
  // and waits for it. Returns its exit status, or -1 when it could not be
  // started (Error then says why).
  virtual int Launch(const FString& Program, const FString& Params, FString& Error) = 0;
};

// Looks the program up in the working directory, then on PATH, and runs it.
class FRealLauncher : public FLauncher {
 public:
  int Launch(const FString& Program, const FString& Params, FString& Error) override;
};

// Records every launch and answers with a preset status.
class FFakeLauncher : public FLauncher {
 public:
  struct FCall {
    FString Program, Params;
  };
  int Launch(const FString& Program, const FString& Params, FString& Error) override;
  TArray<FCall> Calls;
  int Status = 0;  // -1 simulates a program that cannot be started
};
