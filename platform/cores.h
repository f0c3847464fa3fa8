// How many processor cores this process may run on.
#pragma once

// The cores the process may use (its affinity, not the machine's count: a
// run started with "taskset -c 0,1" has two); at least 1.
int appUsableCores();
