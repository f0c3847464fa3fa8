// Process numbers on POSIX systems.
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <climits>

#include "platform/process_id.h"

unsigned long appProcessId() {
  // Asked for every temporary name; the number never changes (a child the
  // launcher starts runs another program at once).
  static const unsigned long Id = static_cast<unsigned long>(::getpid());
  return Id;
}

bool appProcessRunning(unsigned long Id) {
  // 0 and numbers past INT_MAX would address process groups or every
  // process; no single process has them.
  if (Id == 0 || Id > static_cast<unsigned long>(INT_MAX)) return false;
  // Signal 0 only asks; EPERM means the process is there but not ours.
  return ::kill(static_cast<pid_t>(Id), 0) == 0 || errno == EPERM;
}
