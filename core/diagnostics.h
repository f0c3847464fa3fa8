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

// How serious a diagnostic is; printed with the compiler's words.
enum class EDiagnosticSeverity { Warning, Error };

// One diagnostic.
struct SDiagnostic {
  FString Path;  // the file as the message shows it (text/display_path.h)
  INT Line = 0;  // 1-based line in that file, as an editor counts lines
  EDiagnosticSeverity Severity = EDiagnosticSeverity::Warning;
  FString Text;  // what is wrong, without the path and the severity
};

// Exact equality (letter case matters), for comparing records as data.
bool operator==(const SDiagnostic& A, const SDiagnostic& B);
bool operator!=(const SDiagnostic& A, const SDiagnostic& B);

// The printed line of a diagnostic.
FString FormatDiagnostic(const SDiagnostic& D);

// The diagnostics of one run: counted by severity; the records are kept too
// when a test asks for them (a real run only needs the counts).
class FDiagnostics {
 public:
  // Prints D on the log device and counts it.
  void Report(const SDiagnostic& D);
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
