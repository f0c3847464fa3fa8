// Who this process is, and whether another one still runs: a temporary file
// carries the number of the process that writes it, so that a later run can
// tell the leftover of a run that ended from the file of one that is busy.
#pragma once

// The number the system gives this process.
unsigned long appProcessId();

// True when a process with this number runs on this machine now (this
// process included). A number no process can have gives false.
bool appProcessRunning(unsigned long Id);
