// The run's count of diagnostics.
#include "core/diagnostics.h"

#include <string>
#include <utility>

void FDiagnostics::Report(const SDiagnostic& D, FOutputDevice& Log) {
  Log.Log(FormatDiagnostic(D));
  // Whatever is not an Error counts as a warning, so the two counts cover every report.
  if (D.Severity == EDiagnosticSeverity::Error)
    ++NumErrors;
  else
    ++NumWarnings;
  if (bKeepRecords) Kept.push_back(D);
}
