// Starting a program (the script compiler), behind an interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/fstring.h"

// Told what a launched program does, as it happens.
class FLaunchListener {
 public:
  virtual ~FLaunchListener() = default;
  // The program was found and is about to run; Program is the name of the
  // one actually started (ucc-bin where it stands in for ucc.exe).
  virtual void Started(const FString& Program) = 0;
  // One line of the program's standard output or standard error, in the
  // order written, with its line end as written (the last line may have
  // none).
  virtual void Output(std::string_view Line) = 0;
};

class FLauncher {
 public:
  virtual ~FLauncher() = default;
  // Starts Program with the words of Params (appSplitLaunchWords) as its
  // arguments, without a shell, and waits for it. Returns its exit status, or
  // -1 when it could not be started (Error then says why). With a Listener
  // the program's standard output and standard error come through a pipe to
  // it line by line; without one the program writes to our own.
  virtual int Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) = 0;
  int Launch(const FString& Program, const FString& Params, FString& Error) {
    return Launch(Program, Params, Error, nullptr);
  }
  // How a message names Program when it could not be found: the program as
  // asked, or what was looked for in its place.
  virtual FString MissingProgram(const FString& Program) const { return Program; }
};

// The words a launched program receives for Params: split at blanks, runs of
// blanks giving no empty words; a word in double quotes keeps its blanks, the
// form in which appJoinWords joins them.
TArray<FString> appSplitLaunchWords(const FString& Params);

// Cuts a stream of bytes into lines, each ending after its "\n".
class FLineSplitter {
 public:
  // Adds Bytes and hands every line they complete to Listener.
  void Add(std::string_view Bytes, FLaunchListener& Listener);
  // Hands the rest (a last line without line end), if any, to Listener.
  void Finish(FLaunchListener& Listener);

 private:
  std::string Pending;
};

// Runs the program as a child process. A name without "/" is looked up in
// the working folder first, then on PATH; a program ended by a signal
// reports 128 plus the signal number, as a shell would. On Linux the engine's
// ucc-bin stands in for a missing ucc.exe.
class FRealLauncher : public FLauncher {
 public:
  using FLauncher::Launch;
  int Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) override;
  FString MissingProgram(const FString& Program) const override;
};
