// Interrupts: Ctrl-C, SIGTERM or SIGHUP (on Windows Ctrl-C, Ctrl-Break and
// the console closing) end the run at once. Outputs are only ever replaced
// by a rename of a complete temporary file, so what an interrupt must tidy
// up is the one temporary file being written at that moment, if any; then
// "Interrupted." is printed and the process ends with status 130.
#pragma once

#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

// Installs the handlers; the host calls it once before the run.
void appInstallInterruptHandler();

// The status of a run that was interrupted.
constexpr int InterruptedExitStatus = 130;

// Bookkeeping for the real file manager: the file it is creating now, which an
// interrupt removes. Untrack with the same path clears it again; another path
// is ignored. On Windows, where the handler runs on a thread of its own, a
// tracked file also holds the handler off until it is untracked, so that the
// process never ends between the creation of a file and its removal.
#ifdef _WIN32
void appTrackNewFile(const std::wstring& OsPath);
void appUntrackNewFile(const std::wstring& OsPath);
#else
void appTrackNewFile(const std::string& OsPath);
void appUntrackNewFile(const std::string& OsPath);
#endif

#ifndef _WIN32
// Holds interrupts off while it lives; one that comes meanwhile is delivered
// when it ends. The file manager holds them from the creation of a file to
// its tracking, so that no interrupt finds a file that is ours but not yet
// tracked. (On Windows the tracking lock does the same.)
class FInterruptHold {
 public:
  FInterruptHold();
  ~FInterruptHold();
  FInterruptHold(const FInterruptHold&) = delete;
  FInterruptHold& operator=(const FInterruptHold&) = delete;

 private:
  sigset_t Previous;  // the mask to restore
};
#endif
