/*
 * Finds a file's first number by walking the listing from its end back to that file, each end
 * number becoming the next start. A stored count is reused while its start and the stamps of the
 * files it read are the same; otherwise the file is passed again and the new count replaces it.
 */
#include "lsp/native_numbering.h"

#include <set>

#include "platform/file_text.h"
#include "platform/touch_recorder.h"
#include "text/class_name.h"
#include "text/string_ops.h"

bool FNativeNumbering::StillHolds(const FCount& Count, FFileManager& Files) {
  for (const FRead& Read : Count.Reads) {
    FFileStamp Stamp;
    const bool bThere = Files.FileStamp(Read.Path, Stamp);
    if (bThere != Read.bThere || (bThere && Stamp != Read.Stamp)) return false;
  }
  return true;
}

FNativeNumbering::FCount FNativeNumbering::Count(const FDocumentProject& Project, const FString& Folder,
                                                 const FString& Name, INT Start, FFileManager& Files, FClock& Clock,
                                                 FEmbedCache& Cache) {
  const FString Path = Folder + Name;
  FTouchRecorder Recording(Files);
  FCount Result;
  // A file that isn't passed uses no numbers and hands Start on.
  Result.Start = Result.End = Start;
  FString Text;
  FTextForm Form;
  // As the run does it: a file that cannot be loaded numbers nothing, and
  // one without the marker is copied.
  if (appLoadFileToString(Recording, Text, Path, &Form) &&
      IsMarkedForPass(Text, Project.Settings)) {
    FSourcePass Pass(Project.Settings, Recording, Clock, &Cache);
    Result.End = Pass.Run(MakePassInput(Name, std::move(Text), Form, Start)).NativeEnd;
  }
  // Every path the load and the pass asked about, once, in the order first
  // asked.
  std::set<std::u16string> Seen;
  for (const FString& Asked : Recording.Touched) {
    if (!Seen.insert(Asked.Raw()).second) continue;
    FRead Read;
    Read.Path = Asked;
    // A missing file is recorded too, so that its appearing later makes the count stale.
    Read.bThere = Files.FileStamp(Asked, Read.Stamp);
    Result.Reads.push_back(std::move(Read));
  }
  return Result;
}

INT FNativeNumbering::StartOf(const FDocumentProject& Project, const FString& Name, FFileManager& Files,
                              FClock& Clock, FEmbedCache& Cache, bool bWindows) {
  if (!Fingerprint.Exact(Project.Fingerprint)) {
    Counts.clear();
    Fingerprint = Project.Fingerprint;
  }
  const FString Folder = AddSlashes(Project.Settings.ProjectPath, Project.Settings.InputDir);
  const TArray<FString> Names = Files.FindFiles(Folder + TEXT("*.uc"));
  size_t Own = Names.size();
  for (size_t I = 0; I < Names.size(); ++I) {
    if (bWindows ? Names[I] == Name : Names[I].Exact(Name)) Own = I;
  }
  INT Start = Project.NativeOffset;
  // A name that isn't in the listing gets the project's first number.
  if (Own == Names.size()) return Start;
  // With 100 as the first number, if the last file ends at 103 and the one before it at 105, the
  // third from the end starts at 105.
  for (size_t I = Names.size(); I-- > Own + 1;) {
    const FString Path = Folder + Names[I];
    auto Known = Counts.find(Path.Raw());
    // A new end in one file changes the start of the next, so that one is passed again though its
    // own files are unchanged.
    if (Known == Counts.end() || Known->second.Start != Start || !StillHolds(Known->second, Files)) {
      Known = Counts.insert_or_assign(Path.Raw(), Count(Project, Folder, Names[I], Start, Files, Clock, Cache)).first;
    }
    Start = Known->second.End;
  }
  return Start;
}
