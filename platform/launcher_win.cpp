// Starting the script compiler on Windows: CreateProcessW, no shell.
#include "platform/windows_api_win.h"

#include "platform/launcher.h"

#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "platform/wide_path_win.h"

namespace {

// Something that can be started: a file, not a folder.
bool IsProgramFile(const std::wstring& Path) {
  DWORD Flags = GetFileAttributesW(Path.c_str());
  return Flags != INVALID_FILE_ATTRIBUTES && !(Flags & FILE_ATTRIBUTE_DIRECTORY);
}

// The absolute form of a path (the path itself when Windows has none).
std::wstring FullPath(const std::wstring& Path) {
  DWORD Needed = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
  if (Needed == 0) return Path;
  std::wstring Full(Needed, L'\0');
  DWORD Got = GetFullPathNameW(Path.c_str(), Needed, Full.data(), nullptr);
  if (Got == 0 || Got >= Needed) return Path;
  Full.resize(Got);
  return Full;
}

// The places a program name is looked for: the name as given when it holds a
// folder; otherwise the working directory, then every folder on PATH. A name
// without an extension is also tried with ".exe".
bool FindProgram(const std::wstring& Name, std::wstring& Found) {
  const size_t NameStart = Name.find_last_of(L"\\/:");
  const bool bHasFolder = NameStart != std::wstring::npos;
  const bool bHasExtension = Name.find(L'.', bHasFolder ? NameStart + 1 : 0) != std::wstring::npos;
  std::vector<std::wstring> Names{Name};
  if (!bHasExtension) Names.push_back(Name + L".exe");

  std::vector<std::wstring> Folders{L""};  // the working directory
  if (!bHasFolder) {
    DWORD Needed = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring Path(Needed, L'\0');
    DWORD Got = Needed ? GetEnvironmentVariableW(L"PATH", Path.data(), Needed) : 0;
    Path.resize(Got < Needed ? Got : 0);
    size_t Start = 0;
    while (Start <= Path.size()) {
      size_t End = Path.find(L';', Start);
      if (End == std::wstring::npos) End = Path.size();
      std::wstring Folder = Path.substr(Start, End - Start);
      if (Folder.size() >= 2 && Folder.front() == L'"' && Folder.back() == L'"') Folder = Folder.substr(1, Folder.size() - 2);
      if (!Folder.empty()) {
        if (Folder.back() != L'\\' && Folder.back() != L'/') Folder += L'\\';
        Folders.push_back(Folder);
      }
      Start = End + 1;
    }
  }
  for (const std::wstring& Folder : Folders) {
    for (const std::wstring& Candidate : Names) {
      if (IsProgramFile(Folder + Candidate)) {
        Found = FullPath(Folder + Candidate);
        return true;
      }
    }
  }
  return false;
}

// One argument quoted so that the program's C runtime splits it back into
// exactly this word: blanks and quotes inside, backslashes before a quote.
std::wstring QuoteArgument(const std::wstring& Word) {
  if (!Word.empty() && Word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return Word;
  std::wstring Quoted = L"\"";
  for (size_t I = 0;; ++I) {
    size_t Backslashes = 0;
    while (I < Word.size() && Word[I] == L'\\') {
      ++Backslashes;
      ++I;
    }
    if (I == Word.size()) {
      Quoted.append(Backslashes * 2, L'\\');
      break;
    }
    if (Word[I] == L'"') {
      Quoted.append(Backslashes * 2 + 1, L'\\');
    } else {
      Quoted.append(Backslashes, L'\\');
    }
    Quoted += Word[I];
  }
  Quoted += L'"';
  return Quoted;
}

// The standard handles of this process, made inheritable so that the
// program writes into the same console, pipe or file as the run.
void ShareStandardHandles(STARTUPINFOW& Startup) {
  Startup.dwFlags |= STARTF_USESTDHANDLES;
  Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  Startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  Startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE Handle : {Startup.hStdInput, Startup.hStdOutput, Startup.hStdError}) {
    if (Handle && Handle != INVALID_HANDLE_VALUE) SetHandleInformation(Handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
}

// The pipe through which the program's standard output and standard error
// (one pipe, so that their lines keep the order they were written in) reach
// us. Only the writing end is inherited.
class FOutputPipe {
 public:
  FOutputPipe() = default;
  ~FOutputPipe() {
    Close(Read);
    Close(Write);
  }
  FOutputPipe(const FOutputPipe&) = delete;
  FOutputPipe& operator=(const FOutputPipe&) = delete;

  bool Open() {
    SECURITY_ATTRIBUTES Inherit{};
    Inherit.nLength = sizeof Inherit;
    Inherit.bInheritHandle = TRUE;
    if (!CreatePipe(&Read, &Write, &Inherit, 0)) return false;
    return SetHandleInformation(Read, HANDLE_FLAG_INHERIT, 0) != 0;
  }
  HANDLE ChildEnd() const { return Write; }
  // Hands every line to Listener as it arrives, until the program (and
  // whatever inherited its handles) has closed the pipe.
  void ReadAll(FLaunchListener& Listener) {
    Close(Write);
    FLineSplitter Lines;
    char Buffer[4096];
    DWORD Got = 0;
    while (ReadFile(Read, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0)
      Lines.Add(std::string_view(Buffer, Got), Listener);
    Lines.Finish(Listener);
    Close(Read);
  }

 private:
  static void Close(HANDLE& Handle) {
    if (Handle) CloseHandle(Handle);
    Handle = nullptr;
  }
  HANDLE Read = nullptr;
  HANDLE Write = nullptr;
};

}  // namespace

FString FRealLauncher::MissingProgram(const FString& Program) const { return Program; }

int FRealLauncher::Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) {
  const std::wstring Name = ToWideText(Program);
  std::wstring Path;
  if (Name.empty() || Name.find(L'\0') != std::wstring::npos || !FindProgram(Name, Path)) {
    Error = FString::Printf(TEXT("%s: program not found"), Program);
    return -1;
  }
  std::wstring CommandLine = QuoteArgument(Name);
  for (const FString& Word : appSplitLaunchWords(Params)) CommandLine += L' ' + QuoteArgument(ToWideText(Word));

  STARTUPINFOW Startup{};
  Startup.cb = sizeof Startup;
  ShareStandardHandles(Startup);
  FOutputPipe Pipe;
  if (Listener) {
    if (!Pipe.Open()) {
      Error = FString::Printf(TEXT("%s: %s"), Program, appWindowsReason(GetLastError()));
      return -1;
    }
    Startup.hStdOutput = Startup.hStdError = Pipe.ChildEnd();
  }
  PROCESS_INFORMATION Process{};
  // What was logged so far must come out before anything the program prints.
  std::fflush(nullptr);
  if (!CreateProcessW(Path.c_str(), CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Process)) {
    Error = FString::Printf(TEXT("%s: %s"), Program, appWindowsReason(GetLastError()));
    return -1;
  }
  CloseHandle(Process.hThread);
  if (Listener) {
    Listener->Started(Program);
    Pipe.ReadAll(*Listener);
  }
  DWORD Code = 1;
  const bool bWaited = WaitForSingleObject(Process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(Process.hProcess, &Code);
  const DWORD WaitError = GetLastError();
  CloseHandle(Process.hProcess);
  if (!bWaited) {
    Error = FString::Printf(TEXT("%s: %s"), Program, appWindowsReason(WaitError));
    return -1;
  }
  // -1 stands for "could not start"; a status that does not fit a positive
  // integer (a crash code, exit(-1)) still means the program failed.
  return Code > static_cast<DWORD>(INT_MAX) ? 255 : static_cast<int>(Code);
}
