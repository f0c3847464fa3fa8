// The server's protocol: its life, its answers to bad input, and each
// request and notification it serves, over the stand-in analysis.
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "lsp/server_fixture.h"

namespace {

using lsptest::FServerFixture;
using std::chrono::milliseconds;

// Both files sit in the folder /P/classes, so an `include(Inc.uci) in A.uc leads to the second URI
// without any path in the directive.
const char* const UriA = "file:///P/classes/A.uc";
const char* const UriInc = "file:///P/classes/Inc.uci";

FJson Where(const char* Uri, int Line, int Character) {
  return {{"textDocument", {{"uri", Uri}}}, {"position", {{"line", Line}, {"character", Character}}}};
}

FJson Document(const char* Uri) { return {{"textDocument", {{"uri", Uri}}}}; }

// Arguments goes in as the whole argument list, so callers write ShowProcessed({UriA}): the braces
// make a JSON array of one string, which is the shape the command accepts.
FJson ShowProcessed(const FJson& Arguments) {
  return {{"command", FLanguageServer::ShowProcessedCommand}, {"arguments", Arguments}};
}

// Plays a list of steps against a fresh server per case. The status depends only on whether
// "shutdown" came before the end, not on whether "exit" or the end of the input caused it.
TEST(LanguageServerTest, EndsWithTheStatusOfItsShutdown) {
  struct FCase {
    const char* name;
    std::vector<const char*> Steps;  // "exit", "shutdown", "initialize" or "end" (the input ends)
    bool bEnded;
    int Status;
  };
  const FCase Cases[] = {
      {"shutdown, then exit", {"initialize", "shutdown", "exit"}, true, 0},
      {"exit alone", {"initialize", "exit"}, true, 1},
      {"exit before initialize", {"exit"}, true, 1},
      {"shutdown, then the input ends", {"initialize", "shutdown", "end"}, true, 0},
      {"the input ends", {"initialize", "end"}, true, 1},
      {"shutdown waits for exit", {"initialize", "shutdown"}, false, 0},
  };
  for (const FCase& c : Cases) {
    FServerFixture F;
    for (const char* Step : c.Steps) {
      const std::string S = Step;
      if (S == "exit") {
        F.SendNotification("exit");
      } else if (S == "end") {
        F.Server.InputEnded();
      } else if (S == "initialize") {
        F.Initialize();
      } else if (S == "shutdown") {
        EXPECT_TRUE(F.Ask("shutdown")["result"].is_null()) << c.name;
      }
    }
    EXPECT_EQ(F.Server.Ended(), c.bEnded) << c.name;
    // ExitStatus is compared only once the server has ended; the Status of the row that still
    // waits for "exit" is a filler.
    if (c.bEnded) {
      EXPECT_EQ(F.Server.ExitStatus(), c.Status) << c.name;
    }
  }
}

// Each case sends one faulty or unexpected message to a server brought into a chosen state, sorts
// what comes back into answers and log messages, and then checks that the server still runs.
TEST(LanguageServerTest, AnswersBadInputAndStaysAlive) {
  struct FCase {
    const char* name;
    bool bInitialize;  // initialize first
    bool bShutDown;    // and shut down
    std::string Body;  // empty: a malformed frame
    // A third value, -1, marks a notification that gets no answer but leaves exactly one message
    // in the log.
    int Code;          // the error expected; 0 for no answer at all
    // Because the dump is compared, a string id keeps its quotes ("x" with them) and a number has
    // none. It is null where the message could not be read far enough to give an id.
    std::string Id;    // dump of the answer's id
  };
  const FCase Cases[] = {
      {"malformed header block", true, false, "", ERpcError::ParseError, "null"},
      {"body no JSON", true, false, "{\"jsonrpc\":\"2.0\",", ERpcError::ParseError, "null"},
      {"JSON but no message", true, false, "[1,2]", ERpcError::InvalidRequest, "null"},
      {"unknown request", true, false, R"({"jsonrpc":"2.0","id":5,"method":"textDocument/rename","params":{}})",
       ERpcError::MethodNotFound, "5"},
      {"unknown protocol request", true, false, R"({"jsonrpc":"2.0","id":"x","method":"$/thing"})",
       ERpcError::MethodNotFound, "\"x\""},
      {"unknown notification", true, false, R"({"jsonrpc":"2.0","method":"workspace/didRenameFiles"})", 0, ""},
      {"cancel", true, false, R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":1}})", 0, ""},
      {"a response to nothing", true, false, R"({"jsonrpc":"2.0","id":9,"result":{}})", 0, ""},
      {"request before initialize", false, false, R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover"})",
       ERpcError::ServerNotInitialized, "6"},
      {"notification before initialize", false, false,
       R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})", 0, ""},
      {"initialize twice", true, false, R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{}})",
       ERpcError::InvalidRequest, "7"},
      {"request after shutdown", true, true,
       R"({"jsonrpc":"2.0","id":8,"method":"textDocument/documentSymbol","params":{}})", ERpcError::InvalidRequest, "8"},
      {"hover without a position", true, false,
       R"({"jsonrpc":"2.0","id":10,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///P/A.uc"}}})",
       ERpcError::InvalidParams, "10"},
      {"hover with a text for a line", true, false,
       R"({"jsonrpc":"2.0","id":11,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///P/A.uc"},"position":{"line":"1","character":0}}})",
       ERpcError::InvalidParams, "11"},
      {"unknown command", true, false,
       R"({"jsonrpc":"2.0","id":12,"method":"workspace/executeCommand","params":{"command":"rm","arguments":[]}})",
       ERpcError::InvalidParams, "12"},
      {"command without its URI", true, false,
       R"({"jsonrpc":"2.0","id":13,"method":"workspace/executeCommand","params":{"command":"vellicor.showProcessed"}})",
       ERpcError::InvalidParams, "13"},
      {"command with two arguments", true, false,
       R"({"jsonrpc":"2.0","id":14,"method":"workspace/executeCommand","params":{"command":"vellicor.showProcessed","arguments":["file:///P/A.uc",1]}})",
       ERpcError::InvalidParams, "14"},
      {"command on a file that is not there", true, false,
       R"({"jsonrpc":"2.0","id":15,"method":"workspace/executeCommand","params":{"command":"vellicor.showProcessed","arguments":["file:///P/None.uc"]}})",
       ERpcError::RequestFailed, "15"},
      {"open without a text", true, false,
       R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///P/A.uc"}}})", -1, ""},
      {"change of a range", true, false,
       R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///P/A.uc","version":2},"contentChanges":[{"range":{},"text":"x"}]}})",
       -1, ""},
  };
  for (const FCase& c : Cases) {
    FServerFixture F;
    if (c.bInitialize) F.Initialize();
    // Sent in the cases without initialize too. There it is a notification that comes too early,
    // and the Take below drops whatever it caused.
    F.Open("file:///P/A.uc", "x");
    if (c.bShutDown) F.Ask("shutdown");
    // Empties the record of sent messages, so that Sent below holds only the reaction to the
    // case's own message and not the answers to the set-up.
    F.Take();
    if (c.Body.empty()) {
      // A malformed frame has no body to send, so it is handed straight to the server, with the
      // reason in place of the content.
      F.Server.Receive({EFrameKind::Malformed, "no Content-Length header"}, F.Now);
    } else {
      F.SendBody(c.Body);
    }
    const std::vector<FJson> Sent = F.Take();
    std::vector<FJson> Answers, Logged;
    for (const FJson& Message : Sent) {
      // In JSON-RPC a message with a "method" is a request or a notification, so one without it
      // must be an answer. The next line reads "method" with a default because answers lack that
      // key.
      if (!Message.contains("method")) Answers.push_back(Message);
      if (Message.value("method", "") == "window/logMessage") Logged.push_back(Message);
    }
    if (c.Code == 0) {
      EXPECT_TRUE(Sent.empty()) << c.name << ": " << (Sent.empty() ? "" : Sent[0].dump());
    } else if (c.Code == -1) {
      // A notification is never answered; what went wrong goes to the log.
      EXPECT_TRUE(Answers.empty()) << c.name;
      EXPECT_EQ(Logged.size(), 1u) << c.name;
    } else {
      // ASSERT rather than EXPECT: the lines below index Answers[0], which must exist. A failure
      // here leaves the whole test, so later cases do not run.
      ASSERT_EQ(Answers.size(), 1u) << c.name;
      EXPECT_EQ(Answers[0]["error"]["code"], c.Code) << c.name << ": " << Answers[0].dump();
      EXPECT_EQ(Answers[0]["id"].dump(), c.Id) << c.name;
      EXPECT_EQ(Answers[0]["jsonrpc"], "2.0") << c.name;
    }
    EXPECT_FALSE(F.Server.Ended()) << c.name;
    // A last "shutdown" shows that the server still answers. It is asked only where it can
    // succeed: before initialize, or after an earlier shutdown, requests are refused with an
    // error, which has no "result".
    if (c.bInitialize && !c.bShutDown) {
      EXPECT_TRUE(F.Ask("shutdown").contains("result")) << c.name << ": the server no longer answers";
    }
  }
}

