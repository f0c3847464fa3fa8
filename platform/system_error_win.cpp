// The system's error texts on Windows.
#include "platform/windows_api_win.h"

#include <string.h>

#include "platform/status.h"
#include "platform/wide_path_win.h"

FString appSystemReason(int Errno) {
  // The C runtime of Windows keeps strerror's text per thread.
  const char* Text = ::strerror(Errno);
  if (!Text || !*Text) return FString::Printf(TEXT("system error %i"), Errno);
  return FString::FromUtf8(Text);
}

FString appWindowsReason(unsigned long Code) {
  wchar_t* Buffer = nullptr;
  DWORD Length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  std::wstring Text = Buffer ? std::wstring(Buffer, Length) : std::wstring();
  if (Buffer) LocalFree(Buffer);
  while (!Text.empty() && (Text.back() == L'\n' || Text.back() == L'\r' || Text.back() == L' ' || Text.back() == L'.'))
    Text.pop_back();
  if (Text.empty()) return FString::Printf(TEXT("system error %i"), Code);
  return FromWidePath(Text);
}
