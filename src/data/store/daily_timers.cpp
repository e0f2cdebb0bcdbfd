// What the data store refills once a day. What a player could gain by turning the device's clock is timed by the
// server's.

#include <algorithm>
#include <tuple>

#include "data/analytics/analytics.h"
#include "data/store/daily_timers.h"

#include "data/data_manager.h"
#include "data/records/counts.h"

namespace tolv::data {
namespace {

// Grants the daily spins, gift, mini-game time and lives by comparing saved start times with a
// given moment, and counts gift purchases. OnStartTime brings the server's answer, notes it in the
// store's clock and then runs the wheel and gift checks. The wheel also has a second timer,
// FreeSpinTimeSpan, which starts when the spins run out and is cleared by the refill in
// OnFreeSpinTimerOver. The mini games' time and lives go through RenewOnDeviceClock instead and
// need no answer from the server. The timers and counts live in the store's gameData, and the
// method that changes them saves them.
constexpr int kDailySpins = 5;
constexpr int kDailySpinsOfExpert = 3;
constexpr int kMostDailyCoinGifts = 3;

// The end is inclusive: the day is over at the very moment start plus the span is reached. A `now`
// before the start gives false, so a clock set back only lengthens the wait.
bool DayHasPassed(DateTime start, DateTime now) { return start + TimeSpan(UtilityData::TwentyFourHour) <= now; }

// Starts the timer's next day if it is due on the device's clock.
bool RenewOnDeviceClock(DailyTimer& timer) {
  const DateTime now = DeviceNow();
  const std::optional<DateTime> start = timer.Get();
  // A timer that was never set up or holds no date is renewed at once.
  if (timer.initialCheck && start && !DayHasPassed(*start, now)) return false;
  timer.initialCheck = true;
  // The new day counts from now, not from the old start plus a day, so missed days do not pile up:
  // coming back after three days gives one renewal.
  timer.Set(now);
  return true;
}

void LogReceived(DateTime time) { Log::Info("Received DateTime: {}", FormatDateTime(time, "yyyy-MM-dd HH:mm:ss")); }

}  // namespace

void DailyTimers::OnStartTime(DateTime serverTime) {
  if (serverTime == kNoDateTime) {
    // Without a time only the wheel has a fallback; the daily gift stays as it was.
    FailedCheckFreeSpinWheel();
    return Log::Info("Failed to get valid DateTime.");
  }
  // Both clock fields must be set before the checks, because CheckFreeSpinWheel stops early while
  // GotServerTime is false.
  store_.clock.appOpenDateTime = serverTime;
  store_.clock.GotServerTime = true;
  CheckFreeSpinWheel(serverTime);
  CheckDailyGift(serverTime);
  LogReceived(serverTime);
}

void DailyTimers::CheckFreeSpinWheel(DateTime serverTime) {
  // The allowance, 3 for experts and 5 otherwise, is put in RunState before any return, since
  // OnFreeSpinTimerOver and FailedCheckFreeSpinWheel refill from there.
  const int daily = RunState::Get().FREE_SPIN_COUNT =
      store_.gameData.DifficultyExpert ? kDailySpinsOfExpert : kDailySpins;
  if (!store_.clock.GotServerTime) return;

  // Without a date of the server's, as after a first start offline, the day merely begins now.
  TolvCommonTimeSpan& refill = store_.gameData.FreeSpinWheelTimeSpan;
  if (!refill.initialCheck) {
    store_.gameData.FreeSpinCount = daily;
  } else if (const std::optional<DateTime> last = refill.Get(); last && refill.serverTimeChange) {
    // Leaves the start untouched. Moving it on each check would keep the day from ending for a
    // player who opens the game often.
    if (!DayHasPassed(*last, serverTime)) return;
    // A count above the allowance is kept, so the refill takes nothing away. With an allowance of
    // 5, 2 spins become 5, or 6 if FreeSpinBought is set, while 7 stay 7.
    if (store_.gameData.FreeSpinCount <= daily)
      store_.gameData.FreeSpinCount = daily + (store_.gameData.FreeSpinBought ? 1 : 0);
  }
  refill.Set(serverTime);
  refill.initialCheck = true;
  refill.serverTimeChange = true;
  store_.SaveGameData();
}

void DailyTimers::FailedCheckFreeSpinWheel() {
  TolvCommonTimeSpan& refill = store_.gameData.FreeSpinWheelTimeSpan;
  // Only a record that was never set up gets spins here; otherwise every offline start would
  // refill the wheel.
  if (refill.initialCheck) return;
  store_.gameData.FreeSpinCount = RunState::Get().FREE_SPIN_COUNT;
  // No date is stored along with the flags, so the next server answer starts the day without
  // granting the spins again.
  refill.initialCheck = true;
  refill.serverTimeChange = true;
  store_.SaveGameData();
}

void DailyTimers::CheckDailyGift(DateTime serverTime) {
  TolvTimeSpanOneDayOffer& gift = store_.gameData.DailyGiftOffer;
  const std::optional<DateTime> start = gift.Get();
  const bool running = gift.initialCheck && gift.serverTimeChange && start;
  if (running && !DayHasPassed(*start, serverTime)) return;
  gift.Set(serverTime);
  // `running` was worked out before the fields changed. The very first start marks the offer
  // completed, and a check after a full day sets it back to false.
  gift.completed = !running;
  gift.initialCheck = true;
  gift.serverTimeChange = true;
  store_.SaveGameData();
}

void DailyTimers::OnSpinCountOver() {
  store_.clock.GetServerDateTime().Then(&store_, [this](DateTime now) {
    // Without a server time no wait begins here; OnFreeSpinTimerOver can start it later.
    if (now == kNoDateTime) return;
    Log::Info("onspincount");
    store_.gameData.FreeSpinTimeSpan.Set(now);
    store_.SaveGameData();
  });
}

Operation<bool> DailyTimers::OnFreeSpinTimerOver() {
  Log::Info("free spin request");
  const Operation<bool> refilled;
  // The lambda's copy and the returned operation stand for the same request. Both ways through the
  // lambda complete it, so a waiting caller gets an answer even when the server gives none.
  store_.clock.GetServerDateTime().Then(&store_, [this, refilled](DateTime now) {
    if (now == kNoDateTime) return refilled.Complete(false);
    LogReceived(now);

    const std::optional<DateTime> ranOut = store_.gameData.FreeSpinTimeSpan.Get();
    const bool due = ranOut && DayHasPassed(*ranOut, now);
    if (due) {
      store_.gameData.FreeSpinCount = RunState::Get().FREE_SPIN_COUNT;
      // Clearing the date ends this wait. If it stayed, the next call would find it due and refill
      // again.
      store_.gameData.FreeSpinTimeSpan = {};
      store_.SaveAndRefresh();
    } else if (!ranOut && store_.gameData.FreeSpinCount <= 0) {
      // The spins ran out while the server was away, so the wait begins now.
      store_.gameData.FreeSpinTimeSpan.Set(now);
      store_.SaveGameData();
    }
    refilled.Complete(due);
  });
  return refilled;
}

void DailyTimers::CheckPurchaseTimerEasyP1(MemoryGameTimeData& allowance) {
  // When this goes on, the new start is already in the allowance and only the amount remains to be
  // reset.
  if (!RenewOnDeviceClock(allowance)) return;
  allowance.timeDuration = UtilityData::timeDurationDefault_45min;
  store_.SaveGameData();
}

void DailyTimers::CheckMoveGameLifeLeft(LifeLeft& lives) {
  if (!RenewOnDeviceClock(lives)) return;
  lives.lifeleft = UtilityData::LifeleftDefault_5;
  store_.SaveGameData();
}

void DailyTimers::ResetSpinWheel() {
  store_.gameData.FreeSpinIndex = 0;
  store_.SaveGameData();
}

void DailyTimers::GiveSpinWheelReward() {
  // Adds no spin at this point; the flag makes the next daily refill in CheckFreeSpinWheel one
  // larger.
  store_.gameData.FreeSpinBought = true;
  store_.WatchAdSpin.Raise();
  store_.SaveGameData();
}

void DailyTimers::DailyGiftPurchaseCoin() {
  // Stops at 3: a count of 2 becomes 3, and 3 stays 3.
  store_.gameData.DailyGiftCoinPurchaseCount =
      std::min(store_.gameData.DailyGiftCoinPurchaseCount + 1, kMostDailyCoinGifts);
  store_.SaveGameData();
}

// The count must be a field of the store's gameData, or the save would not cover it.
void DailyTimers::CountPurchase(int& count) {
  AddToCount(count, 1);
  store_.SaveGameData();
}

void DailyTimers::DailyGiftPurchaseKey() { CountPurchase(store_.gameData.DailyGiftKeyPurchaseCount); }

void DailyTimers::DailyGiftPurchaseTimer1() { CountPurchase(store_.gameData.DailyGiftTimer1PurchaseCount); }

void DailyTimers::DailyGiftPurchaseTimer2() { CountPurchase(store_.gameData.DailyGiftTimer2PurchaseCount); }

void DailyTimers::DailyGiftPurchaseLife() { CountPurchase(store_.gameData.DailyGiftLifePurchaseCount); }

bool DailyTimers::IsCheated(const TolvCommonTimeSpan& saved, const TolvCommonTimeSpan& current) {
  // Tuples compare year first, then month, day and hour. Minutes do not count: against a saved
  // 14:50, 14:05 gives false and 13:59 gives true.
  const auto hour = [](const DailyTimer& t) { return std::tuple(t.YearData, t.MonthData, t.DateData, t.HourData); };
  return hour(current) < hour(saved);
}

void DailyTimers::CheckSpinWheelIsCheated() {
  // A temporary that only splits the device's time into the same fields as the saved timer; it is
  // not stored.
  TolvCommonTimeSpan now;
  now.Set(DeviceNow());
  if (!IsCheated(store_.gameData.FreeSpinWheelTimeSpan, now)) return;
  store_.gameData.cheated = true;
  UtilityClass::AnalyticsCheatedPerson();
  store_.SaveGameData();
}

}  // namespace tolv::data
