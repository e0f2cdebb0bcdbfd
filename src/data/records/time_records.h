#pragma once

#include <optional>

#include "data/date_time.h"
#include "engine/core/describe.h"

// Dates as the game record stores them, field by field. Get() gives nothing while the fields form no date.
namespace tolv::data {

struct TolvTimeSpan {
  int Date = 0;
  int Month = 0;
  int Year = 0;
  int Second = 0;
  int Minute = 0;
  int Hour = 0;

  std::optional<DateTime> Get() const;
  void Set(DateTime time);
  TOLV_RECORD(Date, Month, Year, Second, Minute, Hour)
};

struct TolvTimeSpanInit : TolvTimeSpan {
  bool init = false;
  TOLV_RECORD(Date, Month, Year, Second, Minute, Hour, init)
};

// The start of something that lasts a day. `initialCheck` says that it has been looked at before.
struct DailyTimer {
  int DateData = 0;
  int MonthData = 0;
  int YearData = 0;
  int SecondData = 0;
  int MinuteData = 0;
  int HourData = 0;
  bool initialCheck = false;

  std::optional<DateTime> Get() const;
  void Set(DateTime time);
};

struct TolvCommonTimeSpan : DailyTimer {
  bool serverTimeChange = false;  // The date is on the server's clock.
  TOLV_RECORD(DateData, MonthData, YearData, SecondData, MinuteData, HourData, initialCheck, serverTimeChange)
};

struct TolvTimeSpanOneDayOffer : DailyTimer {
  bool completed = false;  // The day's gift is not, or no longer, to be had.
  bool purchased = false;
  bool serverTimeChange = false;
  TOLV_RECORD(DateData, MonthData, YearData, SecondData, MinuteData, HourData, initialCheck, completed, purchased,
              serverTimeChange)
};

struct MemoryGameTimeData : DailyTimer {
  float timeDuration = 0.0f;  // Seconds of play left today.
  TOLV_RECORD(timeDuration, DateData, MonthData, YearData, SecondData, MinuteData, HourData, initialCheck)
};

struct LifeLeft : DailyTimer {
  int lifeleft = 2;
  TOLV_RECORD(lifeleft, DateData, MonthData, YearData, SecondData, MinuteData, HourData, initialCheck)
};

}  // namespace tolv::data
