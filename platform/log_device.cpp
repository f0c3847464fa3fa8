#include "platform/log_device.h"

#include <cstdio>

void FStdoutLog::Serialize(const FString& Line) {
  std::string Bytes = Line.ToBytes();
  Bytes += '\n';
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
}

void FStdoutLog::Flush() { std::fflush(stdout); }
