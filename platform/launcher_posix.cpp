// Starting programs on POSIX systems: posix_spawn, no shell.
#include <errno.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/launcher.h"

extern char** environ;

namespace {

// A regular file that we may execute.
bool IsExecutable(const std::string& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) && ::access(Path.c_str(), X_OK) == 0;
}

// Where Program is run from: as given when it names a folder, else the
// working folder, else the first PATH entry that holds it. Empty when none.
std::string FindProgram(const std::string& Program) {
  if (Program.find('/') != std::string::npos) return IsExecutable(Program) ? Program : std::string();
  const std::string Local = "./" + Program;
  if (IsExecutable(Local)) return Local;
  const char* PathVar = std::getenv("PATH");
  if (!PathVar) return std::string();
  const std::string Path(PathVar);
  size_t Start = 0;
  for (;;) {
    const size_t End = Path.find(':', Start);
    std::string Folder = Path.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
    // An empty entry is the working folder, already tried.
    if (!Folder.empty()) {
      const std::string Candidate = Folder + "/" + Program;
      if (IsExecutable(Candidate)) return Candidate;
    }
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return std::string();
}

}  // namespace

int FRealLauncher::Launch(const FString& Program, const FString& Params, FString& Error) {
  std::string Name = Program.ToBytes();
  std::string Found = Name.empty() || Name.find('\0') != std::string::npos ? std::string() : FindProgram(Name);
  // The engine's Linux host is ucc-bin: it stands in for a missing ucc.exe,
  // with the same words.
  if (Found.empty() && Name == "ucc.exe") {
    Found = FindProgram("ucc-bin");
    if (!Found.empty()) Name = "ucc-bin";
  }
  if (Found.empty()) {
    Error = FString::Printf(TEXT("%s: program not found"), Program);
    return -1;
  }

  std::vector<std::string> Words{Name};
  for (const FString& Word : appSplitLaunchWords(Params)) Words.push_back(Word.ToBytes());
  std::vector<char*> Argv;
  for (std::string& Word : Words) Argv.push_back(&Word[0]);
  Argv.push_back(nullptr);

  // What we logged so far must come out before anything the program prints.
  std::fflush(nullptr);
  pid_t Child = 0;
  const int Failure = ::posix_spawn(&Child, Found.c_str(), nullptr, nullptr, Argv.data(), environ);
  if (Failure != 0) {
    Error = FString::Printf(TEXT("%s: %s"), Program, FString::FromUtf8(::strerror(Failure)));
    return -1;
  }
  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0) {
    if (errno != EINTR) {
      Error = FString::Printf(TEXT("%s: %s"), Program, FString::FromUtf8(::strerror(errno)));
      return -1;
    }
  }
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return -1;
}
