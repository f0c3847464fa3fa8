// Interrupts on Windows. The console calls the handler on a thread of its
// own while the run goes on, so the handler takes the lock that a tracked
// file holds: a file being created is renamed or removed before the process
// ends, and no new one is started after. With an interrupt scope alive the
// first event only sets the request and returns, the run going on to stop by
// itself; for a console that is closing, which Windows ends a few seconds
// after the handler returns, the handler waits that long for the run.
#include "platform/windows_api_win.h"

#include <cstdio>

#include "platform/interrupt.h"
#include "platform/interrupt_request.h"
#include "platform/log_device.h"

namespace {

// Held from the tracking of a file to its untracking, and by the handler
// until the process ends.
CRITICAL_SECTION FileLock;
std::wstring TrackedPath;  // the tracked file, while bTracked
bool bTracked = false;

// Set once a run that was asked to stop has ended (appNoteRunEnded).
HANDLE RunEnded = nullptr;

// The lock and the event exist before any file is tracked or any run
// begins: they are made with the program's static objects.
struct FLockSetup {
  FLockSetup() {
    InitializeCriticalSection(&FileLock);
    RunEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
} LockSetup;

// How long a closing console waits for a run that was asked to stop: Windows
// ends the process about five seconds after the close.
constexpr DWORD CloseWaitMilliseconds = 4000;

BOOL WINAPI OnConsoleEvent(DWORD Event) {
  switch (Event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  if (appTakeCooperativeInterrupt()) {
    // Ctrl-C and Ctrl-Break: handled, the run stops by itself.
    if (Event == CTRL_C_EVENT || Event == CTRL_BREAK_EVENT) return TRUE;
    // The process ends once this returns: the run has a moment to finish,
    // and one that printed its end leaves with its status; otherwise the
    // ending below tidies up as without a scope.
    if (RunEnded && WaitForSingleObject(RunEnded, CloseWaitMilliseconds) == WAIT_OBJECT_0) {
      std::fflush(stdout);
      ExitProcess(InterruptedExitStatus);
    }
  }
  EnterCriticalSection(&FileLock);
  if (bTracked) DeleteFileW(TrackedPath.c_str());
  appStopLogOutput();
  std::fflush(stdout);
  std::fputs("Interrupted.\n", stdout);
  std::fflush(stdout);
  ExitProcess(InterruptedExitStatus);
  return TRUE;
}

}  // namespace

void appInstallInterruptHandler() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void appKeepInterruptsOffThisThread() {}

void appNoteRunEnded() {
  if (RunEnded) SetEvent(RunEnded);
}

void appTrackNewFile(const std::wstring& OsPath) {
  EnterCriticalSection(&FileLock);
  // A file still tracked was neither renamed nor removed; the new one takes
  // its place and its hold on the lock.
  if (bTracked) LeaveCriticalSection(&FileLock);
  TrackedPath = OsPath;
  bTracked = true;
}

void appUntrackNewFile(const std::wstring& OsPath) {
  EnterCriticalSection(&FileLock);
  if (bTracked && TrackedPath == OsPath) {
    bTracked = false;
    LeaveCriticalSection(&FileLock);
  }
  LeaveCriticalSection(&FileLock);
}
