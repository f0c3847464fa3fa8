// The loop that drives the server: wait for the next frame or for the next
// analysis that is due, whichever comes first.
#pragma once

#include "lsp/input_thread.h"
#include "lsp/language_server.h"

// Runs Server on the frames of Input until it ends; its exit status.
int RunServerLoop(FLanguageServer& Server, FInputThread& Input);
