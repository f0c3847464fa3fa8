#include "platform/log_device.h"

#include <cstdio>
#include <mutex>

namespace {

// Held while a line is written to standard output, and for good once the
// output has been stopped.
std::mutex& OutputLock() {
  static std::mutex Lock;
  return Lock;
}

}  // namespace

void appStopLogOutput() { OutputLock().lock(); }

void FStdoutLog::Serialize(const FString& Line) {
  std::string Bytes = Line.ToBytes();
  Bytes += '\n';
  std::lock_guard<std::mutex> Guard(OutputLock());
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  // Each line is out when it is logged: a run that is interrupted, or that
  // a build tool watches through a pipe, loses none of its lines.
  std::fflush(stdout);
}

void FOutputDevice::SerializeRaw(std::string_view Bytes) {
  if (!Bytes.empty() && Bytes.back() == '\n') Bytes.remove_suffix(1);
  if (!Bytes.empty() && Bytes.back() == '\r') Bytes.remove_suffix(1);
  Serialize(FString::FromBytes(Bytes));
}

void FStdoutLog::SerializeRaw(std::string_view Bytes) {
  std::lock_guard<std::mutex> Guard(OutputLock());
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  std::fflush(stdout);
}

void FStdoutLog::Flush() { std::fflush(stdout); }
