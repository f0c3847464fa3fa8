// The loop around the server: bytes in, bytes out, until the end.
#include "lsp/server_loop.h"

#include <gtest/gtest.h>

#include "lsp/server_fixture.h"

namespace {

using lsptest::FCaptureSink;
using lsptest::ReadMessages;

// Content-Length counts bytes, which is what size() gives for a std::string.
std::string Framed(const std::string& Body) { return "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body; }

const std::string Initialize = Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})");
const std::string Open = Framed(
    R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///P/A.uc","languageId":"unrealscript","version":1,"text":"`define(N, 1)\n`N"}}})");
const std::string Hover =
    Framed(R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///P/A.uc"},"position":{"line":1,"character":0}}})");
const std::string Shutdown = Framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})");
const std::string Exit = Framed(R"({"jsonrpc":"2.0","method":"exit"})");

// Runs the server on Stream cut into pieces of Piece bytes; its exit status,
// and what it wrote in Messages.
int Serve(const std::string& Stream, size_t Piece, std::vector<FJson>& Messages) {
  TArray<std::string> Pieces;
  // substr shortens the last piece: 12 bytes in pieces of 5 give 5, 5 and 2. An empty Stream gives
  // no pieces, so the input ends at once.
  for (size_t At = 0; At < Stream.size(); At += Piece) Pieces.push_back(Stream.substr(At, Piece));
  FMemoryFileManager Disk;
  FStandInAnalyzer Analyzer;
  FCaptureSink Sink;
  FMessageWriter Writer(Sink);
  FLanguageServer Server(Writer, Analyzer, Disk, TEXT("1"), false);
  FInputThread Input(std::make_unique<FMemoryInput>(Pieces));
  const int Status = RunServerLoop(Server, Input);
  // Read only after the loop has returned, when the output is complete; ReadMessages also fails
  // the test on a broken or unfinished frame.
  Messages = ReadMessages(Sink.Bytes_);
  return Status;
}

TEST(ServerLoopTest, ServesAStreamToItsEnd) {
  struct FCase {
    const char* name;
    std::string Stream;
    // 0 in the cases where a shutdown request came before the end, with or without an exit; 1 in
    // the others.
    int Status;
    // A 0 stands for an answer whose id is null, as the junk header gets.
    std::vector<int> Answered;  // the ids answered, in order
  };
  const FCase Cases[] = {
      {"a session", Initialize + Open + Hover + Shutdown + Exit, 0, {1, 2, 3}},
      {"input ends without exit", Initialize + Shutdown, 0, {1, 3}},
      {"exit without shutdown", Initialize + Exit + Hover, 1, {1}},
      {"input ends without shutdown", Initialize + Hover, 1, {1, 2}},
      {"noise between messages", Initialize + "junk\r\n\r\n" + Hover + Shutdown + Exit, 0, {1, 0, 2, 3}},
      {"nothing", "", 1, {}},
  };
  for (const FCase& c : Cases) {
    // Pieces of 1 split every header and body, pieces of 5 cut across their borders, and 4096
    // holds any of these streams whole. The result must not depend on the cut.
    for (size_t Piece : {size_t(1), size_t(5), size_t(4096)}) {
      std::vector<FJson> Messages;
      EXPECT_EQ(Serve(c.Stream, Piece, Messages), c.Status) << c.name << " in pieces of " << Piece;
      std::vector<int> Answered;
      for (const FJson& M : Messages) {
        // Messages with a method, such as published diagnostics, are not answers and are left out.
        if (!M.contains("method")) Answered.push_back(M["id"].is_null() ? 0 : M["id"].get<int>());
      }
      // Also checks what is missing: the hover sent after exit gets no answer, because the loop
      // has ended by then.
      EXPECT_EQ(Answered, c.Answered) << c.name << " in pieces of " << Piece;
    }
  }
}

}  // namespace
