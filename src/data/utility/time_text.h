#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/date_time.h"

// Times and countdowns as the player reads them.
namespace tolv::data::UtilityClass {

// "25:00:00": hours do not wrap.
std::string MillisecondsToHoursFormat(float milliseconds);
std::string SecondsToHoursFormat(int seconds);
// "02:03:04": whole days are dropped.
std::string FormatTimer(TimeSpan span);
// "1d 2h 3m 4s", from the first unit that is not zero.
std::string FormatTimeLeft(TimeSpan span);

// "2026-12-18T09:30:00".
std::string datetimeToString(DateTime time);
std::optional<DateTime> stringtoDateTime(std::string_view text);

}  // namespace tolv::data::UtilityClass
