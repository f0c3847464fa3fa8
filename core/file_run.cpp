// The run over the listed input files: each from its load through its pass
// to its settled save, printed in file order.
#include "core/file_run.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/parse.h"
#include "core/passes_ahead.h"
#include "platform/cores.h"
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
// the memory of a run stays that of the file being processed. A quarter of
// it wakes the saver: fewer wake-ups cost less CPU time, most of all on a
// machine with few cores.
constexpr size_t MaxQueuedSaveChars = size_t(1) << 20;
// The most helper threads a run starts to make files ahead of it.
constexpr int MaxHelpers = 4;

// Saves run on a thread of their own; the benchmark sets
// VELLICOR_SAVE_IN_LINE=1 to measure the same run with every save in line.
FDeferredFileManager::ESaving SavingOfThisRun() {
  const char* InLine = std::getenv("VELLICOR_SAVE_IN_LINE");
  return InLine && InLine[0] == '1' ? FDeferredFileManager::ESaving::InLine : FDeferredFileManager::ESaving::OnSaver;
}

// The helpers of a run: Asked when it is 0 or more, else as the cores allow
// (one core stays for the run's thread and the saver). A single helper
// only moves the passes off the run's thread, which then waits for it:
// it takes two to gain. The benchmark sets VELLICOR_PASS_HELPERS to
// measure other counts.
int HelpersOfThisRun(INT Asked) {
  if (const char* Count = std::getenv("VELLICOR_PASS_HELPERS")) return std::clamp(std::atoi(Count), 0, MaxHelpers);
  if (Asked >= 0) return std::min<int>(Asked, MaxHelpers);
  const int Spare = appUsableCores() - 1;
  return Spare >= 2 ? std::min(Spare, MaxHelpers) : 0;
}

}  // namespace

FFileRun::FFileRun(UParse& InRun, const FString& InInputFolder, const FString& InOutputFolder)
    : Run(InRun),
      InputFolder(InInputFolder),
      OutputFolder(InOutputFolder),
      Files(*GFileManager, MaxQueuedSaveChars, SavingOfThisRun(), MaxQueuedSaveChars / 4),
      Helpers(HelpersOfThisRun(InRun.PassHelpers)) {}

FFileRun::~FFileRun() {
  try {
    PrintSettled(true);
  } catch (...) {
  }
}

bool FFileRun::ProcessFiles(const TArray<FString>& Names) {
  const std::vector<FString> Order(Names.rbegin(), Names.rend());
  // Destroyed before the files are settled, on every way out: its helpers
  // read through the run's file manager.
  std::unique_ptr<FPassesAhead> Ahead;
  if (Helpers > 0 && Order.size() > 1) {
    Run.Settings.SettleStores();
    Ahead = std::make_unique<FPassesAhead>(*this, Order, Helpers, Run.NativeOffset);
  }
  bool bGoesOn = true;
  for (size_t I = 0; I < Order.size() && bGoesOn; ++I) {
    EPassEnd End;
    if (Ahead) {
      FPreparedFile File = Ahead->Take(I);
      End = StillHolds(File) ? TakeFile(NewOnItsWay(Order[I]), File) : ProcessFile(Order[I]);
      Ahead->SetNativeStart(Run.NativeOffset);
    } else {
      End = ProcessFile(Order[I]);
    }
    bGoesOn = End != EPassEnd::RunStopped;
    PrintSettled(false);
    if (appInterruptRequested()) {
      // The save under way finishes; the saves not yet begun are given up.
      Run.bInterrupted = 1;
      Ahead.reset();
      Files.DropQueued();
      break;
    }
  }
  Ahead.reset();
  PrintSettled(true);
  return bGoesOn && !Run.bInterrupted;
}

