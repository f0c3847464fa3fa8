#include "lsp/project_lookup.h"

#include "lsp/document_uri.h"

namespace {

// The folders are walked up to the root, but no further than this many.
constexpr int MaxFolderDepth = 256;

}  // namespace

FString FindDocumentProject(const FString& DocumentPath, const FString& Setting, const FString& WorkspaceFolder,
                            FFileManager& Files, bool bWindows,
                            const std::function<bool(const FString& Project)>& Serves) {
  if (!Setting.IsEmpty()) {
    if (IsAbsoluteDocumentPath(Setting, bWindows) || WorkspaceFolder.IsEmpty()) {
      return NormalizeDocumentPath(Setting, bWindows);
    }
    return NormalizeDocumentPath(WorkspaceFolder + TEXT("/") + Setting, bWindows);
  }
  FString Nearest;
  FString Folder = DocumentFolder(NormalizeDocumentPath(DocumentPath, bWindows));
  for (int Depth = 0; Depth < MaxFolderDepth && !Folder.IsEmpty(); ++Depth) {
    const TArray<FString> Projects = Files.FindFiles(Folder + TEXT("*.upc"));
    for (const FString& Project : Projects) {
      if (!Serves || Serves(Folder + Project)) return Folder + Project;
    }
    if (Nearest.IsEmpty() && !Projects.empty()) Nearest = Folder + Projects.front();
    // The parent: the folder part of the folder without its own "/".
    const FString Parent = DocumentFolder(Folder.Left(Folder.Len() - 1));
    if (Parent.Len() >= Folder.Len()) break;
    Folder = Parent;
  }
  return Nearest;
}