TEST(LanguageServerTest, ToldWhatItServesOnInitialize) {
  FServerFixture F;
  const FJson Answer = F.Initialize();
  const FJson& Capabilities = Answer["result"]["capabilities"];
  EXPECT_EQ(Capabilities["textDocumentSync"]["change"], 1);  // whole texts
  EXPECT_EQ(Capabilities["textDocumentSync"]["openClose"], true);
  // Characters in positions and ranges are UTF-16 units, which is the unit of all the columns
  // expected in these tests.
  EXPECT_EQ(Capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(Capabilities["hoverProvider"], true);
  EXPECT_EQ(Capabilities["definitionProvider"], true);
  EXPECT_EQ(Capabilities["documentSymbolProvider"], true);
  // The command is spelled out here instead of taken from ShowProcessedCommand, so changing that
  // constant fails this test; an editor extension would have to change along with it.
  EXPECT_EQ(Capabilities["executeCommandProvider"]["commands"], FJson::array({"vellicor.showProcessed"}));
  EXPECT_EQ(Answer["result"]["serverInfo"]["name"], "vellicor");
  EXPECT_EQ(Answer["result"]["serverInfo"]["version"], "9.9");
}

// Steps the clock by hand through one pause of 150 ms that is interrupted by more typing.
TEST(LanguageServerTest, PublishesOnceTypingPauses) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "`bogus");
  EXPECT_EQ(F.Server.NextDue(), F.Now);  // an opened document is analysed at once
  // Waiting for zero time does not move the clock, but it gives the server its turn to analyse
  // what is already due.
  F.Wait(milliseconds(0));
  EXPECT_EQ(FServerFixture::Published(F.Take(), UriA).size(), 1u);
  EXPECT_FALSE(F.Server.NextDue());

  // Counting from this change at 0 ms, the document is due at 150. The next change comes at 100
  // and moves that to 250, so nothing is sent at 200 and the list goes out at 250.
  F.Change(UriA, "`bogus `bogus", 2);
  F.Wait(milliseconds(100));
  F.Change(UriA, "fixed", 3);  // typing goes on: the pause starts again
  EXPECT_EQ(F.Server.NextDue(), F.Now + FLanguageServer::TypingPause);
  F.Wait(milliseconds(100));
  EXPECT_TRUE(F.Take().empty());
  F.Wait(milliseconds(50));
  const std::vector<FJson> Sent = F.Take();
  // One message only: the text of version 2 was replaced before its pause ran out, so its two
  // findings are not shown. The empty list takes away the finding of the first text.
  ASSERT_EQ(Sent.size(), 1u);
  EXPECT_EQ(Sent[0]["params"]["uri"], UriA);
  EXPECT_EQ(Sent[0]["params"]["version"], 3);
  EXPECT_EQ(Sent[0]["params"]["diagnostics"], FJson::array());
}

