// Interrupts on Windows. The console calls the handler on a thread of its
// own while the run goes on, so the handler takes the lock that a tracked
// file holds: a file being created is renamed or removed before the process
// ends, and no new one is started after.
#include "platform/windows_api_win.h"

#include <cstdio>

#include "platform/interrupt.h"
#include "platform/log_device.h"

namespace {

// Held from the tracking of a file to its untracking, and by the handler
// until the process ends.
CRITICAL_SECTION FileLock;
std::wstring TrackedPath;  // the tracked file, while bTracked
bool bTracked = false;

// The lock exists before any file is tracked: it is made with the program's
// static objects.
struct FLockSetup {
  FLockSetup() { InitializeCriticalSection(&FileLock); }
} LockSetup;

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
