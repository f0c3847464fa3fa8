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

// Bookkeeping for the real file manager: the file each thread is creating
// now, which an interrupt removes. Untrack, on the same thread and with the
// same path, clears it again; another path is ignored. On Windows, where the
// handler runs on a thread of its own, a tracked file also holds the handler
// (and any other thread's tracking) off until it is untracked, so that the
// process never ends between the creation of a file and its removal.
#ifdef _WIN32
void appTrackNewFile(const std::wstring& OsPath);
void appUntrackNewFile(const std::wstring& OsPath);
#else
void appTrackNewFile(const std::string& OsPath);
void appUntrackNewFile(const std::string& OsPath);
#endif

// Called first on every thread the program starts besides the main one: on
// POSIX systems such a thread never takes an interrupt, so the handler always
// runs on the main thread, which the file windows below can wait for. (On
// Windows the handler has a thread of its own; nothing to do.)
void appKeepInterruptsOffThisThread();

#ifndef _WIN32
// The window from the creation of a file to its tracking. While one is open
// the thread that opened it takes no interrupt, and a handler running on
// another thread waits for it to close, so that no interrupt finds a file
// that is ours but not yet tracked. Once an interrupt has begun no new
// window opens: Open() is then false and no file may be created. (On
// Windows the tracking lock does the same.)
class FNewFileWindow {
 public:
  FNewFileWindow();
  ~FNewFileWindow();
  FNewFileWindow(const FNewFileWindow&) = delete;
  FNewFileWindow& operator=(const FNewFileWindow&) = delete;
  // False when the process is being interrupted.
  bool Open() const { return bOpen; }

 private:
  sigset_t Previous;  // the mask to restore
  bool bOpen = false;
};
#endif
