/*
 * Converts between DateTime and the separately stored date fields. Both records go through
 * CivilTime, and Fields gives their setters one common order.
 */
#include "data/records/time_records.h"

#include <tuple>

namespace tolv::data {
namespace {

// In the order in which both records' setters list their fields.
std::tuple<int, int, int, int, int, int> Fields(const CivilTime& civil) {
  return {civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second};
}

}  // namespace

std::optional<DateTime> TolvTimeSpan::Get() const { return FromCivil({Year, Month, Date, Hour, Minute, Second}); }

// The tie goes from year down to second, unlike the declarations, which begin with the day; it
// must match Fields.
void TolvTimeSpan::Set(DateTime time) { std::tie(Year, Month, Date, Hour, Minute, Second) = Fields(ToCivil(time)); }

std::optional<DateTime> DailyTimer::Get() const {
  return FromCivil({YearData, MonthData, DateData, HourData, MinuteData, SecondData});
}

void DailyTimer::Set(DateTime time) {
  std::tie(YearData, MonthData, DateData, HourData, MinuteData, SecondData) = Fields(ToCivil(time));
}

}  // namespace tolv::data