TEST(LanguageServerTest, ShowsAFindingAsTheEditorMarksIt) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "ok\n x`bogus\n`ifdef(A)\n");
  F.Wait(milliseconds(0));
  const std::vector<FJson> Lists = FServerFixture::Published(F.Take(), UriA);
  ASSERT_EQ(Lists.size(), 1u);
  const FJson Expected = FJson::parse(R"([
    {"range":{"start":{"line":1,"character":2},"end":{"line":1,"character":8}},"severity":2,"source":"vellicor",
     "message":"unknown directive `bogus"},
    {"range":{"start":{"line":2,"character":0},"end":{"line":2,"character":6}},"severity":1,"source":"vellicor",
     "message":"`ifdef without `endif"}])");
  EXPECT_EQ(Lists[0], Expected);
}

TEST(LanguageServerTest, PublishesAnEmbeddedFilesFindingsToItsOwnUriAndClearsThem) {
  FServerFixture F;
  F.Disk.AddFile(TEXT("/P/classes/Inc.uci"), "`bogus\n");
  F.Initialize();
  F.Open(UriA, "`include(Inc.uci)\n");
  F.Wait(milliseconds(0));
  std::vector<FJson> Sent = F.Take();
  ASSERT_EQ(FServerFixture::Published(Sent, UriA).size(), 1u);
  // The embedder has no finding of its own but still gets a list, an empty one; the mistake is
  // reported only under the file that holds it.
  EXPECT_EQ(FServerFixture::Published(Sent, UriA)[0], FJson::array());
  ASSERT_EQ(FServerFixture::Published(Sent, UriInc).size(), 1u);
  EXPECT_EQ(FServerFixture::Published(Sent, UriInc)[0].size(), 1u);

  // Editing the embedded file analyses its embedder again, which finds the
  // mistake gone: the embedded file's list is cleared.
  F.Open(UriInc, "`bogus\n");
  // Opening the embedded file makes its embedder due at once too, because the embedder's last
  // analysis read it. The Take below drops the lists this produces.
  F.Wait(milliseconds(0));
  F.Take();
  F.Change(UriInc, "fixed\n", 2);
  F.Wait(FLanguageServer::TypingPause);
  Sent = F.Take();
  // The embedded file may get more than one list here, as both it and its embedder are analysed.
  // Only the last one counts, since each list replaces the one before in the editor.
  ASSERT_FALSE(FServerFixture::Published(Sent, UriInc).empty());
  EXPECT_EQ(FServerFixture::Published(Sent, UriInc).back(), FJson::array());
  // The embedder's list is empty before and after, yet it has to be sent again. Were Publish to
  // skip unchanged lists here without regard to bForce, this would fail.
  EXPECT_FALSE(FServerFixture::Published(Sent, UriA).empty()) << "the embedder was not analysed again";
}

