// `vellicor lsp` as a program: a whole session on its standard input and
// output, byte for byte. Run against vellicor.exe under Wine too, where it
// shows that no line end of the protocol is translated on either stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e_support.h"
#ifdef VELLICOR_LANGUAGE_SERVER
#include "lsp/json_rpc.h"
#include "lsp/message_framer.h"
#endif

namespace {

using e2e::FRun;
using e2e::FTempTree;

// On Windows runs the program under test serves as it is. Otherwise `vellicor` is looked for in
// the folder of the `ucc` that VELLICOR_UCC names, so both must be built into one folder.
std::string VellicorProgram() {
  if (e2e::ProgramIsWindows()) return e2e::ProgramUnderTest();
  return (std::filesystem::path(VELLICOR_UCC).parent_path() / "vellicor").string();
}

#ifdef VELLICOR_LANGUAGE_SERVER

// The length is the body's size in bytes, not in characters, and leaves out the header and its
// blank line: the body "{}" becomes "Content-Length: 2\r\n\r\n{}".
std::string Framed(const std::string& Body) { return "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body; }

// The stand-in analysis answers, whatever the product's default is.
struct FStandInAnalysis {
  // The variable is set in the test's own process, so an object of this type must be alive when
  // the server is started. The last argument, 1, replaces a value that is already there.
  FStandInAnalysis() { setenv("VELLICOR_LSP_ANALYZER", "stand-in", 1); }
  ~FStandInAnalysis() { unsetenv("VELLICOR_LSP_ANALYZER"); }
};

// The whole session is written ahead as one input, and the replies are looked at only after the
// program has ended, so no step here waits for an answer.
TEST(LanguageServerProgram, HoldsASessionOnItsStandardStreams) {
  FStandInAnalysis StandIn;
  FTempTree Tree;
  Tree.Write("Demo.upc", "[project]\r\n");
  Tree.Write("classes/A.uc", "");
  // The program sees the tree through its own system's paths.
  const std::string Folder = e2e::ProgramIsWindows() ? "/Z:" + Tree.Root() : Tree.Root();
  const std::string Uri = "file://" + Folder + "/classes/A.uc";
  // Blanks between the tokens of a body may be "\r\n" too: they count in its
  // length, so a stream that turned them into "\n" would lose its footing.
  const std::string Input =
      Framed("{\"jsonrpc\":\"2.0\",\r\n\"id\":1,\r\n\"method\":\"initialize\",\"params\":{}}") +
      Framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
      Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" + Uri +
             R"(","languageId":"unrealscript","version":1,"text":"\u00e9 `bogus\r\n`define(N, 4)\r\nx = `N;\r\n"}}})") +
      Framed(R"({"jsonrpc":"2.0","id":2,"method":"workspace/executeCommand","params":{"command":"vellicor.showProcessed","arguments":[")" +
             Uri + R"("]}})") +
      Framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})") + Framed(R"({"jsonrpc":"2.0","method":"exit"})");
  // The session goes through a file because RunProgram takes standard input as a path. The file
  // ends right after the exit message.
  Tree.Write("input.bin", Input);
  const FRun Run = e2e::RunProgram(VellicorProgram(), {"lsp"}, Tree.Root(), 60, Tree.Root() + "/input.bin");
  ASSERT_FALSE(Run.bTimedOut);
  // Status 0 depends on the shutdown request that comes before exit.
  EXPECT_EQ(Run.Status, 0) << Run.Output;

  // The output is cut up by its own Content-Length headers, so a wrong length or stray text
  // between two messages shows up here.
  FMessageFramer Framer;
  Framer.Feed(Run.Output);
  std::vector<FJson> Messages;
  FFrame Frame;
  while (Framer.Next(Frame)) {
    // A frame of another kind ends the test before its body reaches the JSON parser.
    ASSERT_EQ(Frame.Kind, EFrameKind::Message) << Frame.Body << "\nin: " << Run.Output;
    Messages.push_back(FJson::parse(Frame.Body));
  }
  // Bytes left over would mean that the last header promised more than was written.
  EXPECT_FALSE(Framer.HoldsPartialMessage()) << Run.Output;
  // Six messages went in and four come out: the replies to requests 1, 2 and 3, and the
  // diagnostics that didOpen sets off. The notifications "initialized" and "exit" get no answer.
  // The indexes below rely on this count.
  ASSERT_EQ(Messages.size(), 4u) << Run.Output;
  EXPECT_EQ(Messages[0]["id"], 1);
  EXPECT_EQ(Messages[0]["result"]["serverInfo"]["name"], "vellicor");
  EXPECT_EQ(Messages[1]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(Messages[1]["params"]["uri"], Uri);
  // The text begins with é, a blank and then the backquote of `bogus, so the error stands at
  // character 2. Counted in UTF-8 bytes it would be 3, as é takes two.
  EXPECT_EQ(Messages[1]["params"]["diagnostics"][0]["range"]["start"], FJson::parse(R"({"line":0,"character":2})"));
  EXPECT_EQ(Messages[2]["id"], 2);
  const std::string Processed = Messages[2]["result"].get<std::string>();
  // Both directives come back commented out, `N has become 4, and the "\r\n" of the opened text
  // are plain "\n" in the answer. The text follows a line that ends in the project file's path.
  EXPECT_NE(Processed.find("/Demo.upc\n//\xc3\xa9 `bogus\n//`define(N, 4)\nx = 4;\n"), std::string::npos) << Processed;
  // The whole object is compared, so a missing "result" or an additional member fails too.
  EXPECT_EQ(Messages[3], FJson::parse(R"({"jsonrpc":"2.0","id":3,"result":null})"));
  std::string Unchanged;
  ASSERT_TRUE(Tree.Read("classes/A.uc", Unchanged));
  // The file on disk was empty from the start. The answers came from the text sent with didOpen,
  // and that text must not be saved over the file.
  EXPECT_EQ(Unchanged, "");
}

