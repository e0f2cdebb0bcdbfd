#pragma once

#include "data/date_time.h"
#include "data/records/game_data.h"
#include "engine/engine.h"

namespace tolv::data {

class DataManager;

// What the store refills once a day: the wheel's free spins, the daily gift, the mini games' time and lives. What a
// player could gain by turning the device's clock is timed by the server's.
class DailyTimers {
 public:
  explicit DailyTimers(DataManager& store) : store_(store) {}

  // The server's first answer of a run, or kNoDateTime.
  void OnStartTime(DateTime serverTime);
  void CheckFreeSpinWheel(DateTime serverTime);
  void FailedCheckFreeSpinWheel();
  void CheckDailyGift(DateTime serverTime);
  void OnSpinCountOver();
  // Whether the free spins were refilled.
  Operation<bool> OnFreeSpinTimerOver();
  void CheckPurchaseTimerEasyP1(MemoryGameTimeData& allowance);
  void CheckMoveGameLifeLeft(LifeLeft& lives);
  void ResetSpinWheel();
  void GiveSpinWheelReward();
  void DailyGiftPurchaseCoin();
  void DailyGiftPurchaseKey();
  void DailyGiftPurchaseTimer1();
  void DailyGiftPurchaseTimer2();
  void DailyGiftPurchaseLife();
  // Whether `current` lies in an earlier hour than `saved`.
  static bool IsCheated(const TolvCommonTimeSpan& saved, const TolvCommonTimeSpan& current);
  void CheckSpinWheelIsCheated();

 private:
  void CountPurchase(int& count);

  DataManager& store_;
};

}  // namespace tolv::data
