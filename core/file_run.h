// FFileRun: the run over the listed input files. Each file is loaded once
// through a file manager that saves on a thread of its own, run through the
// source pass when it is marked (or copied when it is not) and submitted for
// saving; the report of each file is printed once every file before it is
// settled, and its save outcome when its save is settled, so the log reads
// as if each file were saved before the next one began.
//
// Where the machine has cores to spare, helper threads load files and run
// their passes ahead of the run (core/passes_ahead.h). The run still takes
// the files one by one in their order: a file whose early pass may have
// seen something other than the run would have shown it (an output of an
// earlier file, or the native numbering where it had not arrived yet) is
// made again on the run's thread, so the outcome is that of one file after
// the other.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/source_pass.h"
#include "platform/deferred_file_manager.h"
#include "platform/fstring.h"
#include "symbols/line_map.h"
#include "symbols/report.h"

class UParse;

// One file made ready for the run: loaded and passed (or copied), with
// nothing of it counted, printed or saved yet.
struct FPreparedFile {
  FReport Report;               // what the file's work has to say
  bool bLoaded = false;         // else Report says why, and there is nothing more
  bool bParsed = false;         // the pass made the output (else it is a copy)
  EPassEnd End = EPassEnd::Finished;
  INT NativeStart = 0;          // the native number the pass began with
  INT NativeEnd = 0;            // and the one it left
  FString Result;               // the text to save
  FTextForm Form;               // the form it is saved in
  std::string Bytes;            // made ahead: the text encoded in its form, in Result's place
  bool bEncoded = false;        // Bytes is what is saved (Result is empty)
  FOutputLineMap Lines;         // where the output's lines came from, stamped with its text
  // Made ahead of the run only: every path the load and the pass asked
  // about, resolved, and whether the work failed on its way.
  std::vector<std::u16string> Touched;
  bool bThrew = false;
  bool bTargetMissing = false;  // no output was there when the work was done
};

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

  // Loads the file Name through Through into File and runs its pass from
  // NativeStart (or restores a copy's line ends); changes nothing of the
  // run, so any thread may call it while the run goes on. When the work
  // fails on its way, File holds what it had to say so far.
  void PrepareFile(const FString& Name, FFileManager& Through, INT NativeStart, FPreparedFile& File);
  // The output path of the file Name.
  FString TargetOf(const FString& Name) const { return OutputFolder + Name; }
  // The manager the run reads and saves through.
  FDeferredFileManager& FilesOfRun() { return Files; }

 private:
  // One file between its pass and its settled save, in file order.
  struct FFileOnItsWay {
    FString Name;            // the file name, as listed
    FString Target;          // the output path
    std::u16string Resolved; // the output path resolved (FDeferredFileManager::Resolve)
    FReport Report;          // what the file's work has to say
    bool bPrinted = false;   // the report is out
    bool bParsed = false;    // the pass made the output (else it is a copy)
    FSaveTicket Save;        // none for a file that is not saved
    FOutputLineMap Lines;    // where the output's lines came from, stamped with its text
  };

  // Makes the file Name on the run's thread and takes it into the run.
  // Tells whether the file failed and whether the run goes on (a save that
  // fails is reported when it is settled).
  EPassEnd ProcessFile(const FString& Name);
  // A new entry of OnItsWay for the file Name.
  FFileOnItsWay& NewOnItsWay(const FString& Name);
  // Takes a prepared file into the run as the entry On: its report, its
  // counts, the native numbering it moves on, and its save.
  EPassEnd TakeFile(FFileOnItsWay& On, FPreparedFile& File);
  // True when a file made ahead of the run is what the run would have made
  // now: its work did not fail, its numbering began where the run stands
  // (or it numbered nothing), and it asked about no output of an earlier
  // file of the run, nor about a folder that holds one.
  bool StillHolds(const FPreparedFile& File) const;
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
  // The outputs of the files taken so far, resolved.
  std::set<std::u16string> Targets;
  // Helper threads that make files ahead of the run: as many as the cores
  // left to spare allow, up to four; none for a single file.
  int Helpers = 0;
};
