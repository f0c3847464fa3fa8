// Diagnostics: the mistakes the run finds in the user's files, each reported
// on one line in the script compiler's own form
//
//     <path>(<line>) : Warning, <text>
//     <path>(<line>) : Error, <text>
//
// so that one pattern in a build log or an editor finds ours and the
// compiler's alike. A diagnostic stays data until it is printed: the run
// counts it for the summary and the strict exit status, and tests compare the
// records themselves.
#pragma once

#include "platform/fstring.h"
#include "symbols/report.h"

// The diagnostics of one run: counted by severity; the records are kept too
// when a test asks for them (a real run only needs the counts).
class FDiagnostics {
 public:
  // Prints D on Log and counts it.
  void Report(const SDiagnostic& D, FOutputDevice& Log);
  INT Warnings() const { return NumWarnings; }
  INT Errors() const { return NumErrors; }
  // Every diagnostic reported since KeepRecords was set, in order.
  const TArray<SDiagnostic>& Records() const { return Kept; }

  bool bKeepRecords = false;  // set by tests that compare the records

 private:
  INT NumWarnings = 0;
  INT NumErrors = 0;
  TArray<SDiagnostic> Kept;
};
