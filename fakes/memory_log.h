// The log of the tests and fuzz targets: keeps every line in memory. Part of
// the test-support library; the product programs never link it.
#pragma once

#include <string>

#include "platform/log_device.h"

class FMemoryLog : public FOutputDevice {
 public:
  void Serialize(const FString& Line) override { Lines.push_back(Line); }
  // All lines joined, each followed by "\n", as UTF-8: easy to compare in tests.
  std::string Text() const;
  TArray<FString> Lines;
};
