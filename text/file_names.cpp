/*
 * Converts names between text and file system form; names from 8-bit text pass unchanged.
 */
#include "text/file_names.h"

FString FileNameFromText(const FString& Name, bool bWideText) {
  return bWideText ? FString::FromBytes(Name.ToUtf8()) : Name;
}

FString TextFromFileName(const FString& Name, bool bWideText) {
  return bWideText ? FString::FromUtf8(Name.ToBytes()) : Name;
}
