// Process numbers on Windows.
#include "platform/windows_api_win.h"

#include "platform/process_id.h"

unsigned long appProcessId() { return GetCurrentProcessId(); }

bool appProcessRunning(unsigned long Id) {
  if (Id == 0) return false;
  HANDLE Process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(Id));
  if (!Process) {
    // A process of another user cannot be opened, but it is there.
    return GetLastError() == ERROR_ACCESS_DENIED;
  }
  // A handle also opens on a process that has ended while others still hold
  // it open: only one without an exit code is running.
  DWORD Code = 0;
  const bool bRunning = GetExitCodeProcess(Process, &Code) && Code == STILL_ACTIVE;
  CloseHandle(Process);
  return bRunning;
}
