// `vellicor lsp` as a program: a whole session on its standard input and
// output, byte for byte. Run against vellicor.exe under Wine too, where it
// shows that no line end of the protocol is translated on either stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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

std::string VellicorProgram() {
  if (e2e::ProgramIsWindows()) return e2e::ProgramUnderTest();
  return (std::filesystem::path(VELLICOR_UCC).parent_path() / "vellicor").string();
}

#ifdef VELLICOR_LANGUAGE_SERVER

std::string Framed(const std::string& Body) { return "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body; }

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
  const size_t At = Text.find(From);
  if (At != std::string::npos) Text.replace(At, From.size(), To);
  return Text;
}

// The example project in the tree, as examples/Demo, without outputs.
void CopyDemo(const FTempTree& Tree) {
  const std::filesystem::path Demo = std::filesystem::path(VELLICOR_SOURCE_DIR) / "examples" / "Demo";
  const std::filesystem::path Copy = std::filesystem::path(Tree.Root()) / "examples" / "Demo";
  std::filesystem::create_directories(Copy / "classes");
  for (const char* Piece : {"Demo.upc", "DemoGame.upc", "classes/preprocessor", "inc", "Textures", "Sounds"})
    std::filesystem::copy(Demo / Piece, Copy / Piece, std::filesystem::copy_options::recursive);
}

// The names in a folder of the tree, sorted.
std::vector<std::string> Listing(const FTempTree& Tree, const std::string& Folder) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(Tree.Root() + "/" + Folder))
    Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

FJson Request(int Id, const std::string& Method, const FJson& Params) {
  return {{"jsonrpc", "2.0"}, {"id", Id}, {"method", Method}, {"params", Params}};
}

FJson Notification(const std::string& Method, const FJson& Params) {
  return {{"jsonrpc", "2.0"}, {"method", Method}, {"params", Params}};
}

