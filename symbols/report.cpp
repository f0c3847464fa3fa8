// Reports: their entries and how they are printed.
#include "symbols/report.h"

#include <utility>

bool operator==(const SDiagnostic& A, const SDiagnostic& B) {
  return A.Path.Exact(B.Path.Raw()) && A.Line == B.Line && A.Severity == B.Severity && A.Text.Exact(B.Text.Raw());
}

bool operator!=(const SDiagnostic& A, const SDiagnostic& B) { return !(A == B); }

FString FormatDiagnostic(const SDiagnostic& D) {
  const TCHAR* Word = D.Severity == EDiagnosticSeverity::Error ? TEXT("Error") : TEXT("Warning");
  return FString::Printf(TEXT("%s(%i) : %s, %s"), D.Path, D.Line, Word, D.Text);
}

void FReport::Serialize(const FString& Line) {
  // bDiagnostic keeps its default of false, so Printed returns this line unchanged and the entry's
  // Diagnostic is not read.
  FReportEntry Entry;
  Entry.Line = Line;
  List.push_back(std::move(Entry));
}

void FReport::Add(const SDiagnostic& D) {
  FReportEntry Entry;
  Entry.bDiagnostic = true;
  Entry.Diagnostic = D;
  List.push_back(std::move(Entry));
}

void FReport::Warning(const FString& Path, INT Line, const FString& Text) {
  Add({Path, Line, EDiagnosticSeverity::Warning, Text});
}

void FReport::Error(const FString& Path, INT Line, const FString& Text) {
  Add({Path, Line, EDiagnosticSeverity::Error, Text});
}

void FReport::Append(FReport&& Other) {
  // An empty report takes over the whole array at once; otherwise the entries move one by one, and
  // the order is the same either way.
  if (List.empty()) {
    List = std::move(Other.List);
  } else {
    for (FReportEntry& Entry : Other.List) List.push_back(std::move(Entry));
  }
  // The loop leaves moved-from entries behind in Other's list; clearing it makes Other empty after
  // either branch.
  Other.List.clear();
}

void FReport::PrintTo(FOutputDevice& Log) const {
  for (const FReportEntry& Entry : List) Log.Log(Entry.Printed());
}
