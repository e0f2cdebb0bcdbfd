/*
 * Turns a count of seconds without a zone into calendar fields and back, and both into text by a
 * digit pattern. FromCivil is the one gate for fields: the device's clock and parsed text both
 * pass through it, so an impossible date never becomes a DateTime. FormatDateTime and
 * ParseDateTime share FieldOf, which keeps the two directions agreed on the pattern letters.
 */
#include "data/date_time.h"

#include <ctime>

#include "engine/core/clock.h"

namespace tolv::data {
namespace {

namespace chrono = std::chrono;

// Case matters: 'M' is the month and 'm' the minute. Null marks a literal character of the
// pattern.
int* FieldOf(CivilTime& civil, char letter) {
  switch (letter) {
    case 'y': return &civil.year;
    case 'M': return &civil.month;
    case 'd': return &civil.day;
    case 'H': return &civil.hour;
    case 'm': return &civil.minute;
    case 's': return &civil.second;
    default: return nullptr;
  }
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

DateTime DeviceNow() {
  const auto now = static_cast<std::time_t>(engine::Clock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0. A leap second, 60, is refused by
  // FromCivil and so gives kNoDateTime.
  return FromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec})
      .value_or(kNoDateTime);
}

CivilTime ToCivil(DateTime time) {
  // Rounds down even before 1970, where a truncating cast would leave a negative time of day.
  const auto midnight = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(time - midnight);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count())};
}

std::optional<DateTime> FromCivil(const CivilTime& civil) {
  if (!Within(civil.year, 1, 9999) || !Within(civil.month, 1, 12) || !Within(civil.day, 1, 31)) return std::nullopt;
  if (!Within(civil.hour, 0, 23) || !Within(civil.minute, 0, 59) || !Within(civil.second, 0, 59)) return std::nullopt;
  const chrono::year_month_day date = chrono::year(civil.year) / civil.month / civil.day;
  // Catches days that the ranges let through, such as 31 April or 29 February 2023.
  if (!date.ok()) return std::nullopt;
  return chrono::local_days(date) + chrono::hours(civil.hour) + chrono::minutes(civil.minute) + TimeSpan(civil.second);
}

std::string FormatDateTime(DateTime time, std::string_view pattern) {
  CivilTime civil = ToCivil(time);
  std::string text(pattern);
  // Runs from the right because each letter takes its field's lowest digit left: for 2024, "yyyy"
  // is filled 4, 2, 0, 2, and "yy" gives "24".
  for (auto letter = text.rbegin(); letter != text.rend(); ++letter) {
    if (int* field = FieldOf(civil, *letter)) {
      *letter = static_cast<char>('0' + *field % 10);
      *field /= 10;
    }
  }
  return text;
}

std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return std::nullopt;
  CivilTime civil;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int* field = FieldOf(civil, pattern[i]);
    if (field ? !Within(text[i], '0', '9') : text[i] != pattern[i]) return std::nullopt;
    // A field missing from the pattern stays 0, so without a year, month and day FromCivil refuses
    // the result.
    if (field) *field = *field * 10 + (text[i] - '0');
  }
  return FromCivil(civil);
}

}  // namespace tolv::data
