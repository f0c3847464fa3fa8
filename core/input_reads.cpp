#include "core/input_reads.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/globals.h"
#include "platform/worker_thread.h"

namespace {

// How far the reads run ahead of the pass, and the largest file they read:
// a class of ordinary size, a few of them at a time.
constexpr size_t FilesAhead = 8;
constexpr uint64_t MaxReadAheadBytes = 64 * 1024;

}  // namespace

FInputReads::FInputReads(std::vector<FString> Paths) : Worker(std::make_unique<FWorkerThread>()) {
  Reads.resize(Paths.size());
  for (size_t I = 0; I < Paths.size(); ++I) Reads[I].Path = std::move(Paths[I]);
  PostUpTo(FilesAhead);
}

FInputReads::~FInputReads() { Worker->WaitFor(Posted); }

void FInputReads::PostUpTo(size_t End) {
  for (End = std::min(End, Reads.size()); Posted < End; ++Posted) {
    FRead* Read = &Reads[Posted];
    Worker->Post([Read] {
      FFileStamp Stamp;
      if (!GFileManager->FileStamp(Read->Path, Stamp) || Stamp.Size > MaxReadAheadBytes) return;
      Read->Outcome = appLoadFileToString(Read->Text, Read->Path, &Read->Form) ? ERead::Loaded : ERead::Failed;
    });
  }
}

FInputReads::ERead FInputReads::TakeNext(const FString& Path, FString& Text, FTextForm& Form) {
  if (Taken >= Reads.size()) return ERead::NotAhead;
  const size_t I = Taken++;
  PostUpTo(I + 1 + FilesAhead);
  // Reads finish in order.
  Worker->WaitFor(I + 1);
  FRead& Read = Reads[I];
  if (!Read.Path.Exact(Path.Raw())) return ERead::NotAhead;
  if (Read.Outcome != ERead::Loaded) return Read.Outcome;
  Text = std::move(Read.Text);
  Read.Text = FString();
  Form = Read.Form;
  return ERead::Loaded;
}
