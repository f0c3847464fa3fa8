/*
 * Refuses unknown words first, then builds the server's parts on the stack in the order in which
 * they need one another and hands control to the loop, whose result is the exit status. GWarn is
 * redirected after the word check, so a refused word is reported through the device that was there
 * before.
 */
#include "lsp/lsp_command.h"

#include <memory>

#include "lsp/document_analysis.h"
#include "lsp/document_uri.h"
#include "lsp/editor_text.h"
#include "lsp/server_loop.h"
#include "platform/globals.h"

namespace {

// The log while the server runs: each line becomes a window/logMessage
// notification of the type "Log".
class FProtocolLog : public FOutputDevice {
 public:
  explicit FProtocolLog(FMessageWriter& InOut) : Out(InOut) {}
  void Serialize(const FString& Line) override {
    Out.Send(MakeNotification("window/logMessage", {{"type", 4}, {"message", EditorText(Line)}}));
  }

 private:
  FMessageWriter& Out;
};

// Points GWarn at Log while it lives.
class FScopedLog {
 public:
  explicit FScopedLog(FOutputDevice& Log) : Old(GWarn) { GWarn = &Log; }
  ~FScopedLog() { GWarn = Old; }
  FScopedLog(const FScopedLog&) = delete;
  FScopedLog& operator=(const FScopedLog&) = delete;

 private:
  FOutputDevice* Old;
};

bool IsTakenWord(const FString& Word) {
  // The prefix is 18 characters long; what follows the equals sign is accepted without being read.
  return Word.Exact(TEXT("--stdio")) || Word.Left(18).Exact(TEXT("--clientProcessId="));
}

}  // namespace

int appRunLanguageServer(const TArray<FString>& Words, const FString& Version) {
  for (const FString& Word : Words) {
    if (!IsTakenWord(Word)) {
      GWarn->Logf(TEXT("Error: vellicor lsp takes no %s (usage: vellicor lsp [--stdio])"), Word);
      return 2;
    }
  }
  FStdoutSink Sink;
  FMessageWriter Writer(Sink);
  FProtocolLog Log(Writer);
  // Declared after Log, so on return it goes first and GWarn is put back before Log is destroyed.
  FScopedLog LogDuringRun(Log);
  std::unique_ptr<FDocumentAnalyzer> Analyzer = MakeServerAnalyzer();
  FLanguageServer Server(Writer, *Analyzer, *GFileManager, Version, UsesWindowsPaths());
  FInputThread Input(std::make_unique<FStdinInput>());
  return RunServerLoop(Server, Input);
}
