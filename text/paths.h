// Path forms: "/" separators and folder paths that end in "/".
#pragma once

#include "platform/fstring.h"

// Every backslash turned into "/".
FString ConvertSlash(const FString& Path);
// Path with a "/" appended unless its last character is "/".
FString WithTrailingSlash(const FString& Path);
