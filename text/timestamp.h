// The date and time text of the "__DATE__" macro.
#pragma once

#include "platform/clock.h"
#include "platform/fstring.h"

// Day-month-year, a blank, hour:minute: '05-03-2009 9:05'.
FString FormatTimestamp(const FSystemTime& Time);
