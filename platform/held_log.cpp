/*
 * Stores printed lines in the vector that Into points at, marking raw output so that a replay
 * passes each line to the matching call.
 */
#include "platform/held_log.h"

void FHeldLog::Serialize(const FString& Line) {
  FHeldLine Held;
  Held.Text = Line;
  Into->push_back(std::move(Held));
}

void FHeldLog::SerializeRaw(std::string_view Bytes) {
  FHeldLine Held;
  Held.Raw.assign(Bytes.data(), Bytes.size());
  Held.bRaw = true;
  Into->push_back(std::move(Held));
}

void appReplayHeldLines(const std::vector<FHeldLine>& Lines, FOutputDevice& Log) {
  for (const FHeldLine& Line : Lines) {
    if (Line.bRaw)
      Log.SerializeRaw(Line.Raw);
    else
      Log.Serialize(Line.Text);
  }
}
