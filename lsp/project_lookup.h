// Which project file a document belongs to.
#pragma once

#include "platform/file_manager.h"
#include "platform/fstring.h"

// The project of the document at DocumentPath (absolute):
//   - Setting, the project the editor was told to use, when it is not empty;
//     a relative one is taken from WorkspaceFolder (when there is one);
//   - else the first ".upc" file (in the order of FindFiles) of the
//     document's folder, or of the nearest folder above it that has one;
//   - else none (empty): the analyzer then chooses its defaults.
FString FindDocumentProject(const FString& DocumentPath, const FString& Setting, const FString& WorkspaceFolder,
                            FFileManager& Files, bool bWindows);
