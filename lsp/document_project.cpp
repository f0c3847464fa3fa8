#include "lsp/document_project.h"

#include <memory>

#include "core/parse.h"
#include "lsp/document_uri.h"
#include "lsp/rooted_file_manager.h"
#include "platform/globals.h"
#include "text/paths.h"

namespace {

// How many folders above the project file are tried as the working folder.
constexpr int MaxFolderDepth = 256;

// The reader's view of the files: taken from the run's working folder, and
// a removal (the project key "bClearOutput") answered as done without
// touching anything, so that settling a project neither changes a file nor
// reports one it could not remove.
class FReadingFiles : public FRootedFileManager {
 public:
  using FRootedFileManager::FRootedFileManager;
  FStatus Delete(const FString&) override { return FStatus::Ok(); }
};

// The run's log while a project is settled: keeps each line that recorded a
// fault of the run (the run logs a fault's line, then counts it).
class FFaultLog : public FOutputDevice {
 public:
  explicit FFaultLog(const INT& InFaults) : Faults(InFaults), Seen(InFaults) {}
  void Serialize(const FString& Line) override {
    Settle();
    Last = Line;
    bHasLast = true;
  }
  // Takes the last line when a fault was counted after it.
  void Settle() {
    if (bHasLast && Faults > Seen) FaultLines.push_back(Last);
    Seen = Faults;
    bHasLast = false;
  }
  TArray<FString> FaultLines;

 private:
  const INT& Faults;
  INT Seen;
  FString Last;
  bool bHasLast = false;
};

// Path (any separator) taken from Folder ("/"-ending) unless it is absolute.
FString JoinedPath(const FString& Folder, const FString& Path, bool bWindows) {
  const FString Slashed = ConvertSlash(Path);
  return NormalizeDocumentPath(IsAbsoluteDocumentPath(Slashed, bWindows) ? Slashed : Folder + Slashed, bWindows);
}

// The folder above a "/"-ending one, "/"-ending; empty above the root.
FString ParentFolder(const FString& Folder) {
  if (Folder.Len() < 2) return FString();
  return DocumentFolder(Folder.Left(Folder.Len() - 1));
}

// How a project, run from one working folder, stands to a document, from
// worst to best: not at all, its input folder is there, its project folder
// holds the document (an embedded file, the project file), its input folder
// does.
enum class EHolds { No, InputThere, ProjectFolder, InputFolder };

EHolds Holds(const FString& Folder, const FString& ProjectPath, const FString& InputDir, const FString& Document,
             FFileManager& Files, bool bWindows) {
  const FString Project = JoinedPath(Folder, ProjectPath, bWindows);
  const FString Input = JoinedPath(WithTrailingSlash(Project), InputDir, bWindows);
  const FString Normal = NormalizeDocumentPath(Document, bWindows);
  if (DocumentKey(DocumentFolder(Normal), bWindows) == DocumentKey(Input, bWindows)) return EHolds::InputFolder;
  std::u16string Within = DocumentKey(Project, bWindows);
  if (Within.empty() || Within.back() != u'/') Within += u'/';
  if (DocumentKey(Normal, bWindows).compare(0, Within.size(), Within) == 0) return EHolds::ProjectFolder;
  return Files.IsDirectory(Input) ? EHolds::InputThere : EHolds::No;
}

// The working folder from which the project stands best to the document:
// the project file's folder or one above it, the nearest of the best; Home
// when none is any good.
FString ChooseWorkingFolder(const FString& Home, const FString& ProjectPath, const FString& InputDir,
                            const FString& Document, FFileManager& Files, bool bWindows, EHolds& Best) {
  Best = EHolds::No;
  FString Chosen = Home;
  FString Folder = Home;
  for (int Depth = 0; Depth < MaxFolderDepth && !Folder.IsEmpty(); ++Depth, Folder = ParentFolder(Folder)) {
    const EHolds How = Holds(Folder, ProjectPath, InputDir, Document, Files, bWindows);
    if (How > Best) {
      Best = How;
      Chosen = Folder;
    }
    if (Best == EHolds::InputFolder) break;
  }
  return Chosen;
}

// One reading of the project file, as a run from Folder reads it.
struct FReading {
  bool bRead = false;
  FString ProjectPath;  // as the file gives it, before the folders are prepared
  FString InputDir;
};

// Reads ProjectFile as a run from Folder does; with Out, also prepares the
// folders and fills Out.
FReading ReadProject(const FString& ProjectFile, const FString& Folder, FFileManager& Files, bool bWindows,
                     FDocumentProject* Out) {
  FReadingFiles Rooted(Files, Folder, bWindows);
  UParse Parse;
  FFaultLog Log(Parse.RunFaults);
  FScopedPlatform Platform(&Log, &Rooted);
  Parse.Diagnostics.bKeepRecords = true;
  Parse.Settings.ProjectParam = ProjectFile;
  FReading Reading;
  Reading.bRead = Parse.ReadProjectFile() != 0;
  Reading.ProjectPath = Parse.Settings.ProjectPath;
  Reading.InputDir = Parse.Settings.InputDir;
  if (!Out) return Reading;
  FString InputFolder, OutputFolder;
  const bool bPrepared = Reading.bRead && Parse.PrepareFolders(InputFolder, OutputFolder);
  Log.Settle();
  Out->bUsable = bPrepared && Parse.RunFaults == 0;
  Out->Settings = Parse.Settings;
  Out->NativeOffset = Parse.NativeOffset;
  Out->Diagnostics = Parse.Diagnostics.Records();
  Out->Faults = Log.FaultLines;
  if (const FConfigCacheIni::FFile* Lines = Parse.ProjectConfig->GetFile(ProjectFile)) Out->ProjectLines = *Lines;
  return Reading;
}

// "size:modified:changed" of the file; "none" when it is not there.
FString FileStampText(FFileManager& Files, const FString& Path) {
  FFileStamp Stamp;
  if (!Files.FileStamp(Path, Stamp)) return FString(TEXT("none"));
  return FString::FromUtf8(std::to_string(Stamp.Size) + ":" + std::to_string(Stamp.Modified) + ":" +
                           std::to_string(Stamp.Changed) + ":" + std::to_string(Stamp.Node));
}

bool EndsWith(const FString& Text, const TCHAR* End, bool bWindows) {
  const FString Tail(End);
  if (Text.Len() < Tail.Len()) return false;
  const FString Own = Text.Right(Tail.Len());
  return bWindows ? Own == Tail : Own.Exact(Tail);
}

// The last name of a "/"-ending folder; empty for a root ("/", "C:/").
FString FolderName(const FString& Folder) {
  if (ParentFolder(Folder).IsEmpty()) return FString();
  const FString Bare = Folder.Left(Folder.Len() - 1);
  return Bare.Mid(DocumentFolder(Bare).Len());
}

const TCHAR* const DefaultInput = TEXT("classes/preprocessor");

// The package folder of a document without a project file ("/"-ending),
// and its input folder relative to it.
FString PackageFolderOf(const FString& DocumentFolderPath, FFileManager& Files, bool bWindows, FString& InputDir) {
  InputDir = DefaultInput;
  const FString Suffix = FString(DefaultInput) + TEXT("/");
  if (EndsWith(DocumentFolderPath, *Suffix, bWindows)) return DocumentFolderPath.Left(DocumentFolderPath.Len() - Suffix.Len());
  FString Folder = ParentFolder(DocumentFolderPath);
  for (int Depth = 0; Depth < MaxFolderDepth && !Folder.IsEmpty(); ++Depth, Folder = ParentFolder(Folder)) {
    if (Files.IsDirectory(Folder + DefaultInput)) return Folder;
  }
  // A file in no package: its folder is the project, and its only input.
  InputDir = TEXT("./");
  return DocumentFolderPath;
}

// The defaults of the document's package folder.
FDocumentProject SettlePackageDefaults(const FString& DocumentPath, FFileManager& Files, bool bWindows) {
  FDocumentProject Project;
  FString InputDir;
  const FString Package = PackageFolderOf(DocumentFolder(NormalizeDocumentPath(DocumentPath, bWindows)), Files,
                                          bWindows, InputDir);
  // Named by its package from a folder beside it: "../<package>/", which the
  // package folder itself reaches as well.
  const FString Name = FolderName(Package);
  FReadingFiles Rooted(Files, Package, bWindows);
  UParse Parse;
  FFaultLog Log(Parse.RunFaults);
  FScopedPlatform Platform(&Log, &Rooted);
  Parse.Settings.ProjectParam = Name.IsEmpty() ? Package : Name;
  Parse.Settings.bIsPackage = Name.IsEmpty() ? 0 : 1;
  Parse.Settings.ProjectPath = Name.IsEmpty() ? Package : FString(TEXT("../")) + Name;
  Parse.Settings.InputDir = InputDir;
  FString InputFolder, OutputFolder;
  const bool bPrepared = Parse.PrepareFolders(InputFolder, OutputFolder);
  Log.Settle();
  Project.bUsable = bPrepared && Parse.RunFaults == 0;
  Project.WorkingFolder = Package;
  Project.Settings = Parse.Settings;
  Project.NativeOffset = Parse.NativeOffset;
  Project.Faults = Log.FaultLines;
  Project.Fingerprint = Package + TEXT("\n") + InputDir;
  return Project;
}

}  // namespace

