// The directive examples of the user guide (README.md) run through the pass
// and must give exactly the output the guide shows, so the guide never goes
// stale. An example is a comment line
//   <!-- check [clean] [debug] [deletelog] [lf] [global=N=V] [namespace=N=V]
//              [function=decl=body] [file=path] [asset=path] -->
// followed by fenced blocks: one per file= (that file's text), the input, the
// output, and optionally a block fenced as "log" with the messages. An
// asset= is an empty file of the project, without a block. The lines of the
// blocks end with CR LF, or with LF under lf.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pass_fixture.h"

namespace {

using namespace passtest;

struct FGuideExample {
  int LineNumber = 0;  // of the check comment in the guide
  FPassCase Case;
  std::vector<std::string> FilePaths;
  bool bHasLog = false;
  bool bLf = false;
};

std::vector<std::string> ReadLines(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::vector<std::string> Lines;
  std::string Line;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(Line);
  }
  return Lines;
}

std::vector<std::string> Split(const std::string& Text, char Delim) {
  std::vector<std::string> Out;
  std::stringstream In(Text);
  std::string Piece;
  while (std::getline(In, Piece, Delim)) Out.push_back(Piece);
  return Out;
}

// Name and value of "N=V" (the value may hold further "=").
std::pair<std::string, std::string> NameValue(const std::string& Text) {
  size_t Eq = Text.find('=');
  return Eq == std::string::npos ? std::make_pair(Text, std::string("null"))
                                 : std::make_pair(Text.substr(0, Eq), Text.substr(Eq + 1));
}

FFunctionDef FunctionOf(const std::string& Option) {
  auto [Declaration, Body] = NameValue(Option);
  FFunctionDef Def{Declaration, Declaration.substr(0, Declaration.find('(')), Body, {}};
  size_t Open = Declaration.find('('), Close = Declaration.find(')');
  if (Open != std::string::npos && Close != std::string::npos && Close > Open + 1)
    Def.Params = Split(Declaration.substr(Open + 1, Close - Open - 1), ',');
  return Def;
}

void ApplyOption(FGuideExample& Example, const std::string& Option) {
  FPassCase& C = Example.Case;
  if (Option == "clean") C.With(CLEAN);
  else if (Option == "debug") C.With(DEBUG);
  else if (Option == "deletelog") C.With(DELETELOG);
  else if (Option == "lf") Example.bLf = true;
  else if (Option.rfind("global=", 0) == 0) { auto [N, V] = NameValue(Option.substr(7)); C.Global(N, V); }
  else if (Option.rfind("namespace=", 0) == 0) { auto [N, V] = NameValue(Option.substr(10)); C.Namespace(N, V); }
  else if (Option.rfind("function=", 0) == 0) C.Function(FunctionOf(Option.substr(9)));
  else if (Option.rfind("file=", 0) == 0) Example.FilePaths.push_back(Option.substr(5));
  else if (Option.rfind("asset=", 0) == 0) C.File(Option.substr(6), "");
  else ADD_FAILURE() << "unknown option in the guide: " << Option;
}

// The fenced blocks that follow line Start: each block's language and its
// lines joined with "\r\n" (every line ends with one).
struct FBlock {
  std::string Language, Text;
};

std::vector<FBlock> BlocksAfter(const std::vector<std::string>& Lines, size_t Start, size_t Count) {
  std::vector<FBlock> Blocks;
  for (size_t I = Start; I < Lines.size() && Blocks.size() < Count; ++I) {
    if (Lines[I].rfind("<!-- check", 0) == 0) break;
    if (Lines[I].rfind("```", 0) != 0) continue;
    FBlock Block{Lines[I].substr(3), ""};
    for (++I; I < Lines.size() && Lines[I].rfind("```", 0) != 0; ++I) Block.Text += Lines[I] + "\r\n";
    Blocks.push_back(Block);
  }
  return Blocks;
}

// Text with every "\r\n" turned into "\n".
std::string WithLf(const std::string& Text) {
  std::string Out;
  for (size_t I = 0; I < Text.size(); ++I)
    if (!(Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')) Out += Text[I];
  return Out;
}

std::vector<FGuideExample> GuideExamples() {
  std::vector<std::string> Lines = ReadLines(std::string(VELLICOR_SOURCE_DIR) + "/README.md");
  std::vector<FGuideExample> Examples;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (Lines[I].rfind("<!-- check", 0) != 0) continue;
    FGuideExample Example;
    Example.LineNumber = static_cast<int>(I + 1);
    Example.Case.name = "README.md line " + std::to_string(I + 1);
    std::string Options = Lines[I].substr(10, Lines[I].rfind("-->") - 10);
    for (const std::string& Option : Split(Options, ' '))
      if (!Option.empty()) ApplyOption(Example, Option);
    std::vector<FBlock> Blocks = BlocksAfter(Lines, I + 1, Example.FilePaths.size() + 3);
    size_t Need = Example.FilePaths.size() + 2;
    if (Blocks.size() < Need) {
      ADD_FAILURE() << Example.Case.name << ": too few code blocks";
      continue;
    }
    if (Example.bLf)
      for (FBlock& Block : Blocks) Block.Text = WithLf(Block.Text);
    for (size_t F = 0; F < Example.FilePaths.size(); ++F) Example.Case.File(Example.FilePaths[F], Blocks[F].Text);
    Example.Case.In(Blocks[Need - 2].Text).Out(Blocks[Need - 1].Text);
    if (Blocks.size() > Need && Blocks[Need].Language == "log") {
      Example.bHasLog = true;
      std::vector<std::string> Log;
      for (const std::string& Line : Split(Blocks[Need].Text, '\n')) {
        std::string Clean = Line;
        if (!Clean.empty() && Clean.back() == '\r') Clean.pop_back();
        Log.push_back(Clean);
      }
      Example.Case.Log(Log);
    }
    Examples.push_back(Example);
  }
  return Examples;
}

TEST(GuideExamples, EveryExampleOfTheGuideHolds) {
  std::vector<FGuideExample> Examples = GuideExamples();
  EXPECT_GE(Examples.size(), 1u) << "no examples found in README.md";
  for (const FGuideExample& Example : Examples) {
    FPassOutcome Outcome = RunPass(Example.Case);
    EXPECT_EQ(Outcome.Output, Example.Case.expected) << Example.Case.name;
    if (Example.bHasLog) {
      EXPECT_EQ(Outcome.Log, Example.Case.log) << Example.Case.name;
    }
  }
}

}  // namespace
