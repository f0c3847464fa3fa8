// The clock of the tests and fuzz targets. Part of the test-support library;
// the product programs never use it.
#pragma once

#include "platform/clock.h"

// A clock that shows what the test sets; Seconds advances only when told.
class FFixedClock : public FClock {
 public:
  // Sets the calendar reading to the given day and time.
  void SetTime(int Year, int Month, int Day, int Hour, int Minute) {
    Time.Year = Year;
    Time.Month = Month;
    Time.Day = Day;
    Time.Hour = Hour;
    Time.Minute = Minute;
  }
  double Seconds() override { return Now; }
  FSystemTime SystemTime() override { return Time; }
  double Now = 0;
  FSystemTime Time;
};
