/*
 * Gives a test one complete run in memory: building an FRunEnv sets the fixed times, AddFiles
 * fills the tree, and after Parse.Main the test reads Lines, File and Parse.Seen. The scripted
 * pass expands nothing and puts PassMark before the source text, so the bytes a run writes can be
 * predicted exactly. Tests hand in UTF-8, which becomes FString on the way in and UTF-8 again on
 * the way out.
 */
#include "core/run_fixture.h"

#include "platform/command_line.h"
#include "text/lines.h"

namespace coretest {

const char* const Sep = "------------------------------------------";
const char* const PassMark = "parsed\r\n";

FPassResult UScriptedParse::RunPass(FPassInput Input, FFileManager&) {
  const std::string Name = Utf8(Input.FileName);
  Seen.push_back(Name);
  FPassResult Result;
  if (Name == StopOn) Result.End = EPassEnd::RunStopped;
  // Checked second, so a file named by both StopOn and ErrorOn ends as FileFailed.
  if (Name == ErrorOn) Result.End = EPassEnd::FileFailed;
  Result.NativeEnd = Input.NativeStart + NativeStep;
  // As a pass does: the text goes back to the line ends it came with.
  if (Input.bCrLf) RestoreLineEnds(Input.Text, Input.LineEnd);
  Result.Text = FString::FromUtf8(PassMark) + Input.Text;
  return Result;
}

FRunEnv::FRunEnv() {
  Parse.StartTime = 2.0;
  Clock.Now = 3.5;
}

void FRunEnv::AddFiles(const std::map<std::string, std::string>& Tree) {
  for (const auto& [Path, Bytes] : Tree) Files.AddFile(FString::FromUtf8(Path), Bytes);
}

std::vector<std::string> FRunEnv::Lines() const {
  std::vector<std::string> Out;
  for (const FString& Line : Log.Lines) Out.push_back(Utf8(Line));
  return Out;
}

std::string FRunEnv::File(const std::string& Path) const {
  std::string Bytes;
  if (!Files.GetFile(FString::FromUtf8(Path), Bytes)) return "<absent>";
  return Bytes;
}

// Old takes the previous line before the new one is set, so nested objects must end in reverse
// order.
FScopedCmdLine::FScopedCmdLine(const std::string& Line) : Old(appCmdLine()) { appSetCmdLine(FString::FromUtf8(Line)); }
FScopedCmdLine::~FScopedCmdLine() { appSetCmdLine(Old); }

std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

}  // namespace coretest
