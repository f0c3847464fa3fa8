// The engine clock and the calendar, behind an interface so tests can fix them.
#pragma once

struct FSystemTime {
  int Year = 0, Month = 0, DayOfWeek = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

class FClock {
 public:
  virtual ~FClock() = default;
  // A monotonic reading in seconds; only differences mean anything.
  virtual double Seconds() = 0;
  // The current local date and time.
  virtual FSystemTime SystemTime() = 0;
};

// The machine's clock.
class FRealClock : public FClock {
 public:
  double Seconds() override;
  FSystemTime SystemTime() override;
};
