#include "platform/status.h"

FStatus FStatus::Failed(const FString& Path, const FString& Reason) {
  FStatus Status;
  Status.bFailed = true;
  Status.FailedPath = Path;
  Status.FailedReason = Reason;
  return Status;
}

FString FStatus::Message() const {
  if (!bFailed) return FString();
  if (FailedPath.IsEmpty()) return FailedReason;
  return FailedPath + TEXT(": ") + FailedReason;
}
