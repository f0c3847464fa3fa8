// Interrupts: Ctrl-C, SIGTERM or SIGHUP (on Windows Ctrl-C, Ctrl-Break and
// the console closing) end the run at once. Outputs are only ever replaced
// by a rename of a complete temporary file, so what an interrupt must tidy
// up is the temporary file each thread is writing at that moment, if any;
// then "Interrupted." is printed and the process ends with status 130.
//
// A run that wants to tell what it has done before it stops holds an
// FInterruptScope: while one exists the first interrupt only asks the run to
// stop (appInterruptRequested), and the run finishes the save under way,
// prints what it did and ends with appEndInterrupted; a second interrupt ends
// the process at once, as without a scope.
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
// Windows the handler has a thread of its own; nothing to do.) On POSIX
// systems any number of threads may track files over the life of the
// process, up to 8 at once: a thread's place goes back when the thread ends
// (a file it still tracks then is left for the next run's sweep), and the
// files of a thread beyond the 8 are left so too.
void appKeepInterruptsOffThisThread();

// Makes interrupts cooperative while it lives (scopes may nest, on any
// thread): the first interrupt then only sets the request, and the handler
// returns; the run is expected to look at appInterruptRequested between its
// steps, let the save under way finish, give up the rest, print what it did
// and end through appEndInterrupted. A second interrupt acts as without a
// scope. On Windows, when the console is closing, the handler waits a few
// seconds for the run to end so, then ends the process itself. Without a
// scope nothing changes.
class FInterruptScope {
 public:
  FInterruptScope();
  ~FInterruptScope();
  FInterruptScope(const FInterruptScope&) = delete;
  FInterruptScope& operator=(const FInterruptScope&) = delete;
};

// True once an interrupt asked the run to stop; it stays set for the rest of
// the process. Lock-free: safe from any thread and from a signal handler.
bool appInterruptRequested();

// Ends an interrupted run that held an FInterruptScope: prints
// "Interrupted." on GWarn and gives the exit status of an interrupted run
// (130), which the run hands back to the host as its own, so that what it
// owns is cleaned up as usual on the way out. Call it last, after the run's
// own lines: nothing may be printed after it.
int appEndInterrupted();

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
