// The cores of the process on Windows.
#include "platform/windows_api_win.h"

#include "platform/cores.h"

int appUsableCores() {
  DWORD_PTR Process = 0, System = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &Process, &System) && Process != 0) {
    int Count = 0;
    // Each step clears the lowest set bit, so the loop runs once per usable core: 1011 becomes
    // 1010, 1000, then 0, giving 3.
    for (; Process != 0; Process &= Process - 1) ++Count;
    return Count;
  }
  SYSTEM_INFO Info;
  ::GetSystemInfo(&Info);
  return Info.dwNumberOfProcessors > 0 ? static_cast<int>(Info.dwNumberOfProcessors) : 1;
}