TEST(LanguageServerTest, ClearsTheFindingsOfAClosedDocument) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "`bogus");
  F.Wait(milliseconds(0));
  F.Take();
  F.SendNotification("textDocument/didClose", Document(UriA));
  // There is no Wait between closing and this Take, so the clearing list has to go out without
  // one.
  const std::vector<FJson> Lists = FServerFixture::Published(F.Take(), UriA);
  ASSERT_EQ(Lists.size(), 1u);
  EXPECT_EQ(Lists[0], FJson::array());
  // FreshAnalysis gives null for a document that is no longer open, which leaves hover with
  // nothing to show.
  EXPECT_TRUE(F.Ask("textDocument/hover", Where(UriA, 0, 1))["result"].is_null());
}

TEST(LanguageServerTest, AnswersAboutTheTextAsItIsNow) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "x");
  F.Wait(milliseconds(0));
  F.Change(UriA, "`define(N, 5)\n`N\n", 2);
  // Asked before typing paused: the new text is analysed first.
  const FJson Answer = F.Ask("textDocument/hover", Where(UriA, 1, 1));
  EXPECT_EQ(Answer["result"]["contents"], FJson::parse(R"({"kind":"markdown","value":"N = 5"})"));
  EXPECT_EQ(Answer["result"]["range"], FJson::parse(R"({"start":{"line":1,"character":0},"end":{"line":1,"character":2}})"));
  // The analysis made for the request also takes the due time away; otherwise the same text would
  // be analysed a second time when the pause ends.
  EXPECT_FALSE(F.Server.NextDue());
}

