/*
 * Builds the text piece by piece: day, month and minute get a leading zero below 10, while hour
 * and year are printed as they are.
 */
#include "text/timestamp.h"

FString FormatTimestamp(const FSystemTime& Time) {
  FString Date = Time.Month < 10 ? FString::Printf(TEXT("%i-0%i-%i "), Time.Day, Time.Month, Time.Year)
                                 : FString::Printf(TEXT("%i-%i-%i "), Time.Day, Time.Month, Time.Year);
  // Put in front of the finished date: "5-03-2009 " becomes "05-03-2009 ".
  if (Time.Day < 10) Date = FString(TEXT("0")) + Date;
  FString Clock = Time.Minute < 10 ? FString::Printf(TEXT("%i:0%i"), Time.Hour, Time.Minute)
                                   : FString::Printf(TEXT("%i:%i"), Time.Hour, Time.Minute);
  return Date + Clock;
}
