// Which project file a document belongs to.
#pragma once

#include <functional>

#include "platform/file_manager.h"
#include "platform/fstring.h"

// The project of the document at DocumentPath (absolute):
//   - Setting, the project the editor was told to use, when it is not empty;
//     a relative one is taken from WorkspaceFolder (when there is one);
//   - else the first ".upc" file that Serves the document, looked for in the
//     document's folder and then in each folder above it (within a folder in
//     the order of FindFiles);
//   - else the first ".upc" file of the nearest folder that has one;
//   - else none (empty): the analyzer then chooses its defaults.
// Serves: whether a project file (absolute) is one of the document; none
// takes every project file.
FString FindDocumentProject(const FString& DocumentPath, const FString& Setting, const FString& WorkspaceFolder,
                            FFileManager& Files, bool bWindows,
                            const std::function<bool(const FString& Project)>& Serves = nullptr);