// Asks hover and definition at the same positions, so that the two agree on what lies under them.
TEST(LanguageServerTest, HoversAndDefinesWhatIsUnderAPosition) {
  FServerFixture F;
  F.Disk.AddFile(TEXT("/P/classes/Inc.uci"), "");
  F.Initialize();
  F.Open(UriA, "`define(LEVEL, 3)\nX = `LEVEL;\n`include(Inc.uci)\n");
  struct FCase {
    const char* name;
    int Line, Character;
    const char* Hover;  // null: none
    const char* Uri;    // the definition's; null: none
    // Compared only when Uri is set; in the other rows the 0 is a filler.
    int TargetLine;
  };
  // In "X = `LEVEL;" the use covers characters 4 to 9, backquote included. The end is exclusive,
  // so 9 still hits and 10, the semicolon, finds nothing. A line beyond the text gives null as
  // well, not an error.
  const FCase Cases[] = {
      {"on a definition's name", 0, 9, "LEVEL = 3", UriA, 0},
      {"on a use, first unit", 1, 4, "LEVEL = 3", UriA, 0},
      {"on a use, last unit", 1, 9, "LEVEL = 3", UriA, 0},
      {"just behind a use", 1, 10, nullptr, nullptr, 0},
      {"on an include", 2, 10, "embeds Inc.uci", UriInc, 0},
      {"on nothing", 1, 0, nullptr, nullptr, 0},
      {"beyond the text", 40, 0, nullptr, nullptr, 0},
  };
  for (const FCase& c : Cases) {
    const FJson Hover = F.Ask("textDocument/hover", Where(UriA, c.Line, c.Character))["result"];
    const FJson Definition = F.Ask("textDocument/definition", Where(UriA, c.Line, c.Character))["result"];
    if (c.Hover) {
      EXPECT_EQ(Hover["contents"]["value"], c.Hover) << c.name;
    } else {
      EXPECT_TRUE(Hover.is_null()) << c.name << ": " << Hover.dump();
    }
    if (c.Uri) {
      EXPECT_EQ(Definition["uri"], c.Uri) << c.name;
      EXPECT_EQ(Definition["range"]["start"]["line"], c.TargetLine) << c.name;
    } else {
      EXPECT_TRUE(Definition.is_null()) << c.name << ": " << Definition.dump();
    }
  }
  // This document was not opened at all, and the answer is null just as for an empty spot.
  EXPECT_TRUE(F.Ask("textDocument/hover", Where("file:///P/classes/Closed.uc", 0, 0))["result"].is_null());
}

TEST(LanguageServerTest, OutlinesTheDocumentWithBlocksHoldingWhatTheyEnclose) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "`define(TOP)\n`ifdef(A)\n  `define(IN)\n  `ifndef(B)\n  `endif\n`endif\n`include(I.uci)\n");
  // Asked straight after opening, with no Wait: the request itself brings the analysis up to date.
  const FJson Symbols = F.Ask("textDocument/documentSymbol", Document(UriA))["result"];
  // Name, kind and lines of each entry, children in brackets.
  std::function<std::string(const FJson&)> Show = [&](const FJson& List) {
    std::string Out;
    for (const FJson& S : List) {
      Out += "(" + S["name"].get<std::string>() + " " + std::to_string(S["kind"].get<int>()) + " " +
             std::to_string(S["range"]["start"]["line"].get<int>()) + "-" +
             std::to_string(S["range"]["end"]["line"].get<int>());
      // S is const, so reading "children" needs the key to be present: the server has to send the
      // list with each entry, even when it is empty.
      if (!S["children"].empty()) Out += " [" + Show(S["children"]) + "]";
      Out += ")";
    }
    return Out;
  };
  EXPECT_EQ(Show(Symbols), "(TOP 14 0-0)(ifdef(A) 3 1-5 [(IN 14 2-2)(ifndef(B) 3 3-4)])(I.uci 1 6-6)");
  // The name is picked out within its entry's range.
  EXPECT_EQ(Symbols[1]["children"][0]["selectionRange"],
            FJson::parse(R"({"start":{"line":2,"character":10},"end":{"line":2,"character":12}})"));
  // The block ends behind its closing "`endif", which is six units long and starts its line, hence
  // character 6.
  EXPECT_EQ(Symbols[1]["range"]["end"]["character"], 6);
}

TEST(LanguageServerTest, GivesTheProcessedTextOfOpenAndClosedFiles) {
  FServerFixture F;
  F.Disk.AddFile(TEXT("/P/classes/OnDisk.uc"), "`define(V, 1)\n`V\n");
  // The disk holds a different text for the open document, so the expected "x = 2;" can only come
  // from the editor's text laid over the disk.
  F.Disk.AddFile(TEXT("/P/classes/A.uc"), "stale disk text");
  F.Initialize();
  F.Open(UriA, "`define(V, 2)\nx = `V;\n");
  EXPECT_EQ(F.Ask("workspace/executeCommand", ShowProcessed({UriA}))["result"],
            "// project: none\n//`define(V, 2)\nx = 2;\n");
  EXPECT_EQ(F.Ask("workspace/executeCommand", ShowProcessed({"file:///P/classes/OnDisk.uc"}))["result"],
            "// project: none\n//`define(V, 1)\n1\n");
  // The processed text is only returned in the answer; the command must leave the disk untouched.
  EXPECT_TRUE(F.Disk.Writes.empty());
}

