// The log device: every call prints exactly one line.
#pragma once

#include <string_view>

#include "platform/fstring.h"

class FOutputDevice {
 public:
  virtual ~FOutputDevice() = default;
  // Prints one line; the device adds the line end itself.
  virtual void Serialize(const FString& Line) = 0;
  // Formats one line with FString::Printf and prints it.
  template <class... A>
  void Logf(const TCHAR* Format, const A&... Args) {
    Serialize(FString::Printf(Format, Args...));
  }
  void Log(const FString& Line) { Serialize(Line); }
  // Prints a line of another program's output, which carries its own line
  // end, exactly as its bytes are. A device that keeps lines keeps it as one
  // line without its line end (the default).
  virtual void SerializeRaw(std::string_view Bytes);
};

// Writes each line to standard output followed by "\n". Code units up to 255
// are written as that byte (so text read from 8-bit files comes out as it was
// read), higher ones as UTF-8.
class FStdoutLog : public FOutputDevice {
 public:
  void Serialize(const FString& Line) override;
  // Written and flushed at once, so that the user sees it as it arrives.
  void SerializeRaw(std::string_view Bytes) override;
  // Flushes standard output. This device flushes every line as it writes it,
  // so nothing of its own waits there; the host calls this before it exits
  // for whatever else went through stdio's buffer.
  static void Flush();
};

// Ends the output of FStdoutLog for good: a line being written is finished,
// and every later one waits, since the process is about to end. The Windows
// interrupt handler, which runs on a thread of its own while the run goes
// on, calls it before it prints "Interrupted.", so that no line follows.
void appStopLogOutput();