// One session on the example project, as an editor holds it: a class opened
// with a mistyped directive, hover and definition, the mistake edited away,
// the processed text. It gives the diagnostics it is shown, and the text the
// run writes for the class is what the server gives.
TEST(LanguageServerProgram, HoldsASessionOnTheExampleProject) {
  FTempTree Tree;
  CopyDemo(Tree);
  const FRun Build = e2e::RunProgram(VellicorProgram(), {"project=examples/Demo/Demo.upc"}, Tree.Root(), 60);
  ASSERT_EQ(Build.Status, 0) << Build.Output;
  std::string Written, Source;
  ASSERT_TRUE(Tree.Read("examples/Demo/classes/DemoActor.uc", Written));
  ASSERT_TRUE(Tree.Read("examples/Demo/classes/preprocessor/DemoActor.uc", Source));
  const std::vector<std::string> Outputs = Listing(Tree, "examples/Demo/classes");

  // The program sees the tree through its own system's paths.
  const std::string Folder = e2e::ProgramIsWindows() ? "/Z:" + Tree.Root() : Tree.Root();
  const std::string Uri = "file://" + Folder + "/examples/Demo/classes/preprocessor/DemoActor.uc";
  const FJson Document = {{"uri", Uri}};
  // `if(VERSION>=2) stands on line 17.
  const FJson OnVersion = {{"textDocument", Document}, {"position", {{"line", 16}, {"character", 6}}}};
  const std::string Mistyped = Replaced(Source, "`define(TRACE)", "`defnie(TRACE)");
  // Blanks between the tokens of a body may be "\r\n" too: they count in its
  // length, so a stream that turned them into "\n" would lose its footing;
  // so do the "\r\n" of the class's text.
  const std::string Input =
      Framed("{\"jsonrpc\":\"2.0\",\r\n\"id\":1,\r\n\"method\":\"initialize\",\"params\":{}}") +
      Framed(Notification("initialized", FJson::object()).dump()) +
      Framed(Notification("textDocument/didOpen", {{"textDocument", {{"uri", Uri}, {"languageId", "unrealscript"},
                                                                     {"version", 1}, {"text", Mistyped}}}})
                 .dump()) +
      Framed(Request(2, "textDocument/hover", OnVersion).dump()) +
      Framed(Request(3, "textDocument/definition", OnVersion).dump()) +
      Framed(Notification("textDocument/didChange",
                          {{"textDocument", {{"uri", Uri}, {"version", 2}}}, {"contentChanges", {{{"text", Source}}}}})
                 .dump()) +
      Framed(Request(4, "workspace/executeCommand", {{"command", "vellicor.showProcessed"}, {"arguments", {Uri}}}).dump()) +
      Framed(Request(5, "shutdown", nullptr).dump()) + Framed(Notification("exit", nullptr).dump());
  Tree.Write("input.bin", Input);
  const FRun Run = e2e::RunProgram(VellicorProgram(), {"lsp"}, Tree.Root(), 60, Tree.Root() + "/input.bin");
  ASSERT_FALSE(Run.bTimedOut);
  EXPECT_EQ(Run.Status, 0) << Run.Output;

  FMessageFramer Framer;
  Framer.Feed(Run.Output);
  std::map<int, FJson> Answers;
  std::vector<FJson> Published;  // the class's lists, in order
  FFrame Frame;
  while (Framer.Next(Frame)) {
    ASSERT_EQ(Frame.Kind, EFrameKind::Message) << Frame.Body << "\nin: " << Run.Output;
    FJson Message = FJson::parse(Frame.Body);
    if (Message.contains("id") && Message["id"].is_number()) Answers[Message["id"].get<int>()] = Message;
    if (Message.value("method", "") == "textDocument/publishDiagnostics" && Message["params"]["uri"] == Uri)
      Published.push_back(Message["params"]["diagnostics"]);
  }
  EXPECT_FALSE(Framer.HoldsPartialMessage()) << Run.Output;
  EXPECT_EQ(Answers[1]["result"]["serverInfo"]["name"], "vellicor");

  // The mistake at its line, over the directive; then the edit clears it.
  ASSERT_EQ(Published.size(), 2u) << Run.Output;
  ASSERT_EQ(Published[0].size(), 1u) << Published[0];
  EXPECT_EQ(Published[0][0]["range"], FJson::parse(R"({"start":{"line":7,"character":0},"end":{"line":7,"character":14}})"));
  EXPECT_EQ(Published[0][0]["message"], "unknown directive `defnie");
  EXPECT_EQ(Published[0][0]["severity"], 2);
  EXPECT_EQ(Published[0][0]["source"], "vellicor");
  EXPECT_EQ(Published[1], FJson::array());

  const std::string Hover = Answers[2]["result"]["contents"]["value"].get<std::string>();
  EXPECT_EQ(Hover.rfind("`VERSION` = `2` (global, Demo.upc line 13 [globals])", 0), 0u) << Hover;
  const std::string Target = Answers[3]["result"]["uri"].get<std::string>();
  EXPECT_EQ(Target.substr(Target.size() - std::string("/examples/Demo/Demo.upc").size()), "/examples/Demo/Demo.upc");
  EXPECT_EQ(Answers[3]["result"]["range"]["start"]["line"], 12);

  EXPECT_EQ(Answers[4]["result"], Written);
  EXPECT_EQ(Answers[5], FJson::parse(R"({"jsonrpc":"2.0","id":5,"result":null})"));
  // The server wrote nothing: the outputs are those of the run.
  EXPECT_EQ(Listing(Tree, "examples/Demo/classes"), Outputs);
  std::string After;
  ASSERT_TRUE(Tree.Read("examples/Demo/classes/DemoActor.uc", After));
  EXPECT_EQ(After, Written);
}

TEST(LanguageServerProgram, EndsWithItsStatus) {
  struct FCase {
    const char* name;
    std::vector<std::string> Args;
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

TEST(LanguageServerProgram, SaysWhenItWasBuiltWithoutTheServer) {
  FTempTree Tree;
  const FRun Run = e2e::RunProgram(VellicorProgram(), {"lsp"}, Tree.Root(), 60);
  EXPECT_EQ(Run.Status, 2);
  EXPECT_NE(Run.Output.find("built without the language server"), std::string::npos) << Run.Output;
}

#endif

}  // namespace
