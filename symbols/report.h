// What one piece of work has to say, kept as data until the run prints it:
// plain lines (traces, progress, the messages of "`log") and diagnostics in
// the script compiler's own form
//
//     <path>(<line>) : Warning, <text>
//     <path>(<line>) : Error, <text>
//
// so that one pattern in a build log or an editor finds ours and the
// compiler's alike. A report is filled on the thread that does the work and
// read by whoever owns that work afterwards; it is not shared between
// threads while it is filled.
#pragma once

#include "platform/fstring.h"
#include "platform/log_device.h"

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

// One entry of a report: a plain line, or a diagnostic (whose printed form
// is FormatDiagnostic of it).
struct FReportEntry {
  bool bDiagnostic = false;
  FString Line;            // the plain line; empty for a diagnostic
  SDiagnostic Diagnostic;  // set when bDiagnostic
  // The line as it is printed.
  FString Printed() const { return bDiagnostic ? FormatDiagnostic(Diagnostic) : Line; }
};

// The lines and diagnostics of a piece of work, in the order they arose. It
// is a log device, so code that reports progress writes to it as it would
// write to the run's log.
class FReport : public FOutputDevice {
 public:
  void Serialize(const FString& Line) override;
  // Adds a diagnostic.
  void Add(const SDiagnostic& D);
  void Warning(const FString& Path, INT Line, const FString& Text);
  void Error(const FString& Path, INT Line, const FString& Text);

  const TArray<FReportEntry>& Entries() const { return List; }
  bool IsEmpty() const { return List.empty(); }
  // Moves every entry of Other behind the entries of this report.
  void Append(FReport&& Other);
  // Prints every entry on Log, in order.
  void PrintTo(FOutputDevice& Log) const;

 private:
  TArray<FReportEntry> List;
};
