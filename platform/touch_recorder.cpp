#include "platform/touch_recorder.h"

FString FTouchRecorder::Route(const FString& Path) {
  Touched.push_back(Path);
  return Path;
}

TArray<FString> FTouchRecorder::FindFiles(const FString& Pattern) {
  const size_t Slash = Pattern.Raw().rfind(u'/');
  Touched.push_back(Slash == std::u16string::npos ? FString(TEXT("."))
                                                  : FString(Pattern.Raw().substr(0, Slash == 0 ? 1 : Slash)));
  return Inner.FindFiles(Pattern);
}
