/*
 * Gives end-to-end tests a scratch folder, a way to run a program and capture its standard output,
 * and helpers that build inputs and even out text before comparison. A run starts in the
 * constructor of FRunningProgram, which spawns the child with a pipe as its standard output.
 * ReadSome does the reading for both WaitForLines and Finish and appends to Result, so lines seen
 * while waiting are still in what Finish returns. Child is above zero only between a successful
 * spawn and the reaping in Finish, and the other methods depend on that. RunProgram is the short
 * form that starts and finishes in one call.
 */
#include "tests/e2e_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cerrno>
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
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
  // pattern; the folder's real name is read back from that buffer.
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
    // Changing permissions through a symlink would alter its target, which may lie outside the
    // tree. A folder gets its rights here before the increment tries to descend into it.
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
  // An empty file inserts nothing and sets the fail bit on Buffer, not on In; Bytes then becomes
  // empty and the result is still true.
  Buffer << In.rdbuf();
  Bytes = Buffer.str();
  return true;
}

bool FTempTree::Exists(const std::string& Relative) const {
  std::error_code Ignored;
  return fs::exists(fs::path(RootPath) / Relative, Ignored);
}

namespace {

std::string Environment(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? Value : "";
}

std::vector<std::string> SplitBlanks(const std::string& Text) {
  std::vector<std::string> Words;
  std::istringstream In(Text);
  std::string Word;
  while (In >> Word) Words.push_back(Word);
  return Words;
}

}  // namespace

std::string ProgramUnderTest() {
  std::string Program = Environment("VELLICOR_E2E_PROGRAM");
#ifdef VELLICOR_UCC
  if (Program.empty()) Program = VELLICOR_UCC;
#endif
  // Runs happen in the tree's folder: a relative name would miss.
  std::error_code Ignored;
  if (!Program.empty()) Program = fs::absolute(Program, Ignored).string();
  return Program;
}

bool ProgramIsWindows() {
  std::string Program = ProgramUnderTest();
  if (Program.size() < 4) return false;
  std::string Extension = Program.substr(Program.size() - 4);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char first.
  for (char& C : Extension) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Extension == ".exe";
}

FRun RunProgram(const std::string& Executable, const std::vector<std::string>& Args, const std::string& WorkDir,
                int TimeoutSeconds, const std::string& StdinFile) {
  FRunningProgram Program(Executable, Args, WorkDir, StdinFile);
  // A program that could not be started gives the default FRun, with Status -1 and no output.
  if (!Program.Started()) return FRun();
  return Program.Finish(TimeoutSeconds);
}

FRunningProgram::FRunningProgram(const std::string& Executable, const std::vector<std::string>& Args,
                                 const std::string& WorkDir, const std::string& StdinFile) {
  // Runner words come first, and their presence later decides how to spawn. With the runner "wine"
  // and two arguments there are four words, more than 2 + 1, so PATH is searched; without a runner
  // there are three and the path is used directly.
  std::vector<std::string> Words = SplitBlanks(Environment("VELLICOR_E2E_RUNNER"));
#ifdef VELLICOR_UCC
  // Only the exact string VELLICOR_UCC is exchanged for the program under test; any other
  // executable runs as given.
  Words.push_back(Executable == VELLICOR_UCC ? ProgramUnderTest() : Executable);
#else
  Words.push_back(Executable);
#endif
  Words.insert(Words.end(), Args.begin(), Args.end());
  int Pipe[2];
  if (pipe(Pipe) != 0) return;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // The child performs these actions in the order they are added. Standard input is opened before
  // the change of folder, so a relative StdinFile is resolved against the test's own folder, not
  // WorkDir.
  posix_spawn_file_actions_addopen(&Actions, 0, StdinFile.empty() ? "/dev/null" : StdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
  posix_spawn_file_actions_addchdir_np(&Actions, WorkDir.c_str());
  std::vector<char*> Argv;
  // Argv points into the strings of Words, so Words must not change until the spawn call has
  // returned.
  for (std::string& Word : Words) Argv.push_back(Word.data());
  Argv.push_back(nullptr);
  pid_t Started = 0;
  // The program itself is started by its path, a runner by its name on PATH.
  int Spawned = Words.size() > Args.size() + 1
                    ? posix_spawnp(&Started, Words[0].c_str(), &Actions, nullptr, Argv.data(), environ)
                    : posix_spawn(&Started, Words[0].c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  // The parent has to drop its copy of the write end, or read would never report the end of output
  // after the child exits.
  close(Pipe[1]);
  if (Spawned != 0) {
    close(Pipe[0]);
    return;
  }
  Child = Started;
  Output = Pipe[0];
}

FRunningProgram::~FRunningProgram() {
  // Finish sets Child to -1, so a collected run is not killed again. The check also matters
  // because kill with -1 addresses every process the user may signal.
  if (Child > 0) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
  }
  if (Output >= 0) close(Output);
}

bool FRunningProgram::ReadSome(int WaitMs) {
  if (bClosed) return false;
  pollfd Wait = {Output, POLLIN, 0};
  int Ready = poll(&Wait, 1, WaitMs);
  // A wait that ran out or was interrupted also returns true: it means the output is still open,
  // not that data came. Callers check their own deadline.
  if (Ready == 0 || (Ready < 0 && errno == EINTR)) return true;
  // Ready < 0 for another reason: the blocking read below still ends when
  // the program closes its output.
  char Buffer[65536];
  ssize_t Got = read(Output, Buffer, sizeof Buffer);
  if (Got < 0 && errno == EINTR) return true;
  if (Got <= 0) {
    bClosed = true;
    return false;
  }
  Result.Output.append(Buffer, static_cast<size_t>(Got));
  return true;
}

namespace {

// The lines of Output that begin with Prefix.
int CountLines(const std::string& Output, const std::string& Prefix) {
  // The added newline lets the first line match like the others. For the output "a\nab\n" and the
  // prefix "a" the matches are at 0 and 2, giving 2. A last line still being written counts once
  // its prefix is there.
  const std::string Text = "\n" + Output, Start = "\n" + Prefix;
  int Count = 0;
  for (size_t At = Text.find(Start); At != std::string::npos; At = Text.find(Start, At + 1)) ++Count;
  return Count;
}

}  // namespace

bool FRunningProgram::WaitForLines(const std::string& Prefix, int Count, int TimeoutSeconds) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
  while (CountLines(Result.Output, Prefix) < Count) {
    auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
    // The lines are counted once more on the way out, so the answer rests on the output held and
    // not on why the waiting stopped.
    if (Left.count() <= 0 || !ReadSome(static_cast<int>(Left.count()))) return CountLines(Result.Output, Prefix) >= Count;
  }
  return true;
}

