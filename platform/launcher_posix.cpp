// Starting programs on POSIX systems: posix_spawn, no shell.
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/launcher.h"
#include "platform/status.h"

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

// The file actions of one spawn, released with the object.
struct FSpawnActions {
  FSpawnActions() { ::posix_spawn_file_actions_init(&Actions); }
  ~FSpawnActions() { ::posix_spawn_file_actions_destroy(&Actions); }
  FSpawnActions(const FSpawnActions&) = delete;
  FSpawnActions& operator=(const FSpawnActions&) = delete;
  posix_spawn_file_actions_t Actions;
};

// The pipe through which a child's standard output and standard error (one
// pipe, so their lines keep the order in which they were written) reach us.
class FOutputPipe {
 public:
  FOutputPipe() = default;
  ~FOutputPipe() {
    for (int& End : Ends) Close(End);
  }
  FOutputPipe(const FOutputPipe&) = delete;
  FOutputPipe& operator=(const FOutputPipe&) = delete;

  bool Open() {
    if (::pipe(Ends) != 0) return false;
    // Only the child's two standard handles may hold the writing end, or
    // the end of its output would never be seen.
    ::fcntl(Ends[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(Ends[1], F_SETFD, FD_CLOEXEC);
    return true;
  }
  // The child writes its standard output and standard error into the pipe.
  void ConnectChild(posix_spawn_file_actions_t& Actions) const {
    ::posix_spawn_file_actions_adddup2(&Actions, Ends[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&Actions, Ends[1], STDERR_FILENO);
  }
  // Hands every line to Listener as it arrives, until the child closes its end.
  void ReadAll(FLaunchListener& Listener) {
    Close(Ends[1]);
    FLineSplitter Lines;
    char Buffer[4096];
    for (;;) {
      const ssize_t Got = ::read(Ends[0], Buffer, sizeof Buffer);
      if (Got < 0 && errno == EINTR) continue;
      if (Got <= 0) break;
      Lines.Add(std::string_view(Buffer, static_cast<size_t>(Got)), Listener);
    }
    Lines.Finish(Listener);
    Close(Ends[0]);
  }

 private:
  static void Close(int& End) {
    if (End >= 0) ::close(End);
    End = -1;
  }
  int Ends[2] = {-1, -1};
};

}  // namespace

FString FRealLauncher::MissingProgram(const FString& Program) const {
  if (Program != TEXT("ucc.exe")) return Program;
  return TEXT("ucc-bin (no ucc.exe or ucc-bin in the working folder or on PATH)");
}

int FRealLauncher::Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) {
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

  FOutputPipe Pipe;
  if (Listener && !Pipe.Open()) {
    Error = FString::Printf(TEXT("%s: %s"), Program, appSystemReason(errno));
    return -1;
  }
  FSpawnActions Actions;
  if (Listener) Pipe.ConnectChild(Actions.Actions);
  // What we logged so far must come out before anything the program prints.
  std::fflush(nullptr);
  pid_t Child = 0;
  const int Failure = ::posix_spawn(&Child, Found.c_str(), &Actions.Actions, nullptr, Argv.data(), environ);
  if (Failure != 0) {
    Error = FString::Printf(TEXT("%s: %s"), Program, appSystemReason(Failure));
    return -1;
  }
  if (Listener) {
    Listener->Started(FString::FromBytes(Name));
    Pipe.ReadAll(*Listener);
  }
  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0) {
    if (errno != EINTR) {
      Error = FString::Printf(TEXT("%s: %s"), Program, appSystemReason(errno));
      return -1;
    }
  }
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return -1;
}
