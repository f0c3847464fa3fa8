/*
 * Drives a server directly, without an input thread or a real clock. Messages go in as whole
 * frames stamped with Now, which only Wait moves on, and the bytes the server writes gather in
 * Sink until Take parses them. Ask picks one answer out of that output and leaves the rest in
 * Kept, which the next Take puts in front of newer messages, so the order of sending is retained.
 */
#include "lsp/server_fixture.h"

#include <gtest/gtest.h>

#include "lsp/message_framer.h"

namespace lsptest {

std::vector<FJson> ReadMessages(const std::string& Stream) {
  FMessageFramer Framer;
  Framer.Feed(Stream);
  std::vector<FJson> Messages;
  FFrame Frame;
  while (Framer.Next(Frame)) {
    EXPECT_EQ(Frame.Kind, EFrameKind::Message) << Frame.Body;
    Messages.push_back(FJson::parse(Frame.Body));
  }
  // Bytes left over here mean that the server wrote a frame without finishing it.
  EXPECT_FALSE(Framer.HoldsPartialMessage());
  return Messages;
}

// Server is handed Writer, StandIn and Disk, so the header declares them before it: members are
// constructed in the order of declaration.
FServerFixture::FServerFixture(FDocumentAnalyzer* InAnalyzer, bool bWindows)
    : Server(Writer, InAnalyzer ? *InAnalyzer : StandIn, Disk, TEXT("9.9"), bWindows) {}

void FServerFixture::Send(const FJson& Message) { SendBody(Message.dump()); }

// Body goes in as it stands, past the framer and without a check, so a test can also send text
// that is not JSON.
void FServerFixture::SendBody(const std::string& Body) { Server.Receive({EFrameKind::Message, Body}, Now); }

void FServerFixture::SendRequest(int Id, const std::string& Method, const FJson& Params) {
  Send({{"jsonrpc", "2.0"}, {"id", Id}, {"method", Method}, {"params", Params}});
}

void FServerFixture::SendNotification(const std::string& Method, const FJson& Params) {
  Send({{"jsonrpc", "2.0"}, {"method", Method}, {"params", Params}});
}

FJson FServerFixture::Ask(const std::string& Method, const FJson& Params) {
  // Ids count up from 1000, so they stay clear of smaller ones a test passes to SendRequest
  // itself.
  const int Id = NextId++;
  SendRequest(Id, Method, Params);
  FJson Answer;
  for (FJson& Message : Take()) {
    // A request from the server has an id too, but also a method, and so is not mistaken for the
    // answer.
    if (Message.contains("id") && Message["id"] == Id && !Message.contains("method")) {
      Answer = std::move(Message);
    } else {
      Kept.push_back(std::move(Message));
    }
  }
  EXPECT_FALSE(Answer.is_null()) << "no answer to " << Method;
  return Answer;
}

FJson FServerFixture::Initialize(const FJson& Params) {
  FJson Answer = Ask("initialize", Params);
  SendNotification("initialized");
  return Answer;
}

void FServerFixture::Open(const std::string& Uri, const std::string& Text, int Version) {
  SendNotification("textDocument/didOpen",
                   {{"textDocument", {{"uri", Uri}, {"languageId", "unrealscript"}, {"version", Version}, {"text", Text}}}});
}

void FServerFixture::Change(const std::string& Uri, const std::string& Text, int Version) {
  // A change without a range replaces the whole document, so Text is the full new text.
  SendNotification("textDocument/didChange",
                   {{"textDocument", {{"uri", Uri}, {"version", Version}}}, {"contentChanges", {{{"text", Text}}}}});
}

void FServerFixture::Wait(std::chrono::milliseconds Pause) {
  // The clock jumps by the whole Pause first; the server then gets a single call at the new time,
  // with no steps in between.
  Now += Pause;
  Server.RunDue(Now);
}

std::vector<FJson> FServerFixture::Take() {
  std::vector<FJson> Messages = std::move(Kept);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  Kept.clear();
  for (FJson& Message : ReadMessages(Sink.Bytes_)) Messages.push_back(std::move(Message));
  Sink.Bytes_.clear();
  return Messages;
}

// Each entry is the "diagnostics" array alone, not the whole notification; an empty array counts
// as an entry too.
std::vector<FJson> FServerFixture::Published(const std::vector<FJson>& Messages, const std::string& Uri) {
  std::vector<FJson> Lists;
  for (const FJson& Message : Messages) {
    if (Message.value("method", "") == "textDocument/publishDiagnostics" && Message["params"]["uri"] == Uri) {
      Lists.push_back(Message["params"]["diagnostics"]);
    }
  }
  return Lists;
}

}  // namespace lsptest
