// The cores of the process on POSIX systems.
#include <sched.h>
#include <unistd.h>

#include "platform/cores.h"

int appUsableCores() {
#ifdef CPU_COUNT
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (::sched_getaffinity(0, sizeof(Set), &Set) == 0) {
    const int Count = CPU_COUNT(&Set);
    if (Count > 0) return Count;
  }
#endif
  const long Online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return Online > 0 ? static_cast<int>(Online) : 1;
}
