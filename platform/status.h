// The outcome of an operation that can fail for a reason of the system: a
// success, or a failure that names the path it concerns and says, in the
// system's own words, why. Every failing file operation of the system
// reports one, so that a message can tell the user what went wrong where.
#pragma once

#include "platform/fstring.h"

class FStatus {
 public:
  // A success; a status that was never set means nothing went wrong.
  FStatus() = default;

  static FStatus Ok() { return FStatus(); }
  // A failure concerning Path, for Reason (appSystemReason and the like give
  // the system's text).
  static FStatus Failed(const FString& Path, const FString& Reason);

  bool IsOk() const { return !bFailed; }
  // True on success, so that `if (!Files.ReadFile(...))` reads as it did when
  // the operations answered with a bool.
  explicit operator bool() const { return !bFailed; }

  // What the failure concerns and why; empty on success.
  const FString& Path() const { return FailedPath; }
  const FString& Reason() const { return FailedReason; }
  // "<path>: <reason>" (the reason alone when no path is named); empty on
  // success.
  FString Message() const;

 private:
  bool bFailed = false;
  FString FailedPath;
  FString FailedReason;
};

// The system's text for an error number of the C library (ENOENT gives "No
// such file or directory"), without a line end. Safe to call from any thread.
FString appSystemReason(int Errno);

#ifdef _WIN32
// The system's text for a Windows error code (GetLastError), as
// FormatMessageW gives it without its line end and final full stop, so that
// it reads like the POSIX texts; "system error <code>" when Windows has none.
FString appWindowsReason(unsigned long Code);
#endif
