// `vellicor lsp`: the language server on standard input and output.
//
// Standard output carries the protocol alone, so the log (GWarn) goes to the
// editor as window/logMessage notifications while the server runs. The words
// after "lsp" may be "--stdio" (which editor clients add for this transport)
// and "--clientProcessId=<n>"; the server takes no other.
#pragma once

#include "platform/fstring.h"

// Runs the server until "exit" or the end of the input; the exit status: 0
// after "shutdown", 1 without it, 2 for a word it does not take.
int appRunLanguageServer(const TArray<FString>& Words, const FString& Version);
