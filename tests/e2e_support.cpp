#include "tests/e2e_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

FTempTree::FTempTree() {
  std::string Pattern = (fs::temp_directory_path() / "vellicor-e2e-XXXXXX").string();
  std::vector<char> Buffer(Pattern.begin(), Pattern.end());
  Buffer.push_back('\0');
  if (!mkdtemp(Buffer.data())) throw std::runtime_error("mkdtemp failed");
  RootPath = Buffer.data();
}

FTempTree::~FTempTree() {
  std::error_code Ignored;
  // Read-only files and folders must not keep the tree alive.
  for (auto It = fs::recursive_directory_iterator(RootPath, Ignored); It != fs::recursive_directory_iterator();
       It.increment(Ignored)) {
    if (!It->is_symlink(Ignored)) fs::permissions(It->path(), fs::perms::owner_all, fs::perm_options::add, Ignored);
  }
  fs::remove_all(RootPath, Ignored);
}

void FTempTree::Write(const std::string& Relative, const std::string& Bytes) const {
  fs::path Path = fs::path(RootPath) / Relative;
  fs::create_directories(Path.parent_path());
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + Path.string());
}

void FTempTree::MakeDir(const std::string& Relative) const { fs::create_directories(fs::path(RootPath) / Relative); }

bool FTempTree::Read(const std::string& Relative, std::string& Bytes) const {
  std::ifstream In(fs::path(RootPath) / Relative, std::ios::binary);
  if (!In) return false;
  std::ostringstream Buffer;
  Buffer << In.rdbuf();
  Bytes = Buffer.str();
  return true;
}

bool FTempTree::Exists(const std::string& Relative) const {
  std::error_code Ignored;
  return fs::exists(fs::path(RootPath) / Relative, Ignored);
}

FRun RunProgram(const std::string& Executable, const std::vector<std::string>& Args, const std::string& WorkDir) {
  FRun Run;
  int Pipe[2];
  if (pipe(Pipe) != 0) return Run;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
  posix_spawn_file_actions_addchdir_np(&Actions, WorkDir.c_str());
  std::vector<std::string> Words;
  Words.push_back(Executable);
  Words.insert(Words.end(), Args.begin(), Args.end());
  std::vector<char*> Argv;
  for (std::string& Word : Words) Argv.push_back(Word.data());
  Argv.push_back(nullptr);
  pid_t Child = 0;
  int Spawned = posix_spawn(&Child, Executable.c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  close(Pipe[1]);
  if (Spawned != 0) {
    close(Pipe[0]);
    return Run;
  }
  char Buffer[65536];
  ssize_t Got;
  while ((Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0) Run.Output.append(Buffer, static_cast<size_t>(Got));
  close(Pipe[0]);
  int WaitStatus = 0;
  waitpid(Child, &WaitStatus, 0);
  Run.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
  return Run;
}

std::string StableLog(const std::string& Output) {
  std::istringstream In(Output);
  std::string Line, Out;
  while (std::getline(In, Line)) {
    if (Line.rfind("Execution time: ", 0) == 0) Line = "Execution time: <t>";
    Out += Line;
    Out += '\n';
  }
  return Out;
}

}  // namespace e2e
