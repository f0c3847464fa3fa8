/*
 * Hands the server one frame per turn and tells it when the input ends, until it reports its own
 * end.
 */
#include "lsp/server_loop.h"

int RunServerLoop(FLanguageServer& Server, FInputThread& Input) {
  using FClock = std::chrono::steady_clock;
  while (!Server.Ended()) {
    FFrame Frame;
    switch (Input.Wait(Frame, Server.NextDue())) {
      case FInputThread::EWait::Frame:
        Server.Receive(Frame, FClock::now());
        break;
      case FInputThread::EWait::End:
        Server.InputEnded();
        break;
      case FInputThread::EWait::Timeout:
        break;
    }
    // Runs after a frame as well as after a timeout, so steady input cannot hold back an analysis
    // that is due.
    Server.RunDue(FClock::now());
  }
  return Server.ExitStatus();
}
