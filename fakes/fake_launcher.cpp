/*
 * Records each launch; a Status of -1 then ends it with an error, otherwise the listener hears
 * everything before OnLaunch, when set, gives the result.
 */
#include "fakes/fake_launcher.h"

int FFakeLauncher::Launch(const FString& Program, const FString& Params, FString& Error, FLaunchListener* Listener) {
  Calls.push_back({Program, Params});
  if (Status == -1) {
    Error = TEXT("program not found");
    return Status;
  }
  if (Listener) {
    Listener->Started(StartedAs.IsEmpty() ? Program : StartedAs);
    for (const std::string& Line : Output) Listener->Output(Line);
  }
  return OnLaunch ? OnLaunch() : Status;
}