bool FFileRun::StillHolds(const FPreparedFile& File) const {
  if (File.bThrew) return false;
  if (File.NativeEnd != File.NativeStart && File.NativeStart != Run.NativeOffset) return false;
  for (const std::u16string& Path : File.Touched) {
    if (Targets.count(Path)) return false;
    // A folder that holds an output: its listing or its look may have changed.
    const std::u16string Below = !Path.empty() && Path.back() == u'/' ? Path : Path + u'/';
    auto It = Targets.lower_bound(Below);
    if (It != Targets.end() && It->compare(0, Below.size(), Below) == 0) return false;
  }
  return true;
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

FFileRun::FFileOnItsWay& FFileRun::NewOnItsWay(const FString& Name) {
  FFileOnItsWay& On = OnItsWay.emplace_back();
  On.Name = Name;
  On.Target = TargetOf(Name);
  On.Resolved = Files.Resolve(On.Target).Raw();
  Targets.insert(On.Resolved);
  return On;
}

EPassEnd FFileRun::ProcessFile(const FString& Name) {
  guard(FFileRun::ProcessFile);
  FFileOnItsWay& On = NewOnItsWay(Name);
  FPreparedFile File;
  try {
    PrepareFile(Name, Files, Run.NativeOffset, File);
  } catch (...) {
    // What the file had to say before it failed is printed as the run ends.
    On.Report = std::move(File.Report);
    throw;
  }
  return TakeFile(On, File);
  unguard;
}

void FFileRun::PrepareFile(const FString& Name, FFileManager& Through, INT NativeStart, FPreparedFile& File) {
  File.NativeStart = File.NativeEnd = NativeStart;
  const FString Path = InputFolder + Name;
  FString Text;
  ELineEnd LineEnd = ELineEnd::CrLf;
  // One load serves the class name and the pass; it brings the lines into
  // the pass's "\r\n" form in the copy that decoding makes anyway.
  if (!appLoadFileToCrLf(Through, Text, Path, File.Form, LineEnd)) {
    File.Report.Log(FString::Printf(TEXT("Error loading file %s"), UParse::ShownPath(Path)));
    return;
  }
  File.bLoaded = true;
  File.bParsed = IsMarkedForPass(Text, Run.Settings);
  if (File.bParsed) {
    File.Report.Logf(TEXT("Parsing file: %s"), Name);
    // The loaded text goes into the pass, so only the result stays in memory.
    FPassInput Input = MakePassInput(Name, std::move(Text), File.Form, NativeStart);
    Input.bCrLf = true;
    Input.LineEnd = LineEnd;
    FPassResult Pass = Run.RunPass(std::move(Input), Through);
    File.Report.Append(std::move(Pass.Report));
    File.NativeEnd = Pass.NativeEnd;
    File.End = Pass.End;
    if (Pass.End != EPassEnd::Finished) return;
    File.Result = std::move(Pass.Text);
    File.Lines = std::move(Pass.Lines);
  } else {
    // A copy keeps its line ends as they were.
    RestoreLineEnds(Text, LineEnd);
    File.Result = std::move(Text);
  }
  // Lines the pass did not map (every line of a copied file) map line for
  // line to the input file; the map holds for the text saved.
  if (File.Lines.IsEmpty()) File.Lines.AppendLines(Run.Settings.InputDir + Name, 1, CountEditorLines(File.Result.Raw()));
  File.Lines.StampText(File.Result.Raw());
}

EPassEnd FFileRun::TakeFile(FFileOnItsWay& On, FPreparedFile& File) {
  On.Report = std::move(File.Report);
  if (!File.bLoaded) {
    ++Run.RunFaults;
    return EPassEnd::FileFailed;
  }
  On.bParsed = File.bParsed;
  if (File.bParsed) {
    // A file that numbered nothing may have begun from another number: it
    // leaves the numbering where it stands.
    Run.NativeOffset += File.NativeEnd - File.NativeStart;
    ++Run.FilesParsed;
  }
  if (File.End != EPassEnd::Finished) {
    ++Run.RunFaults;
    return File.End;
  }
  On.Lines = std::move(File.Lines);
  // The result is as large as the source: it goes as soon as it is saved.
  On.Save = File.bEncoded
                ? Files.SaveBytes(On.Target, std::move(File.Bytes), true, File.bTargetMissing, On.Resolved)
                : Files.SaveText(On.Target, std::move(File.Result), File.Form, true, File.bTargetMissing, On.Resolved);
  return EPassEnd::Finished;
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