// The analyzer's output starts with a line that names the project it was given, so the processed
// text tells which one the server chose.
TEST(LanguageServerTest, FindsTheProjectOfADocument) {
  struct FCase {
    const char* name;
    FJson Options;        // initializationOptions
    FJson Configuration;  // sent with didChangeConfiguration afterwards (null: none)
    std::string Project;
  };
  const FCase Cases[] = {
      {"a project file in a folder above", FJson::object(), nullptr, "/P/P.upc"},
      {"the option", {{"project", "/Q/Q.upc"}}, nullptr, "/Q/Q.upc"},
      {"the option within its section", {{"vellicor", {{"project", "/Q/Q.upc"}}}}, nullptr, "/Q/Q.upc"},
      {"the option, relative to the workspace", {{"project", "Sub/Q.upc"}}, nullptr, "/W/Sub/Q.upc"},
      {"a setting", FJson::object(), {{"vellicor", {{"project", "/R.upc"}}}}, "/R.upc"},
      {"a section without the setting clears it", {{"project", "/Q/Q.upc"}}, {{"vellicor", FJson::object()}}, "/P/P.upc"},
      {"settings of other tools leave it", {{"project", "/Q/Q.upc"}}, {{"other", 1}}, "/Q/Q.upc"},
  };
  for (const FCase& c : Cases) {
    FServerFixture F;
    // Present in all cases, so a configured project has to win over a file that the search would
    // find.
    F.Disk.AddFile(TEXT("/P/P.upc"), "");
    F.Initialize({{"rootUri", "file:///W"}, {"initializationOptions", c.Options}});
    F.Open(UriA, "x");
    // Analyses once under the first project. The change of configuration below then has to make
    // that result out of date, or the command would still name the old project.
    F.Wait(milliseconds(0));
    if (!c.Configuration.is_null()) {
      F.SendNotification("workspace/didChangeConfiguration", {{"settings", c.Configuration}});
    }
    const FJson Processed = F.Ask("workspace/executeCommand", ShowProcessed({UriA}))["result"];
    EXPECT_EQ(Processed, "// project: " + c.Project + "\nx") << c.name;
  }
}

TEST(LanguageServerTest, AnalysesEverythingAgainWhenTheProjectChanges) {
  FServerFixture F;
  F.Initialize();
  F.Open(UriA, "x");
  F.Wait(milliseconds(0));
  F.Take();
  F.SendNotification("workspace/didChangeConfiguration", {{"settings", {{"vellicor", {{"project", "/N.upc"}}}}}});
  F.Wait(milliseconds(0));
  // The document's text and its empty list are unchanged; the list is sent again because a new
  // project makes all open documents due.
  EXPECT_EQ(FServerFixture::Published(F.Take(), UriA).size(), 1u);
}

// An opened document is published under the exact URI the editor sent, even with "%3A" for the
// colon. The URI of an embedded file, which the editor has not opened, is built from its path: a
// blank is encoded and the drive's colon stays plain.
TEST(LanguageServerTest, AnswersWithTheUriTheEditorUsed) {
  struct FCase {
    const char* name;
    bool bWindows;
    const char* Uri;
    const char* EmbeddedUri;
    const TCHAR* EmbeddedPath;
  };
  const FCase Cases[] = {
      {"encoded blank", false, "file:///P/My%20Mod/A.uc", "file:///P/My%20Mod/Inc.uci", u"/P/My Mod/Inc.uci"},
      {"Windows drive in VS Code's form", true, "file:///c%3A/Mod/A.uc", "file:///c:/Mod/Inc.uci", u"c:/Mod/Inc.uci"},
  };
  for (const FCase& c : Cases) {
    // Null leaves the analysis to the fixture's own analyzer, which reports the `bogus in the
    // embedded file.
    FServerFixture F(nullptr, c.bWindows);
    F.Disk.AddFile(c.EmbeddedPath, "`bogus");
    F.Initialize();
    F.Open(c.Uri, "`include(Inc.uci)");
    F.Wait(milliseconds(0));
    const std::vector<FJson> Sent = F.Take();
    EXPECT_EQ(FServerFixture::Published(Sent, c.Uri).size(), 1u) << c.name;
    EXPECT_EQ(FServerFixture::Published(Sent, c.EmbeddedUri).size(), 1u) << c.name;
  }
}

