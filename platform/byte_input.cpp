/*
 * Hands out bytes one piece per Read, from standard input or from a preset list, and returns false
 * once nothing is left.
 */
#include "platform/byte_input.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <errno.h>
#include <unistd.h>
#endif

bool FStdinInput::Read(std::string& Chunk) {
  char Buffer[4096];
#ifdef _WIN32
  // The static makes the switch to binary mode happen once, before the first read; text mode would
  // change line ends.
  static const bool bBinary = _setmode(_fileno(stdin), _O_BINARY) != -1;
  (void)bBinary;
  const int Got = _read(0, Buffer, sizeof Buffer);
#else
  // A read broken off by a signal is repeated, or it would pass for the end of the input.
  ssize_t Got;
  do {
    Got = ::read(STDIN_FILENO, Buffer, sizeof Buffer);
  } while (Got < 0 && errno == EINTR);
#endif
  // Zero is the end and a negative count a failure; both end the input and leave Chunk unchanged.
  if (Got <= 0) return false;
  Chunk.assign(Buffer, static_cast<size_t>(Got));
  return true;
}

bool FMemoryInput::Read(std::string& Chunk) {
  if (Next >= Pieces.size()) return false;
  Chunk = Pieces[Next++];
  return true;
}
