// A stand-in for the engine's ucc.exe in the end-to-end tests of the Windows
// build, doing what the shell stand-in of the Linux runs does: it writes its
// arguments, joined by blanks, to launched.txt in the working folder, prints
// one line and exits with the number in status.txt (0 without that file).
#include <cstdio>

int main(int argc, char** argv) {
  if (std::FILE* Out = std::fopen("launched.txt", "wb")) {
    for (int I = 1; I < argc; ++I) std::fprintf(Out, "%s%s", I > 1 ? " " : "", argv[I]);
    std::fputs("\n", Out);
    std::fclose(Out);
  }
  int Status = 0;
  if (std::FILE* In = std::fopen("status.txt", "rb")) {
    if (std::fscanf(In, "%d", &Status) != 1) Status = 0;
    std::fclose(In);
  }
  std::fputs("fake compiler ran\n", stdout);
  return Status;
}
