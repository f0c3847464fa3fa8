// The server's side of the stream: whole messages, framed, to the editor.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "lsp/json_rpc.h"

// Where the framed bytes go: standard output for an editor, a string in tests.
class FByteSink {
 public:
  virtual ~FByteSink() = default;
  // Writes Bytes in full and hands them on at once: the editor waits for them.
  virtual void Write(std::string_view Bytes) = 0;
};

// Standard output, which the host has put into binary mode on Windows so that
// no "\n" of a header or a body turns into "\r\n". Nothing else of the
// process may write to it while the server runs.
class FStdoutSink : public FByteSink {
 public:
  void Write(std::string_view Bytes) override;
};

// Sends messages through a sink, one at a time: the log device forwards lines
// while a run of the analyzer goes on, maybe from another of its threads, and
// the bytes of two messages must never mix.
class FMessageWriter {
 public:
  explicit FMessageWriter(FByteSink& InSink) : Sink(InSink) {}
  void Send(const FJson& Message);

 private:
  std::mutex Lock;
  FByteSink& Sink;
};
