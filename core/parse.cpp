// The commandlet object: construction, banner, class-load hook, registration,
// and its basic doors: the log of the run, faults, diagnostics, the pass of one
// file and the printing of a report.
#include "core/parse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/interrupt.h"
#include "platform/path_style.h"
#include "text/display_path.h"

const TCHAR* const VELLICOR_VERSION = TEXT("0.5.296");
namespace {

// The day this program was compiled, "dd.mm.yyyy", from the compiler's
// "Mmm dd yyyy".
const TCHAR* BuildDateText() {
  static const std::u16string Text = [] {
    static const char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string Compiled = __DATE__;
    const size_t Month = std::string(Months).find(Compiled.substr(0, 3)) / 3 + 1;
    const int Day = std::atoi(Compiled.substr(4, 2).c_str());
    char Out[16];
    std::snprintf(Out, sizeof Out, "%02d.%02u.%s", Day, static_cast<unsigned>(Month), Compiled.substr(7, 4).c_str());
    return std::u16string(Out, Out + std::strlen(Out));
  }();
  return Text.c_str();
}

}  // namespace

const TCHAR* const VELLICOR_BUILD_DATE = BuildDateText();
const TCHAR GPackage[] = TEXT("Vellicor");

namespace {

const TCHAR* const Separator = TEXT("------------------------------------------");

std::unique_ptr<UCommandlet> ConstructParse() { return std::make_unique<UParse>(); }

// The words of a parameter text, split at blanks, each without the double
// quotes that wrap a word holding a blank.
TArray<FString> Words(const FString& Line) {
  TArray<FString> Out;
  INT Start = 0;
  for (INT I = 0; I <= Line.Len(); ++I) {
    if (I == Line.Len() || Line[I] == u' ') {
      FString Word = Line.Mid(Start, I - Start);
      if (Word.Len() >= 2 && Word[0] == u'"' && Word[Word.Len() - 1] == u'"') Word = Word.Mid(1, Word.Len() - 2);
      Out.push_back(Word);
      Start = I + 1;
    }
  }
  return Out;
}

// A word that asks for the usage text (any letter case: FString's comparison).
bool IsHelpWord(const FString& Word) {
  return Word == TEXT("help") || Word == TEXT("-help") || Word == TEXT("--help") || Word == TEXT("-h");
}

// A word that asks for the version line, as the host reads it.
bool IsVersionWord(const FString& Word) { return Word == TEXT("--version") || Word == TEXT("-version"); }

}  // namespace

const FClassRecord autoclassUParse = {GPackage, TEXT("Parse"), sizeof(UParse), &UParse::StaticConstructor,
                                      &ConstructParse};

UParse::UParse() : ProjectConfig(std::make_unique<FConfigCacheIni>()) {
  Settings.MakeIni = TEXT("none");
  Settings.OutputDir = TEXT("classes");
  Settings.InputDir = TEXT("classes/preprocessor");
  Settings.EngineVersionText = FString::Printf(TEXT("%i"), GetUEngineVersion());
}

UParse::~UParse() = default;

void UParse::InitExecution() {
  guard(UParse::InitExecution);
  StartTime = appSeconds();
  RunLog().Log(Separator);
  RunLog().Log(TEXT(" Vellicor"));
  RunLog().Log(Separator);
  RunLog().Log(TEXT(" Author      : Vellicor developers"));
  RunLog().Log(TEXT(" WWW         : -"));
  RunLog().Logf(TEXT(" Version     : %s"), VELLICOR_VERSION);
  RunLog().Logf(TEXT(" Build date  : %s"), VELLICOR_BUILD_DATE);
  RunLog().Log(Separator);
  unguard;
}

int UParse::ExitStatus() const {
  if (bInterrupted) return InterruptedExitStatus;
  if (bUsageError) return 2;
  if (RunFaults || Diagnostics.Errors() > 0) return 1;
  return Settings.bStrict && Diagnostics.Warnings() > 0 ? 1 : 0;
}

INT UParse::AsksOnlyForUsage(const FString& Parms) {
  for (const FString& Word : Words(Parms))
    if (!Word.IsEmpty() && !IsHelpWord(Word) && !IsVersionWord(Word)) return 0;
  return 1;
}

void UParse::StaticConstructor() {
  // Nothing to prepare: the banner comes with InitExecution, and the run
  // prints the usage text once when the command line asks for it.
}

FString UParse::ShownPath(const FString& Path) { return DisplayPath(FString(), Path, appPathSeparator()); }

FOutputDevice& UParse::RunLog() const { return *GWarn; }

void UParse::RecordRunFault(const FString& Message) {
  if (!Message.IsEmpty()) RunLog().Log(Message);
  ++RunFaults;
}

void UParse::ReportWarning(const FString& Path, INT Line, const FString& Text) {
  Diagnostics.Report({Path, Line, EDiagnosticSeverity::Warning, Text}, RunLog());
}

void UParse::ReportError(const FString& Path, INT Line, const FString& Text) {
  Diagnostics.Report({Path, Line, EDiagnosticSeverity::Error, Text}, RunLog());
}

FPassResult UParse::RunPass(FPassInput Input, FFileManager& Files) {
  guard(UParse::RunPass);
  FSourcePass Pass{Settings, Files, *GClock, &EmbedCache};
  return Pass.Run(std::move(Input));
  unguard;
}

void UParse::PrintReport(const FReport& Report) {
  for (const FReportEntry& Entry : Report.Entries()) {
    if (Entry.bDiagnostic)
      Diagnostics.Report(Entry.Diagnostic, RunLog());
    else
      RunLog().Log(Entry.Line);
  }
}
