// The host executables `ucc` and `vellicor`: run one commandlet.
//
//   ucc vellicor.parse <words...>
//   ucc vellicor.map project=<project> [log=<file>]
//   vellicor [vellicor.parse] <words...>     (the commandlet name is optional)
//   vellicor lsp                             (the language server, lsp/lsp_command.h)
//   ucc|vellicor --version
//
// Exit status: what the commandlet answers (vellicor.parse: 0 for a run
// without fault, 1 when it recorded a fault; vellicor.map as its own header
// says; lsp as lsp/lsp_command.h says), 2 for an unknown commandlet or a
// vellicor built without the language server, 3 for an unexpected failure (the unwind
// trace is printed), 130 for a run ended by Ctrl-C or a termination signal
// (platform/interrupt.h).
#include <cstdio>
#include <exception>
#include <string>

#include "core/map_command.h"
#include "core/parse.h"
#include "platform/command_line.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/interrupt.h"
#include "platform/log_device.h"
#ifdef VELLICOR_LANGUAGE_SERVER
#include "lsp/lsp_command.h"
#endif
#ifdef _WIN32
#include <vector>

#include "platform/process_win.h"
#endif

namespace {

// The commandlets this host knows, by "package.class".
const FClassRecord* const GClasses[] = {&autoclassUParse, &autoclassUMap};

const FClassRecord* FindClass(const FString& Name) {
  for (const FClassRecord* Record : GClasses) {
    if (Name == FString(Record->Package) + TEXT(".") + Record->Name) return Record;
  }
  return nullptr;
}

void PrintTrace(const char* What) {
  GWarn->Logf(TEXT("Critical error: %s"), FString::FromUtf8(What));
  FString History;
  for (const FString& Entry : appUnwindTrace()) {
    if (!History.IsEmpty()) History += TEXT(" <- ");
    History += Entry;
  }
  GWarn->Logf(TEXT("History: %s"), History);
}

// True when the program was started under the name "vellicor" (any case,
// with or without ".exe"): it then runs the preprocessor without being told.
bool StartedAsVellicor(const char* Argv0) {
  std::string Name = Argv0 ? Argv0 : "";
  size_t Slash = Name.find_last_of("/\\");
  if (Slash != std::string::npos) Name = Name.substr(Slash + 1);
  FString Base = FString::FromBytes(Name);
  if (Base.Len() > 4 && Base.Right(4) == TEXT(".exe")) Base = Base.Left(Base.Len() - 4);
  return Base == TEXT("vellicor");
}

// True for a word in the form "package.class": no option ("-x"), setting
// ("key=value") or path. When `vellicor` is started with such a first word
// that names no known commandlet, it is refused as `ucc` refuses it, rather
// than handed to the preprocessor as a global (whose names are identifiers).
bool NamesCommandlet(const FString& Word) {
  return Word.InStr(TEXT(".")) > 0 && Word.InStr(TEXT("=")) == -1 && Word.InStr(TEXT("-")) != 0 &&
         Word.InStr(TEXT("/")) == -1 && Word.InStr(TEXT("\\")) == -1;
}

int Run(int argc, char** argv) {
  appInstallInterruptHandler();
  TArray<FString> Words;
  // Command-line words are taken byte for byte, like the text of 8-bit files,
  // so that paths and values reach the file system and the log unchanged.
  for (int I = 1; I < argc; ++I) Words.push_back(FString::FromBytes(argv[I]));
  appSetCmdLine(appJoinWords(Words));
  if (!Words.empty() && (Words[0] == TEXT("--version") || Words[0] == TEXT("-version"))) {
    GWarn->Logf(TEXT("Vellicor %s (build date %s)"), VELLICOR_VERSION, VELLICOR_BUILD_DATE);
    return 0;
  }
  if (!Words.empty() && Words[0] == TEXT("lsp") && StartedAsVellicor(argc > 0 ? argv[0] : nullptr)) {
#ifdef VELLICOR_LANGUAGE_SERVER
    return appRunLanguageServer(TArray<FString>(Words.begin() + 1, Words.end()), VELLICOR_VERSION);
#else
    GWarn->Log(TEXT("Error: this vellicor was built without the language server (nlohmann-json was not found)"));
    return 2;
#endif
  }
  const FClassRecord* Record = Words.empty() ? nullptr : FindClass(Words[0]);
  TArray<FString> Rest;
  if (Record) {
    Rest.assign(Words.begin() + 1, Words.end());
  } else if (StartedAsVellicor(argc > 0 ? argv[0] : nullptr) && (Words.empty() || !NamesCommandlet(Words[0]))) {
    Record = &autoclassUParse;
    Rest = Words;
  } else if (Words.empty()) {
    GWarn->Log(TEXT("Usage: ucc vellicor.parse project=<project_dir|project_file.upc> [-option...] [-globals...]"));
    return 2;
  } else {
    GWarn->Logf(TEXT("Error: unknown commandlet %s"), Words[0]);
    return 2;
  }
  try {
    Record->StaticConstructor();
    std::unique_ptr<UCommandlet> Commandlet = Record->Construct();
    Commandlet->InitExecution();
    Commandlet->Main(appJoinWords(Rest));
    return Commandlet->ExitStatus();
  } catch (const std::exception& Failure) {
    PrintTrace(Failure.what());
  } catch (...) {
    PrintTrace("unknown failure");
  }
  return 3;
}

}  // namespace

#ifdef _WIN32
// Windows hands the words over in UTF-16; they reach Run as UTF-8, the form
// they have on other systems.
int main() {
  appBinaryStdout();
  std::vector<std::string> Words = appWindowsArguments();
  std::vector<char*> Argv;
  for (std::string& Word : Words) Argv.push_back(Word.data());
  Argv.push_back(nullptr);
  int Status = Run(static_cast<int>(Words.size()), Argv.data());
  FStdoutLog::Flush();
  return Status;
}
#else
int main(int argc, char** argv) {
  int Status = Run(argc, argv);
  FStdoutLog::Flush();
  return Status;
}
#endif
