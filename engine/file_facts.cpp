// The class name and date texts of the file being processed.
#include "core/parse.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "text/class_name.h"
#include "text/timestamp.h"

FString UParse::GetTime() {
  guard(UParse::GetTime);
  return FormatTimestamp(GClock->SystemTime());
  unguard;
}

FString UParse::GetClass(const FString& Path) {
  guard(UParse::GetClass);
  FString Text;
  if (!appLoadFileToString(Text, Path)) return FString(TEXT("xx"));
  return ClassNameOfText(Text);
  unguard;
}
