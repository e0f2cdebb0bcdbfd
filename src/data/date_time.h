#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tolv::data {

// A reading of some wall clock, the device's or the server's, with no zone attached.
using DateTime = std::chrono::local_seconds;
using TimeSpan = std::chrono::seconds;

// The first moment of the year 1, which stands for "no date".
inline constexpr DateTime kNoDateTime = std::chrono::local_days(std::chrono::year(1) / 1 / 1);

struct CivilTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The device's local time, from engine::Clock.
DateTime DeviceNow();

CivilTime ToCivil(DateTime time);
// Nothing if the fields form no date.
std::optional<DateTime> FromCivil(const CivilTime& civil);

// In a pattern each of y, M, d, H, m and s stands for one digit of its field ("dd-MM-yyyy HH:mm:ss").
std::string FormatDateTime(DateTime time, std::string_view pattern);
// Nothing unless the whole text fits the pattern and is a date.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern);

}  // namespace tolv::data
