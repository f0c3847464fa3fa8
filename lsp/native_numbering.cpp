#include "lsp/native_numbering.h"

#include <mutex>
#include <set>

#include "platform/file_text.h"
#include "text/class_name.h"
#include "text/string_ops.h"

namespace {

// The files as a pass reads them, with a note of every file it asked about.
class FRecordingFiles : public FFileManager {
 public:
  explicit FRecordingFiles(FFileManager& InFiles) : Files(InFiles) {}

  TArray<FString> FindFiles(const FString& Pattern) override { return Files.FindFiles(Pattern); }
  FStatus ReadFile(const FString& Path, std::string& Bytes) override {
    Note(Path);
    return Files.ReadFile(Path, Bytes);
  }
  FStatus WriteFile(const FString& Path, std::string_view Bytes) override { return Files.WriteFile(Path, Bytes); }
  FStatus WriteNewFile(const FString& Path, std::string_view Bytes) override {
    return Files.WriteNewFile(Path, Bytes);
  }
  FStatus CreateWholeFile(const FString& Path, std::string_view Bytes) override {
    return Files.CreateWholeFile(Path, Bytes);
  }
  FStatus Rename(const FString& From, const FString& To) override { return Files.Rename(From, To); }
  FStatus Delete(const FString& Path) override { return Files.Delete(Path); }
  FStatus MakeDirectory(const FString& Path) override { return Files.MakeDirectory(Path); }
  bool IsDirectory(const FString& Path) override { return Files.IsDirectory(Path); }
  bool CanList(const FString& Folder) override { return Files.CanList(Folder); }
  bool FileExists(const FString& Path) override {
    Note(Path);
    return Files.FileExists(Path);
  }
  bool FileStamp(const FString& Path, FFileStamp& Stamp) override {
    Note(Path);
    return Files.FileStamp(Path, Stamp);
  }
  bool IsReadOnly(const FString& Path) override { return Files.IsReadOnly(Path); }
  bool SameDirectory(const FString& A, const FString& B) override { return Files.SameDirectory(A, B); }
  FString ResolvePath(const FString& Path) override { return Files.ResolvePath(Path); }

  // Every path asked about, once, in the order first asked.
  TArray<FString> Asked() {
    std::lock_guard<std::mutex> Guard(Lock);
    return Paths;
  }

 private:
  void Note(const FString& Path) {
    std::lock_guard<std::mutex> Guard(Lock);
    if (Seen.insert(Path.Raw()).second) Paths.push_back(Path);
  }

  FFileManager& Files;
  std::mutex Lock;
  std::set<std::u16string> Seen;
  TArray<FString> Paths;
};

}  // namespace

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
  FRecordingFiles Recording(Files);
  FCount Result;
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
  for (const FString& Asked : Recording.Asked()) {
    FRead Read;
    Read.Path = Asked;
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
  if (Own == Names.size()) return Start;
  for (size_t I = Names.size(); I-- > Own + 1;) {
    const FString Path = Folder + Names[I];
    auto Known = Counts.find(Path.Raw());
    if (Known == Counts.end() || Known->second.Start != Start || !StillHolds(Known->second, Files)) {
      Known = Counts.insert_or_assign(Path.Raw(), Count(Project, Folder, Names[I], Start, Files, Clock, Cache)).first;
    }
    Start = Known->second.End;
  }
  return Start;
}
