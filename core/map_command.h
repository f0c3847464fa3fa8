// The commandlet "vellicor.map": for builds that start the compiler
// themselves. It reads the compiler's output from the file that "log=" names
// (the engine's own log) or else from standard input, and prints it line by
// line with the locations moved to the sources, by the line map of the last
// run of the project that "project=" names (as for vellicor.parse).
//
// Exit status: 1 when the output tells of a failed build
// (IsCompileFailureLine) or there is no line map (the output then passes
// unchanged), 2 without "project=", 0 otherwise.
#pragma once

#include "platform/byte_input.h"
#include "platform/commandlet.h"
#include "platform/fstring.h"

class UMapCommandlet : public UCommandlet {
 public:
  INT Main(const FString& Parms) override;
  int ExitStatus() const override { return Status; }
  // Where the output comes from without "log="; standard input unless a
  // test gives another.
  FByteInput* Input = nullptr;

 private:
  int Status = 0;
};

// The registration record of the class ("Vellicor.Map").
extern const FClassRecord autoclassUMap;
