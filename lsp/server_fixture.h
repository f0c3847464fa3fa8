// A language server in memory for the tests: a disk of the fake file
// manager, the stand-in analysis, and every message the server sends kept to
// be looked at. Time only moves when the test moves it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"
#include "lsp/language_server.h"
#include "lsp/stand_in_analyzer.h"

namespace lsptest {

// Keeps what is written.
class FCaptureSink : public FByteSink {
 public:
  void Write(std::string_view Bytes) override { Bytes_.append(Bytes.data(), Bytes.size()); }
  std::string Bytes_;
};

// The messages of a byte stream; a frame that is no message fails the test.
std::vector<FJson> ReadMessages(const std::string& Stream);

struct FServerFixture {
  explicit FServerFixture(FDocumentAnalyzer* InAnalyzer = nullptr, bool bWindows = false);

  // Sends a message (a frame of its JSON) at the current time.
  void Send(const FJson& Message);
  void SendBody(const std::string& Body);
  void SendRequest(int Id, const std::string& Method, const FJson& Params = FJson::object());
  void SendNotification(const std::string& Method, const FJson& Params = FJson::object());
  // Sends a request and gives its answer (the other messages stay in Sent).
  FJson Ask(const std::string& Method, const FJson& Params = FJson::object());
  // "initialize" with these parameters, then "initialized".
  FJson Initialize(const FJson& Params = FJson::object());
  void Open(const std::string& Uri, const std::string& Text, int Version = 1);
  void Change(const std::string& Uri, const std::string& Text, int Version);
  // Moves the clock on and runs what is due.
  void Wait(std::chrono::milliseconds Pause);

  // Every message sent since the last Take.
  std::vector<FJson> Take();
  // The publishDiagnostics notifications among Messages, per URI in order.
  static std::vector<FJson> Published(const std::vector<FJson>& Messages, const std::string& Uri);

  FMemoryFileManager Disk;
  FStandInAnalyzer StandIn;
  FCaptureSink Sink;
  FMessageWriter Writer{Sink};
  FLanguageServer Server;
  FLanguageServer::FTime Now = FLanguageServer::FTime() + std::chrono::hours(1);
  int NextId = 1000;
  std::vector<FJson> Kept;  // messages read while looking for an answer
};

}  // namespace lsptest
