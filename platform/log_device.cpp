#include "platform/log_device.h"

#include <cstdio>

void FStdoutLog::Serialize(const FString& Line) {
  std::string Bytes = Line.ToBytes();
  Bytes += '\n';
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  // Each line is out when it is logged: a run that is interrupted, or that
  // a build tool watches through a pipe, loses none of its lines.
  std::fflush(stdout);
}

void FStdoutLog::Flush() { std::fflush(stdout); }

std::string FMemoryLog::Text() const {
  std::string Out;
  for (const FString& Line : Lines) {
    Out += Line.ToUtf8();
    Out += '\n';
  }
  return Out;
}
