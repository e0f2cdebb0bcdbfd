/*
 * Turns durations into clock or countdown texts, and dates into the stored pattern and back. The
 * three clock formats share one helper, which shows negative spans as zero.
 */
#include "data/utility/time_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tolv::data::UtilityClass {
namespace {

constexpr std::string_view kStoredPattern = "yyyy-MM-ddTHH:mm:ss";
constexpr std::chrono::days kDay(1);

std::string ClockText(TimeSpan span) {
  const std::chrono::hh_mm_ss parts(std::max(span, TimeSpan::zero()));
  return fmt::format("{:02}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(), parts.seconds().count());
}

}  // namespace

std::string MillisecondsToHoursFormat(float milliseconds) {
  // Part seconds are dropped: 1999 ms shows as 00:00:01.
  return ClockText(TimeSpan(std::llround(std::floor(milliseconds / 1000.0f))));
}

std::string SecondsToHoursFormat(int seconds) { return ClockText(TimeSpan(seconds)); }

std::string FormatTimer(TimeSpan span) { return ClockText(span % kDay); }

std::string FormatTimeLeft(TimeSpan span) {
  const std::chrono::hh_mm_ss parts(span % kDay);
  std::string text;
  // Each test looks at the whole span, so zeros after the first unit stay: a day and five seconds
  // gives "1d 0h 0m 5s".
  if (span >= kDay) text += fmt::format("{}d ", span / kDay);
  if (span >= std::chrono::hours(1)) text += fmt::format("{}h ", parts.hours().count());
  if (span >= std::chrono::minutes(1)) text += fmt::format("{}m ", parts.minutes().count());
  // The parts of a negative span hold absolute values, so without this test -5 seconds would read
  // "5s".
  return text + fmt::format("{}s", span > TimeSpan::zero() ? parts.seconds().count() : 0);
}

std::string datetimeToString(DateTime time) { return FormatDateTime(time, kStoredPattern); }

std::optional<DateTime> stringtoDateTime(std::string_view text) { return ParseDateTime(text, kStoredPattern); }

}  // namespace tolv::data::UtilityClass
