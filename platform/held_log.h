// A log device that keeps lines back: the run prints into one while an
// earlier file's save is still under way, and passes the lines on, in order,
// once that save's own lines are out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log_device.h"

// One kept line: a line of our own, or raw output of another program.
struct FHeldLine {
  FString Text;
  std::string Raw;
  bool bRaw = false;
};

class FHeldLog : public FOutputDevice {
 public:
  // Where lines go now; set before anything is printed.
  std::vector<FHeldLine>* Into = nullptr;

  void Serialize(const FString& Line) override;
  void SerializeRaw(std::string_view Bytes) override;
};

// Prints Lines on Log as they were printed into the held log.
void appReplayHeldLines(const std::vector<FHeldLine>& Lines, FOutputDevice& Log);