TEST(LanguageServerTest, LeavesOtherDocumentsAlone) {
  // A foreign extension, a URI that is no file, and an extension that merely begins with ".uc":
  // the extension must match as a whole.
  const char* const Others[] = {"file:///P/readme.txt", "untitled:Untitled-1", "file:///P/A.ucx"};
  for (const char* Uri : Others) {
    FServerFixture F;
    F.Initialize();
    F.Open(Uri, "`bogus");
    F.Wait(milliseconds(0));
    // Nothing at all may be sent, so an unserved document causes neither an empty list nor a log
    // message.
    EXPECT_TRUE(F.Take().empty()) << Uri;
    EXPECT_TRUE(F.Ask("textDocument/hover", Where(Uri, 0, 1))["result"].is_null()) << Uri;
  }
}

// An analyzer that names files relative to the document.
class FRelativeAnalyzer : public FDocumentAnalyzer {
 public:
  FAnalysis Analyze(const FAnalysisRequest&) override {
    FAnalysis Result;
    // From /P/classes/A.uc this path leads to /P/classes/sub/../Inc.uci, which must be reduced to
    // /P/classes/Inc.uci to match UriInc. The test puts no such folder or file on the disk.
    Result.Diagnostics.push_back({TEXT("sub/../Inc.uci"), 1, 0, 1, EAnalysisSeverity::Error, TEXT("x")});
    // The fact covers the first character of the document, where the test below asks for the
    // definition. Its target is relative too, so definitions take the same way as diagnostics.
    Result.Facts.push_back({1, 0, 1, TEXT("h"), SDefinitionTarget{TEXT("Inc.uci"), 2}});
    return Result;
  }
};

TEST(LanguageServerTest, TakesRelativePathsFromTheDocumentsFolder) {
  // Declared before the fixture, which gets its address, so that it is destroyed after it.
  FRelativeAnalyzer Relative;
  FServerFixture F(&Relative);
  F.Initialize();
  F.Open(UriA, "x");
  F.Wait(milliseconds(0));
  EXPECT_EQ(FServerFixture::Published(F.Take(), UriInc).size(), 1u);
  EXPECT_EQ(F.Ask("textDocument/definition", Where(UriA, 0, 0))["result"]["uri"], UriInc);
}

// An analyzer that fails every time.
class FFailingAnalyzer : public FDocumentAnalyzer {
 public:
  FAnalysis Analyze(const FAnalysisRequest&) override { throw std::runtime_error("broken"); }
};

TEST(LanguageServerTest, SurvivesAFailingAnalysis) {
  FFailingAnalyzer Failing;
  FServerFixture F(&Failing);
  F.Initialize();
  F.Open(UriA, "x");
  F.Wait(milliseconds(0));
  const std::vector<FJson> Sent = F.Take();
  // Guards the access to Sent[0] below. The first message has to be the log entry: the exception
  // is caught and reported there instead of leaving the server.
  ASSERT_FALSE(Sent.empty());
  EXPECT_EQ(Sent[0]["method"], "window/logMessage");
  // With no usable analysis, hover answers null and the server goes on serving.
  EXPECT_TRUE(F.Ask("textDocument/hover", Where(UriA, 0, 0))["result"].is_null());
  // The file must exist: a missing one gives RequestFailed as well, and then the check would not
  // show that the analyzer's exception became the error. Unlike hover, the command reports the
  // failure to the caller.
  F.Disk.AddFile(TEXT("/P/classes/B.uc"), "x");
  EXPECT_EQ(F.Ask("workspace/executeCommand", ShowProcessed({"file:///P/classes/B.uc"}))["error"]["code"],
            ERpcError::RequestFailed);
}

}  // namespace
