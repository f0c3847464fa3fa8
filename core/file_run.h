// FFileRun: the run over the listed input files. Each file is loaded once
// through a file manager that saves on a thread of its own, run through the
// source pass when it is marked (or copied when it is not) and submitted for
// saving; the report of each file is printed once every file before it is
// settled, and its save outcome when its save is settled, so the log reads
// as if each file were saved before the next one began.
#pragma once

#include <deque>

#include "engine/source_pass.h"
#include "platform/deferred_file_manager.h"
#include "platform/fstring.h"
#include "symbols/line_map.h"
#include "symbols/report.h"

class UParse;

class FFileRun {
 public:
  // A run over the files of InputFolder into OutputFolder (both in their
  // working form, with a trailing "/"), for the commandlet Run, whose
  // settings, counters and log it uses.
  FFileRun(UParse& Run, const FString& InputFolder, const FString& OutputFolder);
  // However the run ends (a failure included), every file it took is
  // settled and printed.
  ~FFileRun();
  FFileRun(const FFileRun&) = delete;
  FFileRun& operator=(const FFileRun&) = delete;

  // Every name of Names, last entry first; false when a file stopped the run
  // or an interrupt asked it to end (then the save under way finishes and
  // the saves not yet begun are given up). Every file taken is settled on
  // return.
  bool ProcessFiles(const TArray<FString>& Names);

 private:
  // One file between its pass and its settled save, in file order.
  struct FFileOnItsWay {
    FString Name;            // the file name, as listed
    FString Target;          // the output path
    FReport Report;          // what the file's work has to say
    bool bPrinted = false;   // the report is out
    bool bParsed = false;    // the pass made the output (else it is a copy)
    FSaveTicket Save;        // none for a file that is not saved
    FOutputLineMap Lines;    // where the output's lines came from, stamped with its text
  };

  // Loads one input file, runs the pass when it is marked and submits the
  // result for saving; the file joins OnItsWay with its report. Tells
  // whether the file failed and whether the run goes on (a save that fails
  // is reported when it is settled).
  EPassEnd ProcessFile(const FString& Name);
  // Prints the reports and settles the saves of the files on their way, in
  // file order, as far as their saves are done (bWait: all of them).
  void PrintSettled(bool bWait);
  // A save settled, on the run's thread and in file order: counts it, maps
  // a saved output and reports one that could not be saved.
  void FinishSave(FFileOnItsWay& File, const FSaveResult& Saved);

  UParse& Run;
  const FString InputFolder;
  const FString OutputFolder;
  // The run reads and saves through this one file manager: a read of a file
  // that an earlier save is still writing waits for it, so the passes find
  // what the files before them wrote.
  FDeferredFileManager Files;
  std::deque<FFileOnItsWay> OnItsWay;
};
