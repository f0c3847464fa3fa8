/*
 * Turns the wide command line of the process into UTF-8 words and switches standard output to
 * binary mode.
 */
#include "platform/windows_api_win.h"

#include "platform/process_win.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string_view>

#include "platform/wide_path_win.h"

std::vector<std::string> appWindowsArguments() {
  std::vector<std::string> Words;
  int Count = 0;
  LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
  // A failed split gives an empty list, without even the program name.
  if (!Wide) return Words;
  for (int I = 0; I < Count; ++I) Words.push_back(FromWidePath(std::wstring_view(Wide[I])).ToBytes());
  // The array and its strings are one block, freed together once the words are converted.
  LocalFree(Wide);
  return Words;
}

void appBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }
