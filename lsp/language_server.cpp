/*
 * Serves an editor over the language server protocol. Receive parses a frame, and Dispatch checks
 * it against Phase and bShutDown before passing requests to Answer and notifications to Notice.
 * Notifications update Documents and set Due times in States; RunDue analyses what has come due,
 * while a request about a stale document analyses it at once. Analyse posts diagnostics to Board,
 * and Publish sends a file's list, remembering it in Shown. Documents, States, Board and Shown are
 * tied together by one key per file.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "lsp/document_uri.h"
#include "lsp/editor_text.h"
#include "lsp/project_lookup.h"

namespace {

// The message types of window/logMessage.
constexpr int LogError = 1;

// The symbol kinds of the protocol that the outline uses.
constexpr int SymbolFile = 1;
constexpr int SymbolNamespace = 3;
constexpr int SymbolConstant = 14;

// A request that cannot be answered: its error answer.
struct FRequestError : std::runtime_error {
  // Dispatch catches this and answers with Code and the text.
  FRequestError(int InCode, const std::string& Text) : std::runtime_error(Text), Code(InCode) {}
  int Code;
};

bool EndsWithIgnoreCase(const FString& Text, const TCHAR* Suffix) {
  const FString End(Suffix);
  return Text.Len() >= End.Len() && Text.Right(End.Len()) == End;
}

FJson Position(INT Line, INT Column) { return {{"line", std::max(Line - 1, 0)}, {"character", std::max(Column, 0)}}; }

FJson Range(INT Line, INT Start, INT EndLine, INT End) {
  return {{"start", Position(Line, Start)}, {"end", Position(EndLine, End)}};
}

// The columns of a span on a line of Text, kept within the line: an end
// beyond it means the rest of the line.
void ClampColumns(std::string_view Text, INT Line, INT& Start, INT& End) {
  const INT Length = Utf16Length(LineOfText(Text, Line));
  // Start goes first because it is the lower bound for End. On a line of 10 units, 4 to 99 becomes
  // 4 to 10, and 12 to 15 becomes the empty span 10 to 10.
  Start = std::clamp(Start, 0, Length);
  End = std::clamp(End, Start, Length);
}

// Throws an FJson exception when the field is missing or no text, which Dispatch turns into
// InvalidParams for a request and a log message for a notification. The reference points into
// Object and lives no longer than it.
const std::string& TextAt(const FJson& Object, const char* Name) {
  return Object.at(Name).get_ref<const std::string&>();
}

// The editor's version of a document item; Otherwise when it has none.
int64_t VersionOf(const FJson& Item, int64_t Otherwise) {
  // A version that is null counts as missing.
  const auto Found = Item.find("version");
  return Found != Item.end() && Found->is_number_integer() ? Found->get<int64_t>() : Otherwise;
}

int SymbolKindOf(EDocumentSymbolKind Kind) {
  switch (Kind) {
    case EDocumentSymbolKind::Block:
      return SymbolNamespace;
    case EDocumentSymbolKind::Include:
      return SymbolFile;
    case EDocumentSymbolKind::Definition:
      break;
  }
  return SymbolConstant;
}

}  // namespace

// Documents and Board get the same path rules, so that a key made by one finds the same file in
// the other. Files is set up over Documents as well as Disk, so an analysis can read the unsaved
// text of an open file.
FLanguageServer::FLanguageServer(FMessageWriter& InOut, FDocumentAnalyzer& InAnalyzer, FFileManager& Disk,
                                 const FString& InVersion, bool bInWindowsPaths)
    : Out(InOut),
      Analyzer(InAnalyzer),
      Version(InVersion),
      bWindowsPaths(bInWindowsPaths),
      Documents(bInWindowsPaths),
      Files(Documents, Disk),
      Board(bInWindowsPaths) {}

void FLanguageServer::Receive(const FFrame& Frame, FTime Now) {
  // After "exit" or the end of input, further frames are dropped without an answer.
  if (Phase == EPhase::Ended) return;
  if (Frame.Kind == EFrameKind::Malformed) {
    // The id can't be known without a body, so the answer goes to null.
    SendError(FJson(), ERpcError::ParseError, "unreadable message header: " + Frame.Body);
    return;
  }
  FRpcMessage Message;
  FRpcFault Fault;
  if (!ParseRpcMessage(Frame.Body, Message, Fault)) {
    SendError(Fault.Id, Fault.Code, Fault.Text);
    return;
  }
  Dispatch(Message, Now);
}

void FLanguageServer::InputEnded() { Phase = EPhase::Ended; }

void FLanguageServer::Dispatch(FRpcMessage& Message, FTime Now) {
  if (Message.Kind == ERpcKind::Response) return;  // the server asks nothing of the editor
  if (Message.Kind == ERpcKind::Notification) {
    // Obeyed in every phase, even before "initialize". Other notifications count only between
    // "initialize" and "shutdown" and are dropped silently otherwise.
    if (Message.Method == "exit") {
      Phase = EPhase::Ended;
    } else if (Phase == EPhase::Running && !bShutDown) {
      // A notification has no response to carry an error, so a failure in its handler reaches the
      // editor as a log message.
      try {
        Notice(Message.Method, Message.Params, Now);
      } catch (const std::exception& Failure) {
        Log(LogError, "cannot take " + Message.Method + ": " + Failure.what());
      }
    }
    return;
  }
  if (Phase == EPhase::Waiting && Message.Method != "initialize") {
    SendError(Message.Id, ERpcError::ServerNotInitialized, "the server has not been initialized");
    return;
  }
  if (bShutDown) {
    SendError(Message.Id, ERpcError::InvalidRequest, "the server is shutting down");
    return;
  }
  // Handlers read parameters with at() and get_ref and let them throw. Both FRequestError and
  // FJson::exception derive from std::exception, so they must be caught before it; otherwise bad
  // parameters would be answered as an internal error.
  try {
    FJson Result = Answer(Message.Method, Message.Params, Now);
    Out.Send(MakeResponse(Message.Id, std::move(Result)));
  } catch (const FRequestError& Error) {
    SendError(Message.Id, Error.Code, Error.what());
  } catch (const FJson::exception& Failure) {
    SendError(Message.Id, ERpcError::InvalidParams, std::string("unexpected parameters: ") + Failure.what());
  } catch (const std::exception& Failure) {
    SendError(Message.Id, ERpcError::InternalError, Failure.what());
  }
}

FJson FLanguageServer::Answer(const std::string& Method, const FJson& Params, FTime Now) {
  if (Method == "initialize") {
    if (Phase != EPhase::Waiting) throw FRequestError(ERpcError::InvalidRequest, "the server is initialized already");
    return Initialize(Params);
  }
  if (Method == "shutdown") {
    // This request still gets its null result, because Dispatch tests the flag before calling
    // Answer. From then on requests are refused and RunDue does nothing.
    bShutDown = true;
    return nullptr;
  }
  if (Method == "textDocument/hover") return Hover(Params, Now);
  if (Method == "textDocument/definition") return Definition(Params, Now);
  if (Method == "textDocument/documentSymbol") return DocumentSymbols(Params, Now);
  if (Method == "workspace/executeCommand") return ExecuteCommand(Params, Now);
  throw FRequestError(ERpcError::MethodNotFound, "unknown method " + Method);
}

void FLanguageServer::Notice(const std::string& Method, const FJson& Params, FTime Now) {
  if (Method == "textDocument/didOpen") {
    DidOpen(Params, Now);
  } else if (Method == "textDocument/didChange") {
    DidChange(Params, Now);
  } else if (Method == "textDocument/didSave") {
    DidSave(Params, Now);
  } else if (Method == "textDocument/didClose") {
    DidClose(Params, Now);
  } else if (Method == "workspace/didChangeConfiguration") {
    DidChangeConfiguration(Params, Now);
  } else if (Method == "workspace/didChangeWatchedFiles") {
    MarkAllDue(Now);
  }
  // Every other notification ("initialized", "$/cancelRequest", ...) asks
  // nothing of this server.
}

FJson FLanguageServer::Initialize(const FJson& Params) {
  if (Params.is_object()) {
    FString Folder;
    const auto Folders = Params.find("workspaceFolders");
    const auto Root = Params.find("rootUri");
    // The first workspace folder wins over rootUri, which is read only when there is no usable
    // folder entry. If the chosen URI is refused, Folder stays empty.
    if (Folders != Params.end() && Folders->is_array() && !Folders->empty() && (*Folders)[0].is_object() &&
        (*Folders)[0].contains("uri") && (*Folders)[0]["uri"].is_string()) {
      UriToPath((*Folders)[0]["uri"].get<std::string>(), bWindowsPaths, Folder);
    } else if (Root != Params.end() && Root->is_string()) {
      UriToPath(Root->get<std::string>(), bWindowsPaths, Folder);
    }
    WorkspaceFolder = Folder;
    const auto Options = Params.find("initializationOptions");
    if (Options != Params.end()) ReadProjectSetting(*Options);
  }
  // Opens the server for other requests and for notifications; a second "initialize" is refused
  // from here on.
  Phase = EPhase::Running;
  // "change" 1 asks the editor for whole texts, which DidChange depends on when it takes the last
  // change as the full document.
  FJson Capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", {{"includeText", false}}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"documentSymbolProvider", true},
      {"executeCommandProvider", {{"commands", {ShowProcessedCommand}}}},
  };
  return {{"capabilities", Capabilities}, {"serverInfo", {{"name", "vellicor"}, {"version", Version.ToUtf8()}}}};
}

bool FLanguageServer::ReadProjectSetting(const FJson& Settings) {
  if (!Settings.is_object()) return false;
  const auto Section = Settings.find("vellicor");
  // Settings come either as {"vellicor": {"project": "x"}} or as {"project": "x"}. Both choices
  // are existing objects, not copies, so comparing addresses further down tells which form was
  // used.
  const FJson& Holder = Section != Settings.end() && Section->is_object() ? *Section : Settings;
  const auto Project = Holder.find("project");
  if (Project != Holder.end() && Project->is_string()) {
    ProjectSetting = FString::FromBytes(Project->get<std::string>());
    return true;
  }
  if (&Holder != &Settings) {
    // The editor sent its whole section without a project: none is set.
    ProjectSetting.Empty();
    return true;
  }
  // Settings that have neither a section nor a project leave the old value in place.
  return false;
}

// Gate for the document handlers: gives the normalised path of a URI that names a .uc, .uci or
// .upc file. On false Path is left as it was, and the notification handlers ignore the document.
bool FLanguageServer::DocumentPath(const std::string& Uri, FString& Path) const {
  FString Found;
  if (!UriToPath(Uri, bWindowsPaths, Found)) return false;
  if (!EndsWithIgnoreCase(Found, TEXT(".uc")) && !EndsWithIgnoreCase(Found, TEXT(".uci")) &&
      !EndsWithIgnoreCase(Found, TEXT(".upc"))) {
    return false;
  }
  Path = NormalizeDocumentPath(Found, bWindowsPaths);
  return true;
}

void FLanguageServer::DidOpen(const FJson& Params, FTime Now) {
  const FJson& Item = Params.at("textDocument");
  const std::string& Uri = TextAt(Item, "uri");
  FString Path;
  if (!DocumentPath(Uri, Path)) return;
  Documents.Set(Uri, Path, TextAt(Item, "text"), VersionOf(Item, 0));
  // Creates the state before MarkChanged, which walks existing states and would otherwise miss the
  // new document. Clearing bAnalysed makes a request analyse it even if nothing is due.
  States[Documents.Key(Path)].bAnalysed = false;
  MarkChanged(Documents.Key(Path), Now, false);
}

void FLanguageServer::DidChange(const FJson& Params, FTime Now) {
  const FJson& Item = Params.at("textDocument");
  FString Path;
  if (!DocumentPath(TextAt(Item, "uri"), Path)) return;
  const FOpenDocument* Document = Documents.Find(Path);
  if (!Document) return;
  const FJson& Changes = Params.at("contentChanges");
  if (!Changes.is_array() || Changes.empty()) return;
  // Full synchronisation: every change holds the whole text, the last one wins.
  const FJson& Last = Changes.back();
  if (Last.contains("range")) {
    throw FRequestError(ERpcError::InvalidParams, "a change of a range (the server takes whole texts)");
  }
  // Without a version from the editor the stored one counts up: 3 becomes 4.
  Documents.Set(Document->Uri, Path, TextAt(Last, "text"), VersionOf(Item, Document->Version + 1));
  // Each change moves the analysis to one TypingPause after itself, so fast typing leads to one
  // run after the last key instead of a run per key.
  MarkChanged(Documents.Key(Path), Now + TypingPause, true);
}

void FLanguageServer::DidSave(const FJson& Params, FTime Now) {
  const FJson& Item = Params.at("textDocument");
  FString Path;
  if (!DocumentPath(TextAt(Item, "uri"), Path)) return;
  const FOpenDocument* Document = Documents.Find(Path);
  if (Document && Params.contains("text") && Params["text"].is_string()) {
    Documents.Set(Document->Uri, Path, TextAt(Params, "text"), Document->Version);
  }
  // Reached for files that aren't open too: a saved include makes the open documents that read it
  // due at once.
  MarkChanged(Documents.Key(Path), Now, false);
}

void FLanguageServer::DidClose(const FJson& Params, FTime Now) {
  FString Path;
  if (!DocumentPath(TextAt(Params.at("textDocument"), "uri"), Path)) return;
  const std::u16string Key = Documents.Key(Path);
  // Removal comes before publishing, so that Publish sees the file as closed and lists just what
  // analyses of other documents still report for it. Key is added to Touched so that its own old
  // diagnostics are cleared in the editor.
  if (!Documents.Remove(Path)) return;
  States.erase(Key);
  std::set<std::u16string> Touched = Board.Withdraw(Key);
  Touched.insert(Key);
  for (const std::u16string& File : Touched) Publish(File, false);
  // The documents that embed it read the disk's text from now on.
  MarkChanged(Key, Now, false);
}

void FLanguageServer::DidChangeConfiguration(const FJson& Params, FTime Now) {
  // A copy, since ReadProjectSetting changes the member in place. An unchanged setting costs no
  // new analysis.
  const FString Before = ProjectSetting;
  if (Params.is_object() && Params.contains("settings")) ReadProjectSetting(Params["settings"]);
  if (!ProjectSetting.Exact(Before)) MarkAllDue(Now);
}

// Makes the file's own document due, along with documents whose last analysis read the file or its
// folder. With bPostpone the time is moved even if that means later; without it a due time can
// only come nearer. If a run is due at 500 and a save comes at 300, it becomes 300, while a
// postponed change for 800 makes it 800.
void FLanguageServer::MarkChanged(const std::u16string& Key, FTime When, bool bPostpone) {
  const std::u16string FolderKey = Documents.Key(DocumentFolder(FString(Key))) + u"/";
  for (auto& Entry : States) {
    const bool bSelf = Entry.first == Key;
    if (!bSelf && !Entry.second.Read.count(Key) && !Entry.second.Read.count(FolderKey)) continue;
    std::optional<FTime>& Due = Entry.second.Due;
    if (bPostpone || !Due || When < *Due) Due = When;
  }
}

void FLanguageServer::MarkAllDue(FTime When) {
  for (auto& Entry : States) {
    if (!Entry.second.Due || When < *Entry.second.Due) Entry.second.Due = When;
  }
}

// The earliest due time, or none when no document waits. The caller can sleep until then and call
// RunDue.
std::optional<FLanguageServer::FTime> FLanguageServer::NextDue() const {
  std::optional<FTime> Next;
  for (const auto& Entry : States) {
    if (Entry.second.Due && (!Next || *Entry.second.Due < *Next)) Next = Entry.second.Due;
  }
  return Next;
}

void FLanguageServer::RunDue(FTime Now) {
  if (Phase != EPhase::Running || bShutDown) return;
  // Keys are gathered first because Analyse writes to States, which this loop is walking.
  TArray<std::u16string> Due;
  for (const auto& Entry : States) {
    if (Entry.second.Due && *Entry.second.Due <= Now) Due.push_back(Entry.first);
  }
  for (const std::u16string& Key : Due) Analyse(Key);
}

// Looks up the project for every run, so a changed setting or workspace folder takes effect at the
// next one. Exceptions pass through: Analyse logs them, and ExecuteCommand answers with them.
FAnalysis FLanguageServer::Run(const FString& Path, const std::string& Text) {
  FAnalysisRequest Request;
  Request.Path = Path;
  Request.Text = Text;
  Request.Project = FindDocumentProject(Path, ProjectSetting, WorkspaceFolder, Files, bWindowsPaths);
  Request.Files = &Files;
  return Analyzer.Analyze(Request);
}

namespace {

// Path as the analysis named it, made absolute from the folder of the
// document it analysed.
FString FromDocument(const FString& DocumentPath, const FString& Path, bool bWindows) {
  if (IsAbsoluteDocumentPath(Path, bWindows)) return Path;
  // The folder ends in "/", so "Inc/B.uci" named from "/m/A.uc" becomes "/m/Inc/B.uci".
  return DocumentFolder(DocumentPath) + Path;
}

}  // namespace

void FLanguageServer::Analyse(const std::u16string& Key) {
  const auto Document = Documents.All().find(Key);
  FDocumentState& State = States[Key];
  // Cleared before the run, so a failing analysis isn't started again until something marks the
  // document.
  State.Due.reset();
  if (Document == Documents.All().end()) return;
  // Drops what was recorded before this run, so that the second call gives the files this document
  // depends on. MarkChanged decides by that set.
  Files.TakeAsked();
  try {
    State.Last = Run(Document->second.Path, Document->second.Text);
  } catch (const std::exception& Failure) {
    Log(LogError, "the analysis of " + Document->second.Path.ToUtf8() + " failed: " + Failure.what());
    // An empty analysis replaces the old one, so outdated diagnostics and hovers don't outlive a
    // failure.
    State.Last = FAnalysis();
  }
  State.Read = Files.TakeAsked();
  State.bAnalysed = true;
  const FString& Path = Document->second.Path;
  // Made absolute before posting, so that Board files each diagnostic under the file it belongs to
  // and not under a name relative to the document.
  for (SAnalysisDiagnostic& D : State.Last.Diagnostics) D.Path = FromDocument(Path, D.Path, bWindowsPaths);
  for (SPositionFact& Fact : State.Last.Facts) {
    if (Fact.Definition) Fact.Definition->Path = FromDocument(Path, Fact.Definition->Path, bWindowsPaths);
  }
  std::set<std::u16string> Touched = Board.Post(Key, State.Last.Diagnostics);
  // Forced, so the editor hears about the new document version even when the list is the same.
  // Other touched files are sent only on a change.
  Publish(Key, true);
  for (const std::u16string& File : Touched) {
    if (File != Key) Publish(File, false);
  }
}

void FLanguageServer::Publish(const std::u16string& Key, bool bForce) {
  const FOpenDocument* Document = nullptr;
  const auto Open = Documents.All().find(Key);
  if (Open != Documents.All().end()) Document = &Open->second;
  FJson List = FJson::array();
  // Copies each diagnostic, because clamping changes its columns and Board should keep the
  // originals. Without an open document there is no text to clamp against.
  for (SAnalysisDiagnostic D : Board.For(Key)) {
    if (Document) ClampColumns(Document->Text, D.Line, D.StartColumn, D.EndColumn);
    List.push_back({{"range", Range(D.Line, D.StartColumn, D.Line, std::max(D.EndColumn, D.StartColumn))},
                    {"severity", D.Severity == EAnalysisSeverity::Error ? 1 : 2},
                    {"source", "vellicor"},
                    {"message", EditorText(D.Text)}});
  }
  const FString Path = Document ? Document->Path : Board.PathOf(Key);
  const std::string Uri = UriOf(Key, Path);
  const auto Before = Shown.find(Key);
  // The URI is compared too: a file opened again under another spelling has the same key, but the
  // editor needs the list under the new name.
  const bool bSame = Before != Shown.end() && Before->second == List && ShownUris[Key] == Uri;
  if (bSame && !bForce) return;
  // A file that shows nothing and never showed anything need not be told.
  if (Before == Shown.end() && List.empty() && !Document) return;
  FJson Params = {{"uri", Uri}, {"diagnostics", List}};
  if (Document) Params["version"] = Document->Version;
  Out.Send(MakeNotification("textDocument/publishDiagnostics", std::move(Params)));
  Shown[Key] = std::move(List);
  ShownUris[Key] = Uri;
}

std::string FLanguageServer::UriOf(const std::u16string& Key, const FString& Path) const {
  const auto Open = Documents.All().find(Key);
  if (Open != Documents.All().end()) return Open->second.Uri;
  const auto Before = ShownUris.find(Key);
  if (Before != ShownUris.end()) return Before->second;
  return PathToUri(Path, bWindowsPaths);
}

// The up-to-date analysis of an open document, or null when the URI names none. A waiting change
// is analysed right here without sitting out the typing pause, so answers match the current text.
// The result points into States, and the document's next analysis overwrites it.
const FAnalysis* FLanguageServer::FreshAnalysis(const FJson& Params, FTime, const FOpenDocument** Found) {
  FString Path;
  if (!DocumentPath(TextAt(Params.at("textDocument"), "uri"), Path)) return nullptr;
  const FOpenDocument* Document = Documents.Find(Path);
  if (!Document) return nullptr;
  const std::u16string Key = Documents.Key(Path);
  FDocumentState& State = States[Key];
  if (State.Due || !State.bAnalysed) Analyse(Key);
  if (Found) *Found = Document;
  return &States[Key].Last;
}

namespace {

// The shortest fact over the position; null when none is.
const SPositionFact* FactAt(const FAnalysis& Analysis, const FJson& Position) {
  // The protocol counts lines from 0, facts from 1.
  const INT Line = Position.at("line").get<INT>() + 1;
  const INT Column = Position.at("character").get<INT>();
  const SPositionFact* Best = nullptr;
  for (const SPositionFact& Fact : Analysis.Facts) {
    // The end column is exclusive, and an empty span counts as one column wide: a fact from 4 to 4
    // is still found at column 4.
    if (Fact.Line != Line || Column < Fact.StartColumn || Column >= std::max(Fact.EndColumn, Fact.StartColumn + 1)) {
      continue;
    }
    // On equal length the earlier fact stays.
    if (!Best || Fact.EndColumn - Fact.StartColumn < Best->EndColumn - Best->StartColumn) Best = &Fact;
  }
  return Best;
}

}  // namespace

FJson FLanguageServer::Hover(const FJson& Params, FTime Now) {
  const FAnalysis* Analysis = FreshAnalysis(Params, Now);
  if (!Analysis) return nullptr;
  const SPositionFact* Fact = FactAt(*Analysis, Params.at("position"));
  // Null is a valid answer and means there is nothing to show.
  if (!Fact || Fact->HoverMarkdown.IsEmpty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", EditorText(Fact->HoverMarkdown)}}},
          {"range", Range(Fact->Line, Fact->StartColumn, Fact->Line, Fact->EndColumn)}};
}

FJson FLanguageServer::Definition(const FJson& Params, FTime Now) {
  const FAnalysis* Analysis = FreshAnalysis(Params, Now);
  if (!Analysis) return nullptr;
  const SPositionFact* Fact = FactAt(*Analysis, Params.at("position"));
  if (!Fact || !Fact->Definition) return nullptr;
  const FString Path = NormalizeDocumentPath(Fact->Definition->Path, bWindowsPaths);
  const std::u16string Key = Documents.Key(Path);
  // An empty range at the start of the line, since only the definition's line is used. UriOf gives
  // an open file the URI the editor opened it with.
  return {{"uri", UriOf(Key, Path)}, {"range", Range(Fact->Definition->Line, 0, Fact->Definition->Line, 0)}};
}

FJson FLanguageServer::DocumentSymbols(const FJson& Params, FTime Now) {
  const FOpenDocument* Document = nullptr;
  const FAnalysis* Analysis = FreshAnalysis(Params, Now, &Document);
  if (!Analysis) return nullptr;
  // Blocks first where they begin on one line with what they hold, so that
  // they take it in.
  TArray<SDocumentSymbol> Symbols = Analysis->Symbols;
  std::stable_sort(Symbols.begin(), Symbols.end(), [](const SDocumentSymbol& A, const SDocumentSymbol& B) {
    if (A.Line != B.Line) return A.Line < B.Line;
    return A.EndLine > B.EndLine;
  });
  // Each symbol goes under the innermost block still open at its line.
  struct FOpen {
    INT EndLine;
    FJson Entry;
  };
  TArray<FOpen> Stack;
  FJson Top = FJson::array();
  // A block joins its parent's children when it closes, once its own children are complete.
  auto CloseInnermost = [&]() {
    FJson Entry = std::move(Stack.back().Entry);
    Stack.pop_back();
    (Stack.empty() ? Top : Stack.back().Entry["children"]).push_back(std::move(Entry));
  };
  for (const SDocumentSymbol& Symbol : Symbols) {
    const INT EndLine = std::max(Symbol.EndLine, Symbol.Line);
    while (!Stack.empty() && (Symbol.Line > Stack.back().EndLine || EndLine > Stack.back().EndLine)) CloseInnermost();
    INT Start = Symbol.StartColumn, End = Symbol.EndColumn;
    ClampColumns(Document->Text, Symbol.Line, Start, End);
    // The range runs from column 0 to the end of the last line and so takes in the selection
    // range, as the protocol requires.
    const INT LastColumn = Utf16Length(LineOfText(Document->Text, EndLine));
    FJson Entry = {{"name", Symbol.Name.IsEmpty() ? std::string("(unnamed)") : EditorText(Symbol.Name)},
                   {"kind", SymbolKindOf(Symbol.Kind)},
                   {"range", Range(Symbol.Line, 0, EndLine, EndLine == Symbol.Line ? std::max(LastColumn, End) : LastColumn)},
                   {"selectionRange", Range(Symbol.Line, Start, Symbol.Line, End)},
                   {"children", FJson::array()}};
    // Only blocks stay open to take children; other symbols are placed at once.
    if (Symbol.Kind == EDocumentSymbolKind::Block) {
      Stack.push_back({EndLine, std::move(Entry)});
    } else {
      (Stack.empty() ? Top : Stack.back().Entry["children"]).push_back(std::move(Entry));
    }
  }
  while (!Stack.empty()) CloseInnermost();
  return Top;
}

FJson FLanguageServer::ExecuteCommand(const FJson& Params, FTime Now) {
  const std::string& Command = TextAt(Params, "command");
  if (Command != ShowProcessedCommand) throw FRequestError(ERpcError::InvalidParams, "unknown command " + Command);
  const FJson& Arguments = Params.at("arguments");
  if (!Arguments.is_array() || Arguments.size() != 1 || !Arguments[0].is_string()) {
    throw FRequestError(ERpcError::InvalidParams, std::string(ShowProcessedCommand) + " takes one document URI");
  }
  const std::string& Uri = Arguments[0].get_ref<const std::string&>();
  FString Path;
  if (!DocumentPath(Uri, Path)) throw FRequestError(ERpcError::InvalidParams, "no .uc, .uci or .upc file: " + Uri);
  // Wraps the URI in the parameter form FreshAnalysis expects. The path was accepted above, so
  // null here means that the document isn't open.
  if (const FAnalysis* Analysis = FreshAnalysis({{"textDocument", {{"uri", Uri}}}}, Now)) {
    return EditorText(Analysis->ProcessedText);
  }
  // A file that is not open is analysed as the disk holds it.
  std::string Text;
  if (!Files.ReadFile(Path, Text)) throw FRequestError(ERpcError::RequestFailed, "cannot read " + Path.ToUtf8());
  try {
    // The result isn't kept in States or Board, so showing a closed file publishes no diagnostics
    // for it.
    return EditorText(Run(Path, Text).ProcessedText);
  } catch (const std::exception& Failure) {
    throw FRequestError(ERpcError::RequestFailed, std::string("the analysis failed: ") + Failure.what());
  }
}

void FLanguageServer::Log(int Type, const std::string& Text) {
  Out.Send(MakeNotification("window/logMessage", {{"type", Type}, {"message", Text}}));
}

void FLanguageServer::SendError(const FJson& Id, int Code, const std::string& Text) {
  Out.Send(MakeErrorResponse(Id, Code, Text));
}
