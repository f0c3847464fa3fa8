// The language server's row of `make bench`: how long the diagnostics of a
// class take after one change, from the moment the typing pause has passed
// to the published list. The server runs in this process, on the disk, with
// the preprocessor's analysis; bench/run_bench.py starts it as
//
//   vellicor_lsp_bench <class.uc> <rounds>
//
// and reads its one line: "lines=<n> rounds=<r> median_ms=<m> max_ms=<x>
// diagnostics=<d>" (d: the largest number of diagnostics published, which is
// 0 for the generated project's correct code). Each round changes one line in
// the middle of the class (two texts in turn) and times the analysis that the
// change makes due.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lsp/document_uri.h"
#include "lsp/language_server.h"
#include "lsp/message_framer.h"
#include "lsp/product_analyzer.h"
#include "platform/globals.h"

namespace {

using FWallClock = std::chrono::steady_clock;

// Keeps the number of diagnostics of the last list published.
class FCountingSink : public FByteSink {
 public:
  void Write(std::string_view Bytes) override {
    Framer.Feed(Bytes);
    FFrame Frame;
    while (Framer.Next(Frame)) {
      const FJson Message = FJson::parse(Frame.Body, nullptr, false);
      if (Message.is_object() && Message.value("method", "") == "textDocument/publishDiagnostics")
        Largest = std::max(Largest, Message["params"]["diagnostics"].size());
    }
  }
  size_t Largest = 0;

 private:
  FMessageFramer Framer;
};

FJson Notification(const std::string& Method, const FJson& Params) {
  return {{"jsonrpc", "2.0"}, {"method", Method}, {"params", Params}};
}

std::string Frame(const FJson& Message) { return Message.dump(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vellicor_lsp_bench <class.uc> <rounds>\n");
    return 2;
  }
  const FString Path = NormalizeDocumentPath(GFileManager->ResolvePath(FString::FromBytes(argv[1])), UsesWindowsPaths());
  const int Rounds = std::max(1, std::atoi(argv[2]));
  std::string Text;
  if (!GFileManager->ReadFile(Path, Text) || Text.empty()) {
    std::fprintf(stderr, "vellicor_lsp_bench: cannot read %s\n", argv[1]);
    return 1;
  }
  // The line to change: the first plain comment line after the middle.
  size_t At = Text.find("\n//", Text.size() / 2);
  if (At == std::string::npos) At = Text.size() / 2;
  At += 1;
  std::string Other = Text;
  Other.insert(At, "// changed\r\n");
  const int Lines = static_cast<int>(std::count(Text.begin(), Text.end(), '\n')) + (Text.back() == '\n' ? 0 : 1);

  FCountingSink Sink;
  FMessageWriter Writer(Sink);
  FProductAnalyzer Analyzer;
  FLanguageServer Server(Writer, Analyzer, *GFileManager, TEXT("bench"), UsesWindowsPaths());
  FLanguageServer::FTime Now = FLanguageServer::FTime() + std::chrono::hours(1);
  auto Send = [&](const FJson& Message) { Server.Receive({EFrameKind::Message, Frame(Message)}, Now); };
  const std::string Uri = PathToUri(Path, UsesWindowsPaths());
  Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", FJson::object()}});
  Send(Notification("initialized", FJson::object()));
  Send(Notification("textDocument/didOpen",
                    {{"textDocument", {{"uri", Uri}, {"languageId", "unrealscript"}, {"version", 1}, {"text", Text}}}}));
  Server.RunDue(Now);

  std::vector<double> Times;
  for (int Round = 0; Round < Rounds; ++Round) {
    Now += std::chrono::seconds(1);
    Send(Notification("textDocument/didChange", {{"textDocument", {{"uri", Uri}, {"version", Round + 2}}},
                                                 {"contentChanges", {{{"text", Round % 2 ? Text : Other}}}}}));
    Now += FLanguageServer::TypingPause;
    const auto Start = FWallClock::now();
    Server.RunDue(Now);
    Times.push_back(std::chrono::duration<double, std::milli>(FWallClock::now() - Start).count());
  }
  std::sort(Times.begin(), Times.end());
  std::printf("lines=%d rounds=%d median_ms=%.2f max_ms=%.2f diagnostics=%zu\n", Lines, Rounds, Times[Times.size() / 2],
              Times.back(), Sink.Largest);
  return 0;
}
