#include "fakes/fake_launcher.h"

int FFakeLauncher::Launch(const FString& Program, const FString& Params, FString& Error) {
  Calls.push_back({Program, Params});
  if (Status == -1) Error = TEXT("program not found");
  return Status;
}
