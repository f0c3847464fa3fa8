#include "platform/guard.h"

namespace {
TArray<FString>& Trace() {
  static TArray<FString> Entries;
  return Entries;
}
}  // namespace

void appUnwindf(const TCHAR* Format, const TCHAR* Name) { Trace().push_back(FString::Printf(Format, Name)); }
const TArray<FString>& appUnwindTrace() { return Trace(); }
void appResetUnwindTrace() { Trace().clear(); }
