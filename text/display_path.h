// How a file is named to the user in messages: as the run reaches it from its
// working folder, in its shortest form, with the separator of the system.
#pragma once

#include "platform/fstring.h"

// ProjectFolder (as it was given) joined with PathInProject (the input folder
// and the file name, or the name written in an embedding directive), both
// with "/" or "\" separators: runs of separators become one, "." segments are
// dropped, ".." segments are kept, and every separator comes out as
// Separator. A path that begins with a separator stays absolute; with "\" as
// separator a leading run of two stays a network path ("\\server\share").
// Nothing left gives ".".
FString DisplayPath(const FString& ProjectFolder, const FString& PathInProject, TCHAR Separator);

// Path with every "/" and "\" written as Separator: a path that the user
// gave (the project file as typed) shown with the separators of the system.
FString DisplaySeparators(const FString& Path, TCHAR Separator);
