#include "lsp/project_lookup.h"

#include "lsp/document_uri.h"

namespace {

// The folders are walked up to the root, but no further than this many.
constexpr int MaxFolderDepth = 256;

}  // namespace

FString FindDocumentProject(const FString& DocumentPath, const FString& Setting, const FString& WorkspaceFolder,
                            FFileManager& Files, bool bWindows) {
  if (!Setting.IsEmpty()) {
    if (IsAbsoluteDocumentPath(Setting, bWindows) || WorkspaceFolder.IsEmpty()) {
      return NormalizeDocumentPath(Setting, bWindows);
    }
    return NormalizeDocumentPath(WorkspaceFolder + TEXT("/") + Setting, bWindows);
  }
  FString Folder = DocumentFolder(NormalizeDocumentPath(DocumentPath, bWindows));
  for (int Depth = 0; Depth < MaxFolderDepth && !Folder.IsEmpty(); ++Depth) {
    const TArray<FString> Projects = Files.FindFiles(Folder + TEXT("*.upc"));
    if (!Projects.empty()) return Folder + Projects.front();
    // The parent: the folder part of the folder without its own "/".
    const FString Parent = DocumentFolder(Folder.Left(Folder.Len() - 1));
    if (Parent.Len() >= Folder.Len()) break;
    Folder = Parent;
  }
  return FString();
}
