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
  // Out at once: the POSIX interrupt handler ends the process with _exit,
  // which leaves stdio's buffer unwritten, and a build tool watching through
  // a pipe sees each line as it comes. (Lines a held log keeps back have not
  // reached this device yet; an interrupt that ends the process loses them.)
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
