// File embedding: "`include(name[,true])" and "`require(name[,true])" load
// a file of the project. With "true" its lines are processed in place of
// the directive; otherwise its text is written as it is. A required file
// that cannot be loaded ends the pass and keeps the file from being saved;
// so does any embedded file that exists but cannot be read, since writing
// the class without it would pass a broken result off as a good one.
#include "engine/source_pass.h"
#include "engine/directive_args.h"
#include "engine/pass_state.h"
#include "platform/file_text.h"
#include "platform/guard.h"
#include "text/file_names.h"
#include "text/lines.h"
#include "text/paths.h"
#include "text/string_ops.h"

namespace {

// How many embedded files the run keeps, and how large they may be: the
// headers that every class of a project includes.
constexpr size_t MaxEmbeddedCopies = 64;
constexpr uint64_t MaxEmbeddedCopyBytes = 64 * 1024;

}  // namespace

bool FEmbedCache::Find(const FString& Path, const FFileStamp& Stamp, FString& Text) const {
  std::lock_guard<std::mutex> Guard(Lock);
  auto Copy = Copies.find(Path.Raw());
  if (Copy == Copies.end() || !(Copy->second.Stamp == Stamp)) return false;
  Text = Copy->second.Text;
  return true;
}

void FEmbedCache::Clear() {
  std::lock_guard<std::mutex> Guard(Lock);
  Copies.clear();
}

void FEmbedCache::Keep(const FString& Path, const FFileStamp& Stamp, const FString& Text) {
  std::lock_guard<std::mutex> Guard(Lock);
  Copies.erase(Path.Raw());
  if (Stamp.Size <= MaxEmbeddedCopyBytes && Copies.size() < MaxEmbeddedCopies) Copies[Path.Raw()] = FCopy{Stamp, Text};
}

namespace {

// Loads the file at Path, or takes the text loaded for it earlier in this
// pass, or the run's copy while the file's stamp is the one it had when the
// copy was read. A load that fails is not remembered.
bool LoadEmbeddedFile(FPassState& S, FFileManager& Files, FEmbedCache* Cache, const FString& Path, FString& Text) {
  auto Known = S.LoadedFiles.find(Path.Raw());
  if (Known != S.LoadedFiles.end()) {
    Text = Known->second;
    return true;
  }
  // The stamp is taken before the read: a file that changes meanwhile gets
  // another stamp the next time and is read again.
  FFileStamp Stamp;
  const bool bStamped = Cache && Files.FileStamp(Path, Stamp);
  if (!bStamped || !Cache->Find(Path, Stamp, Text)) {
    if (!appLoadFileToString(Files, Text, Path)) return false;
    // Its lines end as the pass's own do; the result takes the line-end
    // form of the file that embeds it.
    Text = NormalizeEOL(std::move(Text));
    if (bStamped) Cache->Keep(Path, Stamp, Text);
  }
  S.LoadedFiles.emplace(Path.Raw(), Text);
  return true;
}

}  // namespace

void FSourcePass::EmbedFile(const TCHAR* Trigger, INT bRequired) {
  guard(FSourcePass::EmbedFile);
  FString Name, Flag(TEXT("false"));
  SplitArgument(DirectiveArgument(S.Line, Trigger), Name, Flag);
  // Only "true" itself, in any letter case: " true" is another flag.
  const INT bProcess = Flag == TEXT("true") ? 1 : 0;
  if (!ReplaceNamespacesInPass(Name)) return;
  if (Settings.bDebug) {
    Report.Log(bRequired ? TEXT("...directive `require found") : TEXT("...directive `include found"));
    Report.Logf(TEXT("......embedding file: %s"), Name);
    Report.Logf(TEXT(".........parsing file: %s"), Flag);
  }
  // "\" separates folders on every system.
  const FString InProject = FileNameFromText(ConvertSlash(Name), bWideText);
  const FString Path = AddSlashes(Settings.ProjectPath, InProject);
  const FString Shown = ShownPath(InProject);
  FString Text;
  if (LoadEmbeddedFile(S, Files, Cache, Path, Text)) {
    if (Settings.bDebug) Report.Log(TEXT(".........successful"));
    if (bProcess && S.Splices >= MaxEmbeddedSplices) {
      // A file that embeds itself would be spliced in without end.
      EndPass(EPassEnd::FileFailed, FString::Printf(TEXT("...ERROR: too many nested includes: %s"), Shown),
              FString::Printf(TEXT("too many nested includes: %s"), Shown));
      return;
    }
    S.EmbeddedText = std::move(Text);
    S.EmbeddedPath = InProject;
    S.bEmbedPending = 1;
    S.bParseEmbedded = bProcess;
  } else if (Files.FileExists(Path)) {
    EndPass(EPassEnd::FileFailed, FString::Printf(TEXT("...ERROR: can not read file: %s"), Shown),
            FString::Printf(TEXT("can not read file: %s"), Shown));
    return;
  } else if (!bRequired) {
    if (Settings.bDebug) Report.Log(TEXT(".........failed"));
    WarnAtLine(FString::Printf(TEXT("include file not found: %s"), Shown));
  } else {
    // The located line names the missing file in debug mode too.
    const FString Located = FString::Printf(TEXT("required file not found: %s"), Shown);
    if (Settings.bDebug) {
      Report.Log(TEXT(".........failed."));
      EndPass(EPassEnd::FileFailed, FString::Printf(TEXT("............Can not parse class %s."), ClassName), Located);
    } else {
      // Outside debug mode the file would be left unsaved without a word.
      EndPass(EPassEnd::FileFailed, FString::Printf(TEXT("...ERROR: required file not found: %s"), Shown), Located);
    }
    return;
  }
  DropLineInCleanMode();
  unguard;
}

void FSourcePass::HandleInclude() {
  guard(FSourcePass::HandleInclude);
  EmbedFile(TEXT("`include("), 0);
  unguard;
}

void FSourcePass::HandleRequire() {
  guard(FSourcePass::HandleRequire);
  EmbedFile(TEXT("`require("), 1);
  unguard;
}