void FRunningProgram::Signal(int Number) {
  if (Child > 0) kill(Child, Number);
}

FRun FRunningProgram::Finish(int TimeoutSeconds) {
  // Calling Finish again returns the stored result, and a run that never started returns its
  // untouched default.
  if (Child <= 0) return Result;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
  for (;;) {
    int WaitMs = -1;
    if (TimeoutSeconds > 0) {
      auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
      if (Left.count() <= 0) {
        // The loop ends without draining the pipe, so output not yet read is left out. The killed
        // child is still reaped below, normally with status 128 + 9 = 137.
        kill(Child, SIGKILL);
        Result.bTimedOut = true;
        break;
      }
      WaitMs = static_cast<int>(Left.count());
    }
    if (!ReadSome(WaitMs)) break;
  }
  int WaitStatus = 0;
  waitpid(Child, &WaitStatus, 0);
  Child = -1;
  Result.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
  return Result;
}

std::string GeneratedName(int I) { return "C" + std::to_string(I) + ".uc"; }

std::string GeneratedSource(int I, int Fields) {
  std::string Text = "`process\r\nclass C" + std::to_string(I) + " extends Actor;\r\n";
  for (int Line = 0; Line < Fields; ++Line) Text += "var int Field" + std::to_string(Line) + ";\r\n";
  return Text;
}

// The expected output differs from the source only by the leading "//", which turns the marker
// line into a comment.
std::string GeneratedOutput(int I, int Fields) { return "//" + GeneratedSource(I, Fields); }

std::string EarlierOutput(int I) { return "old output of " + GeneratedName(I) + "\r\n"; }

std::vector<std::string> TemporaryFiles(const std::string& Folder) {
  std::vector<std::string> Found;
  std::error_code Ignored;
  // A folder that cannot be opened yields an empty list instead of an exception.
  for (const auto& Entry : fs::directory_iterator(Folder, Ignored)) {
    const std::string File = Entry.path().filename().string();
    if (File.find("vellicor-tmp") != std::string::npos) Found.push_back(File);
  }
  return Found;
}

std::string StableLog(const std::string& Output) {
  std::istringstream In(Output);
  std::string Line, Out;
  while (std::getline(In, Line)) {
    // Searching backwards from position 0 can match only at the start of the line. The replacement
    // also drops a carriage return that getline left at the end; other lines keep theirs.
    if (Line.rfind("Execution time: ", 0) == 0) Line = "Execution time: <t>";
    // The banner shows the day the program was built.
    if (Line.rfind(" Build date  : ", 0) == 0) Line = " Build date  : <d>";
    Out += Line;
    Out += '\n';
  }
  return Out;
}

std::string Native(std::string Path) {
  if (ProgramIsWindows())
    for (char& C : Path)
      if (C == '/') C = '\\';
  return Path;
}

bool InstallFakeCompiler(const FTempTree& Tree, const std::string& Folder) {
  if (ProgramIsWindows()) {
    const char* Fake = std::getenv("VELLICOR_E2E_FAKE_UCC");
    std::ifstream In(Fake ? Fake : "", std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    if (!In || Bytes.str().empty()) return false;
    Tree.Write(Folder + "ucc.exe", Bytes.str());
    return true;
  }
  // Blanks and backslashes in compiler-output.txt are printed unchanged. Its last line needs a
  // newline too, since read fails on an unterminated one and the loop ends before printing it.
  // Without status.txt the script exits with 0.
  Tree.Write(Folder + "ucc.exe",
             "#!/bin/sh\n"
             "echo \"$*\" > launched.txt\n"
             "printf '%s\\n' \"$@\" > arguments.txt\n"
             "if [ -f compiler-output.txt ]; then\n"
             "  while IFS= read -r Line; do\n"
             "    case \"$Line\" in\n"
             "      stderr:*) printf '%s\\n' \"${Line#stderr:}\" >&2 ;;\n"
             "      *) printf '%s\\n' \"$Line\" ;;\n"
             "    esac\n"
             "  done < compiler-output.txt\n"
             "else\n"
             "  echo fake compiler ran\n"
             "fi\n"
             "exit $(cat status.txt 2>/dev/null || echo 0)\n");
  // Write creates an ordinary file without the execute bit, and the script could not be started
  // without it.
  std::filesystem::permissions(Tree.Root() + "/" + Folder + "ucc.exe", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  return true;
}

}  // namespace e2e
