// Fuzz target: the language server's message reader, and the server behind
// it, on any byte stream an editor (or noise on the pipe) could send.
//
// Input: one byte that picks the size of the pieces the stream arrives in
// (1 to 256 bytes), then the stream.
//
// Checked on every input: the frames read do not depend on where the stream
// was cut (whole, in pieces of the chosen size, byte by byte); the bodies
// read, framed again, read back as the same bodies; the framer holds an
// unfinished message exactly when the stream ends inside one; each body is
// a message or refused with one of the protocol's error codes; and a server,
// initialized first, takes every frame without failing, writes only whole
// messages of JSON-RPC 2.0, answers every request it takes at most once and
// never writes a file. (A request is every message with an id that is not a
// response, refused ones included: they get their error answer.)
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"
#include "fuzz/fuzz_input.h"
#include "lsp/json_rpc.h"
#include "lsp/language_server.h"
#include "lsp/message_framer.h"
#include "lsp/stand_in_analyzer.h"

namespace {

// The frames of Stream, fed in pieces of Piece bytes (0: whole).
std::vector<FFrame> ReadFrames(std::string_view Stream, size_t Piece, bool& bPartial) {
  FMessageFramer Framer;
  std::vector<FFrame> Frames;
  FFrame Frame;
  const size_t Step = Piece == 0 ? Stream.size() + 1 : Piece;
  for (size_t At = 0; At < Stream.size(); At += Step) {
    Framer.Feed(Stream.substr(At, Step));
    while (Framer.Next(Frame)) Frames.push_back(Frame);
  }
  bPartial = Framer.HoldsPartialMessage();
  return Frames;
}

std::string Describe(const std::vector<FFrame>& Frames) {
  std::string Out;
  for (const FFrame& F : Frames) Out += (F.Kind == EFrameKind::Message ? "[M " : "[X ") + std::to_string(F.Body.size()) + "]";
  return Out;
}

bool SameFrames(const std::vector<FFrame>& A, const std::vector<FFrame>& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    if (A[I].Kind != B[I].Kind || A[I].Body != B[I].Body) return false;
  }
  return true;
}

class FCaptureSink : public FByteSink {
 public:
  void Write(std::string_view Bytes) override { Written.append(Bytes.data(), Bytes.size()); }
  std::string Written;
};

bool IsKnownFault(int Code) { return Code == ERpcError::ParseError || Code == ERpcError::InvalidRequest; }

// Runs a server over the frames and checks what it writes.
void Serve(const std::vector<FFrame>& Frames) {
  FMemoryFileManager Disk;
  Disk.AddFile(TEXT("/P/classes/A.uc"), "`define(N, 1)\n`include(Inc.uci)\n`N `bogus\n");
  Disk.AddFile(TEXT("/P/classes/Inc.uci"), "`bogus\n");
  Disk.AddFile(TEXT("/P/P.upc"), "[project]\n");
  FStandInAnalyzer Analyzer;
  FCaptureSink Sink;
  FMessageWriter Writer(Sink);
  FLanguageServer Server(Writer, Analyzer, Disk, TEXT("0"), false);
  const FLanguageServer::FTime Start;
  Server.Receive({EFrameKind::Message, R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})"}, Start);
  std::multiset<std::string> Requests;
  for (size_t I = 0; I < Frames.size(); ++I) {
    const FLanguageServer::FTime Now = Start + std::chrono::milliseconds(100 * I);
    Server.Receive(Frames[I], Now);
    Server.RunDue(Now);
    FRpcMessage Message;
    FRpcFault Fault;
    if (Frames[I].Kind != EFrameKind::Message) continue;
    if (!ParseRpcMessage(Frames[I].Body, Message, Fault)) {
      // A message refused with an id of its own is answered to that id.
      if (!Fault.Id.is_null()) Requests.insert(Fault.Id.dump());
    } else if (Message.Kind == ERpcKind::Request) {
      Requests.insert(Message.Id.dump());
    }
  }
  Server.RunDue(Start + std::chrono::hours(1));
  FUZZ_CHECK(Disk.Writes.empty() && Disk.Renames.empty() && Disk.Deletes.empty(), "the server changed a file");

  // What the server wrote: whole frames of JSON-RPC 2.0 messages.
  bool bPartial = false;
  const std::vector<FFrame> Written = ReadFrames(Sink.Written, 0, bPartial);
  FUZZ_CHECK(!bPartial, "the server wrote half a message");
  std::multiset<std::string> Answered;
  for (const FFrame& Frame : Written) {
    FUZZ_CHECK(Frame.Kind == EFrameKind::Message, "the server wrote a malformed frame");
    FRpcMessage Message;
    FRpcFault Fault;
    FUZZ_CHECK(ParseRpcMessage(Frame.Body, Message, Fault), "the server wrote no message: " + Frame.Body);
    if (Message.Kind == ERpcKind::Response && !Message.Id.is_null()) Answered.insert(Message.Id.dump());
  }
  // Every id answered at most as often as it was asked (ids may repeat in the
  // input), the initialize answered once.
  for (const std::string& Id : std::set<std::string>(Answered.begin(), Answered.end())) {
    const size_t Asked = Requests.count(Id) + (Id == "0" ? 1 : 0);
    FUZZ_CHECK(Answered.count(Id) <= Asked, "id " + Id + " answered more often than asked");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t Piece = 1 + Data[0];
  const std::string_view Stream(reinterpret_cast<const char*>(Data) + 1, Size - 1);

  bool bPartialWhole = false, bPartialPieces = false, bPartialBytes = false;
  const std::vector<FFrame> Whole = ReadFrames(Stream, 0, bPartialWhole);
  const std::vector<FFrame> Pieces = ReadFrames(Stream, Piece, bPartialPieces);
  const std::vector<FFrame> Bytes = ReadFrames(Stream, 1, bPartialBytes);
  FUZZ_CHECK(SameFrames(Whole, Pieces), Describe(Whole) + " whole, " + Describe(Pieces) + " in pieces");
  FUZZ_CHECK(SameFrames(Whole, Bytes), Describe(Whole) + " whole, " + Describe(Bytes) + " byte by byte");
  FUZZ_CHECK(bPartialWhole == bPartialPieces && bPartialWhole == bPartialBytes, "unfinished message told apart");

  // The bodies, framed again by the server's own writer form, read back.
  std::string Again;
  std::vector<FFrame> Messages;
  for (const FFrame& Frame : Whole) {
    if (Frame.Kind != EFrameKind::Message) continue;
    FUZZ_CHECK(Frame.Body.size() <= FMessageFramer::MaxBody, "a body above the largest one taken");
    Messages.push_back(Frame);
    Again += "Content-Length: " + std::to_string(Frame.Body.size()) + "\r\n\r\n" + Frame.Body;
    FRpcMessage Message;
    FRpcFault Fault;
    if (!ParseRpcMessage(Frame.Body, Message, Fault)) {
      FUZZ_CHECK(IsKnownFault(Fault.Code), "fault code " + std::to_string(Fault.Code));
    }
  }
  bool bPartialAgain = false;
  FUZZ_CHECK(SameFrames(ReadFrames(Again, 0, bPartialAgain), Messages), "bodies framed again read otherwise");
  FUZZ_CHECK(!bPartialAgain, "whole frames left a message unfinished");

  Serve(Whole);
  return 0;
}
