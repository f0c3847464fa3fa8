// The input files are read ahead on a thread of their own while the pass
// works on the files before them, so that the pass does not wait for the
// disk. Only small files are read ahead, and only a few at a time, so the
// memory of a run stays that of the file being processed.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/file_text.h"
#include "platform/fstring.h"

class FWorkerThread;

class FInputReads {
 public:
  // Paths: every input file, in the order the run takes them.
  explicit FInputReads(std::vector<FString> Paths);
  // Waits for the reads under way.
  ~FInputReads();
  FInputReads(const FInputReads&) = delete;
  FInputReads& operator=(const FInputReads&) = delete;

  // What became of the read of a file.
  enum class ERead { Loaded, Failed, NotAhead };
  // Takes the text and form of the next file in the order, which is Path.
  // Failed: the file could not be read, which the run reports as it would
  // its own failed load. NotAhead: a large file, not read ahead; the run
  // loads it itself.
  ERead TakeNext(const FString& Path, FString& Text, FTextForm& Form);

 private:
  struct FRead {
    FString Path;
    FString Text;
    FTextForm Form;
    ERead Outcome = ERead::NotAhead;
  };
  void PostUpTo(size_t End);

  std::vector<FRead> Reads;
  size_t Posted = 0;
  size_t Taken = 0;
  std::unique_ptr<FWorkerThread> Worker;  // last: it ends before the reads go
};
