// The run over the listed input files: each from its load through its pass
// to its settled save, printed in file order.
#include "core/file_run.h"

#include <cstdlib>
#include <utility>

#include "core/parse.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/interrupt.h"
#include "platform/path_style.h"
#include "text/display_path.h"
#include "text/editor_lines.h"
#include "text/lines.h"

namespace {

// The text the run keeps waiting before a save: a few small files, so that
// the memory of a run stays that of the file being processed.
constexpr size_t MaxQueuedSaveChars = size_t(1) << 20;

// Saves run on a thread of their own; the benchmark sets
// VELLICOR_SAVE_IN_LINE=1 to measure the same run with every save in line.
FDeferredFileManager::ESaving SavingOfThisRun() {
  const char* InLine = std::getenv("VELLICOR_SAVE_IN_LINE");
  return InLine && InLine[0] == '1' ? FDeferredFileManager::ESaving::InLine : FDeferredFileManager::ESaving::OnSaver;
}

}  // namespace

FFileRun::FFileRun(UParse& InRun, const FString& InInputFolder, const FString& InOutputFolder)
    : Run(InRun),
      InputFolder(InInputFolder),
      OutputFolder(InOutputFolder),
      Files(*GFileManager, MaxQueuedSaveChars, SavingOfThisRun()) {}

FFileRun::~FFileRun() {
  try {
    PrintSettled(true);
  } catch (...) {
  }
}

bool FFileRun::ProcessFiles(const TArray<FString>& Names) {
  bool bGoesOn = true;
  for (size_t I = Names.size(); I-- > 0 && bGoesOn;) {
    bGoesOn = ProcessFile(Names[I]) != EPassEnd::RunStopped;
    PrintSettled(false);
    if (appInterruptRequested()) {
      // The save under way finishes; the saves not yet begun are given up.
      Run.bInterrupted = 1;
      Files.DropQueued();
      break;
    }
  }
  PrintSettled(true);
  return bGoesOn && !Run.bInterrupted;
}

void FFileRun::PrintSettled(bool bWait) {
  while (!OnItsWay.empty()) {
    FFileOnItsWay& File = OnItsWay.front();
    if (!File.bPrinted) {
      File.bPrinted = true;
      Run.PrintReport(File.Report);
    }
    if (File.Save.IsValid()) {
      if (!bWait && !Files.IsDone(File.Save)) return;
      FinishSave(File, Files.Take(File.Save));
    }
    OnItsWay.pop_front();
  }
}

EPassEnd FFileRun::ProcessFile(const FString& Name) {
  guard(FFileRun::ProcessFile);
  OnItsWay.emplace_back();
  FFileOnItsWay& File = OnItsWay.back();
  File.Name = Name;
  File.Target = OutputFolder + Name;
  const FString Path = InputFolder + Name;
  FString Text;
  FTextForm Form;
  ELineEnd LineEnd = ELineEnd::CrLf;
  // One load serves the class name and the pass; it brings the lines into
  // the pass's "\r\n" form in the copy that decoding makes anyway.
  if (!appLoadFileToCrLf(Files, Text, Path, Form, LineEnd)) {
    File.Report.Log(FString::Printf(TEXT("Error loading file %s"), UParse::ShownPath(Path)));
    ++Run.RunFaults;
    return EPassEnd::FileFailed;
  }

  File.bParsed = IsMarkedForPass(Text, Run.Settings);
  FString Result;
  if (File.bParsed) {
    File.Report.Logf(TEXT("Parsing file: %s"), Name);
    // The loaded text goes into the pass, so only the result stays in memory.
    FPassInput Input = MakePassInput(Name, std::move(Text), Form, Run.NativeOffset);
    Input.bCrLf = true;
    Input.LineEnd = LineEnd;
    FPassResult Pass = Run.RunPass(std::move(Input), Files);
    File.Report.Append(std::move(Pass.Report));
    Run.NativeOffset = Pass.NativeEnd;
    ++Run.FilesParsed;
    if (Pass.End != EPassEnd::Finished) {
      ++Run.RunFaults;
      return Pass.End;
    }
    Result = std::move(Pass.Text);
    File.Lines = std::move(Pass.Lines);
  } else {
    // A copy keeps its line ends as they were.
    RestoreLineEnds(Text, LineEnd);
    Result = std::move(Text);
  }
  // Lines the pass did not map (every line of a copied file) map line for
  // line to the input file; the map holds for the text saved.
  if (File.Lines.IsEmpty()) File.Lines.AppendLines(Run.Settings.InputDir + Name, 1, CountEditorLines(Result.Raw()));
  File.Lines.StampText(Result.Raw());
  // The result is as large as the source: it goes as soon as it is saved.
  File.Save = Files.SaveText(File.Target, std::move(Result), Form, true);
  return EPassEnd::Finished;
  unguard;
}

void FFileRun::FinishSave(FFileOnItsWay& File, const FSaveResult& Saved) {
  guard(FFileRun::FinishSave);
  const FRunSettings& Settings = Run.Settings;
  if (Saved.Outcome != ESaveOutcome::NotSaved) Run.MapOutput(File.Name, std::move(File.Lines));
  Run.FilesWritten += Saved.Outcome == ESaveOutcome::Written;
  Run.FilesUnchanged += Saved.Outcome == ESaveOutcome::Unchanged;
  if (Saved.Outcome == ESaveOutcome::NotSaved) {
    Run.RecordRunFault(FString::Printf(TEXT("...can not save file: %s"), File.Name));
    // Where and why, at the source the user edits.
    Run.ReportError(DisplayPath(Settings.ProjectPath, Settings.InputDir + File.Name, appPathSeparator()), 1,
                    FString::Printf(TEXT("can not save %s: %s"), UParse::ShownPath(File.Target), Saved.Status.Reason()));
    return;
  }
  if (Settings.bDebug) {
    if (File.bParsed)
      Run.RunLog().Logf(TEXT("...saving parsed file: %s"), File.Name);
    else
      Run.RunLog().Logf(TEXT("Saving unparsed file: %s"), File.Name);
  }
  unguard;
}
