// A stream of bytes that arrives piece by piece: standard input, which a
// build script fills with the compiler's output as the compiler runs.
#pragma once

#include <string>

#include "platform/fstring.h"

class FByteInput {
 public:
  virtual ~FByteInput() = default;
  // The next bytes available (waiting for them when there are none yet) into
  // Chunk; false at the end of the input.
  virtual bool Read(std::string& Chunk) = 0;
};

// Standard input, byte for byte (binary mode on Windows).
class FStdinInput : public FByteInput {
 public:
  bool Read(std::string& Chunk) override;
};

// Preset pieces, handed out one per Read: a file read whole, or a test's input.
class FMemoryInput : public FByteInput {
 public:
  explicit FMemoryInput(TArray<std::string> InPieces) : Pieces(std::move(InPieces)) {}
  bool Read(std::string& Chunk) override;

 private:
  TArray<std::string> Pieces;
  size_t Next = 0;
};
