/*
 * Makes paths absolute before the manager underneath is asked: a relative one is joined onto the
 * working folder, and both kinds are normalised.
 */
#include "lsp/rooted_file_manager.h"

#include "lsp/document_uri.h"
#include "text/paths.h"

FRootedFileManager::FRootedFileManager(FFileManager& InFiles, const FString& WorkingFolder, bool bInWindows)
    : FForwardingFileManager(InFiles), Folder(WithTrailingSlash(WorkingFolder)), bWindows(bInWindows) {}

FString FRootedFileManager::Rooted(const FString& Path) const {
  if (IsAbsoluteDocumentPath(Path, bWindows)) return NormalizeDocumentPath(Path, bWindows);
  // Folder ends in "/", so "/W/System/" + "../Mod/A.uc" becomes "/W/Mod/A.uc".
  return NormalizeDocumentPath(Folder + Path, bWindows);
}
