/*
 * Rebuilds the text from Lines on each call; no lines give "".
 */
#include "fakes/memory_log.h"

std::string FMemoryLog::Text() const {
  std::string Out;
  for (const FString& Line : Lines) {
    Out += Line.ToUtf8();
    Out += '\n';
  }
  return Out;
}
