// Command-line options and globals of a run without project file.
//
// Option words only switch settings on; they are found anywhere in the
// parameter text, ignoring letter case. Every word that is no option becomes
// a global variable: name=value, or a bare name with the value "null".
#include <utility>

#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/guard.h"
#include "text/string_ops.h"

namespace {

// The option words that switch a flag on.
struct FOptionFlag {
  const TCHAR* Word;
  INT FRunSettings::*Flag;
};

const FOptionFlag OptionFlags[] = {
    {TEXT("-debug"), &FRunSettings::bDebug},         {TEXT("-clean"), &FRunSettings::bClean},
    {TEXT("-printglobals"), &FRunSettings::bPrintGlobals}, {TEXT("-make"), &FRunSettings::bMake},
    {TEXT("-deletelog"), &FRunSettings::bDeleteLog}, {TEXT("-force"), &FRunSettings::bForce},
};

// Texts that keep a word from becoming a global. "-force", "-forcemake" and
// "-normalizeeol" are not among them: those words are options and globals.
const TCHAR* const NoGlobalTexts[] = {
    TEXT("project="), TEXT("-debug"),      TEXT("-clean"),       TEXT("-printglobals"), TEXT("-make"),
    TEXT("makeini="), TEXT("-bIsPackage"), TEXT("-bIniVersion"), TEXT("-deletelog"), TEXT("-strict"),
};

bool IsNoGlobal(const FString& Word) {
  for (const TCHAR* Text : NoGlobalTexts) {
    if (Word.InStr(Text) != -1) return true;
  }
  return false;
}

}  // namespace

void UParse::ScanOptions(const FString& Parms) {
  guard(UParse::ScanOptions);
  for (const FOptionFlag& Option : OptionFlags) {
    if (appStrfind(*Parms, Option.Word)) Settings.*Option.Flag = 1;
  }
  FString Ini;
  Settings.MakeIni = Parse(*Parms, TEXT("makeini="), Ini) ? Ini : FString(TEXT("none"));
  ParseGlobalString(Parms);
  unguard;
}

void UParse::ParseGlobalString(FString Parms) {
  guard(UParse::ParseGlobalString);
  FString Rest = std::move(Parms);
  while (!Rest.IsEmpty()) {
    FString Word;
    FString After;
    if (FStringDivide(Rest, TEXT(" "), Word, After)) {
      Rest = std::move(After);
    } else {
      Word = std::move(Rest);
      Rest = FString();
    }
    if (Word.IsEmpty() || IsNoGlobal(Word)) continue;
    FString Name = Word;
    FString Value = TEXT("null");
    FStringDivide(Word, TEXT("="), Name, Value);
    AddLocalVar(Name, Value, Settings.GlobalVariables, SDefinitionPlace::OnCommandLine());
  }
  unguard;
}
