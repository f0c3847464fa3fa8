// The log device: every call prints exactly one line.
#pragma once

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
};

// Writes each line to standard output followed by "\n". Code units up to 255
// are written as that byte (so text read from 8-bit files comes out as it was
// read), higher ones as UTF-8.
class FStdoutLog : public FOutputDevice {
 public:
  void Serialize(const FString& Line) override;
  // Standard output is buffered; the host flushes before it exits.
  static void Flush();
};