// The status tells how the session ended: 0 after shutdown and exit, 1 when exit or the end of
// input comes without a shutdown, 2 when the command line is refused.
TEST(LanguageServerProgram, EndsWithItsStatus) {
  FStandInAnalysis StandIn;
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
    // The complete bytes of standard input, with the frames already built.
    std::string Input;
    int Status;
  };
  const std::string Initialize = Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})");
  const std::string Shutdown = Framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})");
  const std::string Exit = Framed(R"({"jsonrpc":"2.0","method":"exit"})");
  const FCase Cases[] = {
      {"shutdown, then exit", {"lsp"}, Initialize + Shutdown + Exit, 0},
      {"exit alone", {"lsp"}, Initialize + Exit, 1},
      {"input ends", {"lsp"}, Initialize, 1},
      {"the word of the stdio transport", {"lsp", "--stdio"}, Initialize + Shutdown + Exit, 0},
      {"a word it does not take", {"lsp", "--socket=1"}, "", 2},
  };
  for (const FCase& c : Cases) {
    FTempTree Tree;
    Tree.Write("input.bin", c.Input);
    const FRun Run = e2e::RunProgram(VellicorProgram(), c.Args, Tree.Root(), 60, Tree.Root() + "/input.bin");
    EXPECT_FALSE(Run.bTimedOut) << c.name;
    EXPECT_EQ(Run.Status, c.Status) << c.name << ": " << Run.Output;
  }
}

#else

// This build has no server to talk to, so no input file is given: the program must refuse the word
// "lsp" with status 2 and say why.
TEST(LanguageServerProgram, SaysWhenItWasBuiltWithoutTheServer) {
  FTempTree Tree;
  const FRun Run = e2e::RunProgram(VellicorProgram(), {"lsp"}, Tree.Root(), 60);
  EXPECT_EQ(Run.Status, 2);
  EXPECT_NE(Run.Output.find("built without the language server"), std::string::npos) << Run.Output;
}

#endif

}  // namespace
