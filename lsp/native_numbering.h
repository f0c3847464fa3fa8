// The numbers of "__NUMERATE_CPP__" run on from file to file in the order in
// which the run takes its files (the last of the listing first), so the
// number a class starts with depends on every class the run processes before
// it. The editor's analysis of one class finds that start by passing those
// classes too, and keeps each count for as long as the files its pass read
// are unchanged, so that typing in one class passes the others only once.
#pragma once

#include <map>
#include <string>

#include "engine/source_pass.h"
#include "lsp/document_project.h"
#include "platform/clock.h"
#include "platform/file_manager.h"

class FNativeNumbering {
 public:
  // The first number the run gives the file Name of the project's input
  // folder: the project's first number plus the numbers of the files after
  // Name in the listing, each passed as the run passes it. Files: the files
  // as the run reaches them from its working folder (FRootedFileManager);
  // Cache: the embedded files the passes share.
  INT StartOf(const FDocumentProject& Project, const FString& Name, FFileManager& Files, FClock& Clock,
              FEmbedCache& Cache, bool bWindows);

 private:
  // What a file read for its pass: a path and the stamp it had (none: the
  // file was not there).
  struct FRead {
    FString Path;
    bool bThere = false;
    FFileStamp Stamp;
  };
  // The numbers one file used from a start, and what its pass read.
  struct FCount {
    INT Start = 0, End = 0;
    TArray<FRead> Reads;
  };
  // Whether every file that Count's pass read is as it was.
  static bool StillHolds(const FCount& Count, FFileManager& Files);
  // The count of the file Name of Folder (the input folder as the run
  // names it), starting at Start.
  FCount Count(const FDocumentProject& Project, const FString& Folder, const FString& Name, INT Start,
               FFileManager& Files, FClock& Clock, FEmbedCache& Cache);

  FString Fingerprint;  // of the project the counts belong to
  std::map<std::u16string, FCount> Counts;  // by the path the run names the file with
};
