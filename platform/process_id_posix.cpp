// Process numbers on POSIX systems.
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <climits>

#include "platform/process_id.h"

unsigned long appProcessId() { return static_cast<unsigned long>(::getpid()); }

bool appProcessRunning(unsigned long Id) {
  // 0 and numbers past INT_MAX would address process groups or every
  // process; no single process has them.
  if (Id == 0 || Id > static_cast<unsigned long>(INT_MAX)) return false;
  // Signal 0 only asks; EPERM means the process is there but not ours.
  return ::kill(static_cast<pid_t>(Id), 0) == 0 || errno == EPERM;
}
