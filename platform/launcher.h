// Starting a program (the script compiler), behind an interface.
#pragma once

#include "platform/fstring.h"

class FLauncher {
 public:
  virtual ~FLauncher() = default;
  // Starts Program with the words of Params (appSplitLaunchWords) as its
  // arguments, without a shell, and waits for it. Returns its exit status, or
  // -1 when it could not be started (Error then says why).
  virtual int Launch(const FString& Program, const FString& Params, FString& Error) = 0;
};

// The words a launched program receives for Params: split at blanks, runs of
// blanks giving no empty words; a word in double quotes keeps its blanks, the
// form in which appJoinWords joins them.
TArray<FString> appSplitLaunchWords(const FString& Params);

// Runs the program as a child process. A name without "/" is looked up in
// the working folder first, then on PATH; a program ended by a signal
// reports 128 plus the signal number, as a shell would.
class FRealLauncher : public FLauncher {
 public:
  int Launch(const FString& Program, const FString& Params, FString& Error) override;
};
