/*
 * Reads a steady clock for measuring intervals, which setting the system time does not disturb,
 * and the system clock for the local date and time.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

double FRealClock::Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

FSystemTime FRealClock::SystemTime() {
  using namespace std::chrono;
  system_clock::time_point Now = system_clock::now();
  std::time_t Seconds = system_clock::to_time_t(Now);
  std::tm Local{};
#ifdef _WIN32
  localtime_s(&Local, &Seconds);
#else
  localtime_r(&Seconds, &Local);
#endif
  FSystemTime Time;
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  Time.Year = Local.tm_year + 1900;
  Time.Month = Local.tm_mon + 1;
  Time.DayOfWeek = Local.tm_wday;
  Time.Day = Local.tm_mday;
  Time.Hour = Local.tm_hour;
  Time.Minute = Local.tm_min;
  Time.Second = Local.tm_sec;
  // Taken from the same Now as the other fields, so that the milliseconds belong to that second.
  Time.Millisecond = static_cast<int>(duration_cast<milliseconds>(Now.time_since_epoch()).count() % 1000);
  return Time;
}
