// What the data store refills once a day. What a player could gain by turning the device's clock is timed by the
// server's.

#include <algorithm>
#include <tuple>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"

namespace tolv::data {
namespace {

// Renews the player's daily allowances by comparing a stored start with the present time.
// OnStartTime receives the server's time and passes it to the wheel and gift checks, or falls back
// to FailedCheckFreeSpinWheel. A second spin timer starts in OnSpinCountOver, when the spins run
// out, and OnFreeSpinTimerOver refills them after a day. Playing time and lives go by the device's
// clock through RenewOnDeviceClock.
constexpr int kDailySpins = 5;
constexpr int kDailySpinsOfExpert = 3;
constexpr int kMostDailyCoinGifts = 3;

// The limit itself counts: a day begun at 10:00 has passed at 10:00 the next day, but not at
// 09:59.
bool DayHasPassed(DateTime start, DateTime now) { return start + TimeSpan(UtilityData::TwentyFourHour) <= now; }

// Starts the timer's next day if it is due on the device's clock.
bool RenewOnDeviceClock(DailyTimer& timer) {
  // A timer that was never started or holds no date is due at once. The new day starts now and not
  // at the old start plus a day, so days away from the game do not add up.
  const DateTime now = DeviceNow();
  const std::optional<DateTime> start = timer.Get();
  if (timer.initialCheck && start && !DayHasPassed(*start, now)) return false;
  timer.initialCheck = true;
  timer.Set(now);
  return true;
}

void LogReceived(DateTime time) { Log::Info("Received DateTime: {}", FormatDateTime(time, "yyyy-MM-dd HH:mm:ss")); }

}  // namespace

void DataManager::OnStartTime(DateTime serverTime) {
  if (serverTime == kNoDateTime) {
    FailedCheckFreeSpinWheel();
    return Log::Info("Failed to get valid DateTime.");
  }
  appOpenDateTime = serverTime;
  // Must be set before CheckFreeSpinWheel, which otherwise returns before it refills anything.
  GotServerTime = true;
  CheckFreeSpinWheel(serverTime);
  CheckDailyGift(serverTime);
  LogReceived(serverTime);
}

void DataManager::CheckFreeSpinWheel(DateTime serverTime) {
  // The daily number is set even without a server time, because the other refills read
  // FREE_SPIN_COUNT.
  const int daily = UtilityData::Get().FREE_SPIN_COUNT = gameData.DifficultyExpert ? kDailySpinsOfExpert : kDailySpins;
  if (!GotServerTime) return;

  // Without a date of the server's, as after a first start offline, the day merely begins now.
  TolvCommonTimeSpan& refill = gameData.FreeSpinWheelTimeSpan;
  if (!refill.initialCheck) {
    gameData.FreeSpinCount = daily;
  } else if (const std::optional<DateTime> last = refill.Get(); last && refill.serverTimeChange) {
    if (!DayHasPassed(*last, serverTime)) return;
    // With 5 daily spins, 2 left become 5, or 6 if FreeSpinBought is set. A player who has 8 keeps
    // 8, so a refill never takes spins away.
    if (gameData.FreeSpinCount <= daily) gameData.FreeSpinCount = daily + (gameData.FreeSpinBought ? 1 : 0);
  }
  refill.Set(serverTime);
  refill.initialCheck = true;
  refill.serverTimeChange = true;
  SaveGameData();
}

// Gives the first spins to a player who starts offline, once only. No date is stored, so the next
// check with a server time begins the day without granting spins again.
void DataManager::FailedCheckFreeSpinWheel() {
  TolvCommonTimeSpan& refill = gameData.FreeSpinWheelTimeSpan;
  if (refill.initialCheck) return;
  gameData.FreeSpinCount = UtilityData::Get().FREE_SPIN_COUNT;
  refill.initialCheck = true;
  refill.serverTimeChange = true;
  SaveGameData();
}

void DataManager::CheckDailyGift(DateTime serverTime) {
  TolvTimeSpanOneDayOffer& gift = gameData.DailyGiftOffer;
  const std::optional<DateTime> start = gift.Get();
  const bool running = gift.initialCheck && gift.serverTimeChange && start;
  if (running && !DayHasPassed(*start, serverTime)) return;
  gift.Set(serverTime);
  // True when the day only begins here, false when a running day has passed. On a first start the
  // player therefore gets completed as true, and a check a day later turns it to false.
  gift.completed = !running;
  gift.initialCheck = true;
  gift.serverTimeChange = true;
  SaveGameData();
}

void DataManager::OnSpinCountOver() {
  GetServerDateTime().Then(this, [this](DateTime now) {
    // Without the server's time no start is stored; OnFreeSpinTimerOver then makes up for it.
    if (now == kNoDateTime) return;
    Log::Info("onspincount");
    gameData.FreeSpinTimeSpan.Set(now);
    SaveGameData();
  });
}

Operation<bool> DataManager::OnFreeSpinTimerOver() {
  Log::Info("free spin request");
  const Operation<bool> refilled;
  GetServerDateTime().Then(this, [this, refilled](DateTime now) {
    // The operation completes with false both here and when the day has not yet passed, so the
    // caller cannot tell the two apart.
    if (now == kNoDateTime) return refilled.Complete(false);
    LogReceived(now);

    const std::optional<DateTime> ranOut = gameData.FreeSpinTimeSpan.Get();
    const bool due = ranOut && DayHasPassed(*ranOut, now);
    if (due) {
      gameData.FreeSpinCount = UtilityData::Get().FREE_SPIN_COUNT;
      // Clearing the date ends this wait; otherwise the next call would find the same day passed
      // and refill again.
      gameData.FreeSpinTimeSpan = {};
      SaveAndRefresh();
    } else if (!ranOut && gameData.FreeSpinCount <= 0) {
      // The spins ran out while the server was away, so the wait begins now.
      gameData.FreeSpinTimeSpan.Set(now);
      SaveGameData();
    }
    // Completed last, so that code waiting for the answer finds the new spin count already in
    // gameData.
    refilled.Complete(due);
  });
  return refilled;
}

// The allowance has to be part of gameData: it is changed through the reference, but SaveGameData
// writes only that record.
void DataManager::CheckPurchaseTimerEasyP1(MemoryGameTimeData& allowance) {
  if (!RenewOnDeviceClock(allowance)) return;
  allowance.timeDuration = UtilityData::timeDurationDefault_45min;
  SaveGameData();
}

void DataManager::CheckMoveGameLifeLeft(LifeLeft& lives) {
  if (!RenewOnDeviceClock(lives)) return;
  lives.lifeleft = UtilityData::LifeleftDefault_5;
  SaveGameData();
}

void DataManager::ResetSpinWheel() {
  gameData.FreeSpinIndex = 0;
  SaveGameData();
}

void DataManager::GiveSpinWheelReward() {
  // Set before the event, so that listeners already find it. It adds one spin to a later daily
  // refill.
  gameData.FreeSpinBought = true;
  WatchAdSpin.Raise();
  SaveGameData();
}

void DataManager::DailyGiftPurchaseCoin() {
  // Counts up to the limit and stays there: 2 becomes 3, and 3 remains 3.
  gameData.DailyGiftCoinPurchaseCount = std::min(gameData.DailyGiftCoinPurchaseCount + 1, kMostDailyCoinGifts);
  SaveGameData();
}

// Compares year, month, day and hour in that order and leaves out the minutes. Saved at 14:50, a
// current time of 14:05 on the same day passes, while 13:55 counts as turned back.
bool DataManager::IsCheated(const TolvCommonTimeSpan& saved, const TolvCommonTimeSpan& current) {
  const auto hour = [](const DailyTimer& t) { return std::tuple(t.YearData, t.MonthData, t.DateData, t.HourData); };
  return hour(current) < hour(saved);
}

void DataManager::CheckSpinWheelIsCheated() {
  TolvCommonTimeSpan now;
  now.Set(DeviceNow());
  // Only a device clock behind the wheel's stored date is noticed, not one set ahead. Nothing in
  // these timers clears the mark again.
  if (!IsCheated(gameData.FreeSpinWheelTimeSpan, now)) return;
  gameData.cheated = true;
  UtilityClass::AnalyticsCheatedPerson();
  SaveGameData();
}

}  // namespace tolv::data
