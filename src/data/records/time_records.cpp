#include "data/records/time_records.h"

namespace tolv::data {

std::optional<DateTime> TolvTimeSpan::Get() const { return FromCivil({Year, Month, Date, Hour, Minute, Second}); }

void TolvTimeSpan::Set(DateTime time) {
  const CivilTime civil = ToCivil(time);
  Year = civil.year;
  Month = civil.month;
  Date = civil.day;
  Hour = civil.hour;
  Minute = civil.minute;
  Second = civil.second;
}

std::optional<DateTime> DailyTimer::Get() const {
  return FromCivil({YearData, MonthData, DateData, HourData, MinuteData, SecondData});
}

void DailyTimer::Set(DateTime time) {
  const CivilTime civil = ToCivil(time);
  YearData = civil.year;
  MonthData = civil.month;
  DateData = civil.day;
  HourData = civil.hour;
  MinuteData = civil.minute;
  SecondData = civil.second;
}

}  // namespace tolv::data
