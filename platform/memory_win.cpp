// Memory hints on Windows: none are given; the pages stay as they are.
#include "platform/memory.h"

void appReleaseMemory(void*, size_t) {}

void appPrepareLargeBuffer(void*, size_t) {}
