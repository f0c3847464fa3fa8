/*
 * Checks the formatted text for fixed times, with one-digit and two-digit values of day, month,
 * hour and minute.
 */
#include "text/timestamp.h"

#include <gtest/gtest.h>

namespace {

TEST(Timestamp, DayMonthYearHourMinute) {
  // At midnight the hour stays a single "0" while minute 0 is padded, giving "0:00".
  struct FCase {
    const char* name;
    int Day, Month, Year, Hour, Minute;
    const TCHAR* Expected;
  } Cases[] = {{"padded", 5, 3, 2009, 9, 5, u"05-03-2009 9:05"},
               {"year end", 31, 12, 2009, 23, 59, u"31-12-2009 23:59"},
               {"midnight", 1, 1, 2010, 0, 0, u"01-01-2010 0:00"},
               {"afternoon", 26, 8, 2009, 14, 30, u"26-08-2009 14:30"}};
  for (const auto& c : Cases) {
    // Just the five fields that FormatTimestamp reads are set.
    FSystemTime T;
    T.Day = c.Day;
    T.Month = c.Month;
    T.Year = c.Year;
    T.Hour = c.Hour;
    T.Minute = c.Minute;
    EXPECT_TRUE(FormatTimestamp(T).Exact(c.Expected)) << c.name << ": " << FormatTimestamp(T);
  }
}

}  // namespace
