/*
 * Frames each message before taking the lock, so the mutex is held just for the sink's write.
 */
#include "lsp/message_writer.h"

#include <cstdio>

void FStdoutSink::Write(std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  std::fflush(stdout);
}

void FMessageWriter::Send(const FJson& Message) {
  const std::string Frame = FrameMessage(Message);
  std::lock_guard<std::mutex> Guard(Lock);
  Sink.Write(Frame);
}
