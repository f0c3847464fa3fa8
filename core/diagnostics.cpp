// Diagnostics: the record, its printed form, the run's counts and the
// commandlet's one door for reporting them.
#include "core/diagnostics.h"

#include <string>
#include <utility>

#include "core/parse.h"
#include "platform/guard.h"

void FDiagnostics::Report(const SDiagnostic& D, FOutputDevice& Log) {
  Log.Log(FormatDiagnostic(D));
  if (D.Severity == EDiagnosticSeverity::Error)
    ++NumErrors;
  else
    ++NumWarnings;
  if (bKeepRecords) Kept.push_back(D);
}

void UParse::ReportWarning(const FString& Path, INT Line, const FString& Text) {
  Diagnostics.Report({Path, Line, EDiagnosticSeverity::Warning, Text}, RunLog());
}

void UParse::ReportError(const FString& Path, INT Line, const FString& Text) {
  Diagnostics.Report({Path, Line, EDiagnosticSeverity::Error, Text}, RunLog());
}

void UParse::PrintDiagnosticSummary() {
  guard(UParse::PrintDiagnosticSummary);
  if (Diagnostics.Errors() + Diagnostics.Warnings() == 0) return;
  RunLog().Logf(TEXT("%i error(s), %i warning(s)."), Diagnostics.Errors(), Diagnostics.Warnings());
  unguard;
}
