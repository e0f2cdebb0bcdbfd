/*
 * Works out how much of a day is left since a stored start, and starts the daily puzzle's timer.
 * The countdowns share SecondsLeft and differ only in the clock they pass to it.
 * SetTimerForDailyPuzzle writes its dates by the device's clock and saves them at once.
 */
#include "data/utility/countdowns.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>

#include "data/data_manager.h"
#include "engine/core/strings.h"

namespace tolv::data::UtilityClass {
namespace {

constexpr TimeSpan kDay(UtilityData::TwentyFourHour);

int SecondsLeft(std::optional<DateTime> start, DateTime now) {
  if (!start || now == kNoDateTime) return 0;
  // Started at 10:00 and asked at 12:00, this leaves 22 hours, or 79200. The clamp comes before
  // the cast, so neither a negative nor an oversized count reaches the int.
  return static_cast<int>(std::clamp<TimeSpan::rep>((*start + kDay - now).count(), 0, INT_MAX));
}

}  // namespace

int CalculateTimeLeftRetSeconds(const DailyTimer& start) { return SecondsLeft(start.Get(), DeviceNow()); }

int CalculateTimeLeftRetSeconds(const TolvTimeSpan& start) { return SecondsLeft(start.Get(), DeviceNow()); }

std::string CalculateTimeLeft(const LifeLeft& start) {
  const TimeSpan left(CalculateTimeLeftRetSeconds(start));
  if (left == TimeSpan::zero()) return "00:00:00";
  const std::chrono::hh_mm_ss parts(left);
  // The parts are not padded: 3661 seconds give "1:1:1".
  return fmt::format("{}:{}:{}", parts.hours().count(), parts.minutes().count(), parts.seconds().count());
}

void CalculateTimeLeftRetSecondsCallBack(const TolvTimeSpan& start, engine::Owner owner,
                                         std::function<void(int)> callback) {
  // The start is read now and kept by value, so the reply does not depend on `start` still
  // existing.
  DataManager::Get().clock.GetServerDateTime().Then(
      owner, [from = start.Get(), callback = std::move(callback)](DateTime now) { callback(SecondsLeft(from, now)); });
}

void SetTimerForDailyPuzzle() {
  DataManager& store = DataManager::Get();
  GameData& record = store.gameData;
  const int timer = record.DAILYPUZZLE;
  // An index out of range changes and saves nothing. TimerEnd takes the same index, so it must be
  // no shorter than TimerStart.
  if (timer < 0 || timer >= std::ssize(record.TimerStart)) return;
  SetEntry(record.inprogress, timer, true);
  record.TimerStart[timer] = DeviceNow();
  record.TimerEnd[timer] = record.TimerStart[timer] + kDay;
  store.SaveAndRefresh();
}

bool CheckPuzzleUpdate(std::string_view version) {
  const std::optional<int> number = engine::ParseInt(engine::Trim(version));
  // Text that is no number, or a version equal to the player's, gives false.
  return number && *number > DataManager::Get().gameData.DailyPuzzleVersion;
}

}  // namespace tolv::data::UtilityClass
