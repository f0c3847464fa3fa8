// A stand-in for the engine's ucc.exe in the end-to-end tests of the Windows
// build, doing what the shell stand-in of the Linux runs does, in the
// working folder: it writes its arguments joined by blanks to launched.txt
// and one a line to arguments.txt; it prints the lines of
// compiler-output.txt as a compiler prints its messages (a line that begins
// with "stderr:" goes without that prefix to standard error), or else the
// line "fake compiler ran"; and it exits with the number in status.txt (0
// without that file).
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

namespace {

void WriteArguments(int argc, char** argv) {
  if (std::FILE* Out = std::fopen("launched.txt", "wb")) {
    for (int I = 1; I < argc; ++I) std::fprintf(Out, "%s%s", I > 1 ? " " : "", argv[I]);
    std::fputs("\n", Out);
    std::fclose(Out);
  }
  if (std::FILE* Out = std::fopen("arguments.txt", "wb")) {
    for (int I = 1; I < argc; ++I) std::fprintf(Out, "%s\n", argv[I]);
    std::fclose(Out);
  }
}

// Each line of the script byte for byte, its line end included, flushed at
// once as a compiler's progress is.
bool PrintScript() {
  std::FILE* In = std::fopen("compiler-output.txt", "rb");
  if (!In) return false;
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  char Line[4096];
  while (std::fgets(Line, sizeof Line, In)) {
    const bool bError = std::strncmp(Line, "stderr:", 7) == 0;
    std::FILE* Out = bError ? stderr : stdout;
    std::fputs(bError ? Line + 7 : Line, Out);
    std::fflush(Out);
  }
  std::fclose(In);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  WriteArguments(argc, argv);
  int Status = 0;
  if (std::FILE* In = std::fopen("status.txt", "rb")) {
    if (std::fscanf(In, "%d", &Status) != 1) Status = 0;
    std::fclose(In);
  }
  if (!PrintScript()) std::fputs("fake compiler ran\n", stdout);
  return Status;
}
