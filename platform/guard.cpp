#include "platform/guard.h"

namespace {
// Each thread has its own trace: a failure on a helper thread never mixes
// into the trace of the run's thread, which the host prints.
TArray<FString>& Trace() {
  thread_local TArray<FString> Entries;
  return Entries;
}
}  // namespace

void appUnwindf(const TCHAR* Format, const TCHAR* Name) { Trace().push_back(FString::Printf(Format, Name)); }
const TArray<FString>& appUnwindTrace() { return Trace(); }
void appResetUnwindTrace() { Trace().clear(); }
