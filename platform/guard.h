// Guard frames and the unwind trace.
//
// A method body wrapped in guard(Name) ... unguard adds "Name" to the unwind
// trace when a failure passes through it and passes the failure on. The host
// prints the trace. Costs nothing while no failure happens.
#pragma once

#include "platform/fstring.h"

// Appends one formatted entry to the unwind trace.
void appUnwindf(const TCHAR* Format, const TCHAR* Name);
// The trace of the calling thread, innermost entry first.
const TArray<FString>& appUnwindTrace();
void appResetUnwindTrace();

#define guard(func)                                   \
  {                                                   \
    static const TCHAR* const GuardName_ = TEXT(#func); \
    try {
#define unguard                                  \
    }                                            \
    catch (...) {                                \
      appUnwindf(TEXT("%s"), GuardName_);        \
      throw;                                     \
    }                                            \
  }