FString FDocumentProject::Absolute(const FString& RunPath, bool bWindows) const {
  return JoinedPath(WorkingFolder, RunPath, bWindows);
}

FString FDocumentProject::InputFolderPath(bool bWindows) const {
  return JoinedPath(WithTrailingSlash(JoinedPath(WorkingFolder, Settings.ProjectPath, bWindows)), Settings.InputDir, bWindows);
}

FDocumentProject SettleDocumentProject(const FString& DocumentPath, const FString& ProjectFile, FFileManager& Files,
                                       bool bWindows) {
  if (ProjectFile.IsEmpty()) return SettlePackageDefaults(DocumentPath, Files, bWindows);
  const FString File = NormalizeDocumentPath(ProjectFile, bWindows);
  const FString Home = DocumentFolder(File);
  const FReading First = ReadProject(File, Home, Files, bWindows, nullptr);
  EHolds How = EHolds::No;
  const FString Folder = First.ProjectPath.IsEmpty()
                             ? Home
                             : ChooseWorkingFolder(Home, First.ProjectPath, First.InputDir, DocumentPath, Files,
                                                   bWindows, How);
  FDocumentProject Project;
  ReadProject(File, Folder, Files, bWindows, &Project);
  Project.ProjectFile = File;
  Project.WorkingFolder = Folder;
  Project.Fingerprint = File + TEXT("\n") + Folder + TEXT("\n") + FileStampText(Files, File);
  return Project;
}

bool ProjectFileServes(const FString& ProjectFile, const FString& DocumentPath, FFileManager& Files, bool bWindows) {
  const FString File = NormalizeDocumentPath(ProjectFile, bWindows);
  const FString Home = DocumentFolder(File);
  const FReading Reading = ReadProject(File, Home, Files, bWindows, nullptr);
  if (Reading.ProjectPath.IsEmpty()) return false;
  EHolds How = EHolds::No;
  ChooseWorkingFolder(Home, Reading.ProjectPath, Reading.InputDir, DocumentPath, Files, bWindows, How);
  return How >= EHolds::ProjectFolder;
}
