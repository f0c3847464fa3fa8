// The language server: the protocol's state and its answers, over the
// analyzer of lsp/document_analysis.h. It is fed frames one at a time and
// told the time; it never waits and never reads a clock itself, so a test can
// step it exactly (lsp/server_loop.h is the loop around it that reads
// standard input).
//
// Diagnostics are published once typing pauses: a change makes its document
// (and every open document that read the changed file in its last analysis)
// due TypingPause later, a later change moves that on again, and RunDue
// analyses what is due. Opening, saving and closing make documents due at
// once. A request about a document whose analysis is due analyses it first,
// so an answer always fits the text it is about.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "lsp/diagnostic_board.h"
#include "lsp/document_analysis.h"
#include "lsp/json_rpc.h"
#include "lsp/message_framer.h"
#include "lsp/message_writer.h"
#include "lsp/open_documents.h"

class FLanguageServer {
 public:
  using FTime = std::chrono::steady_clock::time_point;
  // How long typing must pause before a changed document is analysed.
  static constexpr std::chrono::milliseconds TypingPause{150};
  // The command that answers with a document's processed text.
  static constexpr const char* ShowProcessedCommand = "vellicor.showProcessed";

  // Out receives every message; Disk is the file system under the open
  // documents; Version is the one the server reports.
  FLanguageServer(FMessageWriter& InOut, FDocumentAnalyzer& InAnalyzer, FFileManager& Disk, const FString& InVersion,
                  bool bInWindowsPaths);

  // Handles one frame that arrived at Now.
  void Receive(const FFrame& Frame, FTime Now);
  // The input ended: like "exit".
  void InputEnded();
  // When the next analysis is due; none when no document waits.
  std::optional<FTime> NextDue() const;
  // Analyses every document that is due at Now and publishes its diagnostics.
  void RunDue(FTime Now);

  // True after "exit" (or the end of the input): the process ends.
  bool Ended() const { return Phase == EPhase::Ended; }
  // 0 when "shutdown" came before the end, 1 otherwise.
  int ExitStatus() const { return bShutDown ? 0 : 1; }

 private:
  enum class EPhase { Waiting, Running, Ended };

  // What the server knows of one open document besides its text.
  struct FDocumentState {
    std::optional<FTime> Due;
    bool bAnalysed = false;
    FAnalysis Last;
    std::set<std::u16string> Read;  // keys of the files (and listed folders) its analysis read
  };

  void Dispatch(FRpcMessage& Message, FTime Now);
  FJson Answer(const std::string& Method, const FJson& Params, FTime Now);
  void Notice(const std::string& Method, const FJson& Params, FTime Now);

  FJson Initialize(const FJson& Params);
  FJson Hover(const FJson& Params, FTime Now);
  FJson Definition(const FJson& Params, FTime Now);
  FJson DocumentSymbols(const FJson& Params, FTime Now);
  FJson ExecuteCommand(const FJson& Params, FTime Now);

  void DidOpen(const FJson& Params, FTime Now);
  void DidChange(const FJson& Params, FTime Now);
  void DidSave(const FJson& Params, FTime Now);
  void DidClose(const FJson& Params, FTime Now);
  void DidChangeConfiguration(const FJson& Params, FTime Now);
  // Takes the project setting from Settings when they hold one.
  bool ReadProjectSetting(const FJson& Settings);

  // The path of a document the server serves (.uc, .uci, .upc); false for
  // any other URI.
  bool DocumentPath(const std::string& Uri, FString& Path) const;
  // The open document a request names, analysed up to date; null when it
  // is not open.
  const FAnalysis* FreshAnalysis(const FJson& Params, FTime Now, const FOpenDocument** Document = nullptr);
  // Makes the file of Key due at When, and every open document that read it:
  // Postpone moves a due time later (typing goes on), else only earlier.
  void MarkChanged(const std::u16string& Key, FTime When, bool bPostpone);
  void MarkAllDue(FTime When);
  void Analyse(const std::u16string& Key);
  FAnalysis Run(const FString& Path, const std::string& Text);
  // Sends the diagnostics of the file of Key, unless they are the ones it
  // showed already and bForce is false.
  void Publish(const std::u16string& Key, bool bForce);
  std::string UriOf(const std::u16string& Key, const FString& Path) const;

  void Log(int Type, const std::string& Text);
  void SendError(const FJson& Id, int Code, const std::string& Text);

  FMessageWriter& Out;
  FDocumentAnalyzer& Analyzer;
  FString Version;
  bool bWindowsPaths;
  FOpenDocuments Documents;
  FOverlayFileManager Files;
  FDiagnosticBoard Board;
  std::map<std::u16string, FDocumentState> States;
  std::map<std::u16string, FJson> Shown;          // per file: the diagnostics the editor shows
  std::map<std::u16string, std::string> ShownUris;  // per file: the URI they went to
  EPhase Phase = EPhase::Waiting;
  bool bShutDown = false;
  FString ProjectSetting;
  FString WorkspaceFolder;
};
