// The two pages around a Wheel. They differ in where their spins come from.

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/time_text.h"
#include "economy/gifts/wheel.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "meta/achievement_manager.h"

namespace tolv::economy {
namespace {

using data::DataManager;

data::GameData& Game() { return DataManager::Get().gameData; }

// Spends the game record's SpinCount.
class SpinWheel : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(wheel, SpinWheelButton, SpinWheelText);
    TOLV_OPERATIONS(OpenSpinWheel, CloseSpinWheel, RotateWheel);
  }

  void OpenSpinWheel() {
    DataManager::Get().CheckInternetSpeedGood().Then(
        this, [this](bool good) { good ? Self().Show() : DataManager::Get().NoInternetPopUp.Raise(); });
  }

  void CloseSpinWheel() {
    if (!wheel->IsSpinning()) Self().Hide();
  }

  // The spin is taken and the prize paid in one save, when the wheel stops.
  void RotateWheel() {
    if (Spins() < 1) return;
    wheel->Spin([this](const Wheel::Sector& sector) {
      if (sector.prizes.empty()) return;
      for (const auto& [currency, amount] : sector.prizes) BalanceOf(currency) += amount;
      TakeSpin(sector);
      DataManager::Get().SaveGameData();
      CollectEffect::Get().ScaleAndMove(sector.prizes.front().currency, sector.prizes.front().amount);
    });
  }

  Ref<Wheel> wheel;
  Ref<Button> SpinWheelButton;
  Ref<Label> SpinWheelText;

 protected:
  virtual int Spins() const { return Game().SpinCount; }
  virtual void TakeSpin(const Wheel::Sector&) { --Game().SpinCount; }

  void OnUpdate() override {
    SpinWheelButton->SetClickable(Spins() > 0 && !wheel->IsSpinning());
    SpinWheelText->SetText(std::to_string(Spins()));
  }
};

// Has a daily allowance of spins, refilled a day after the last, and one more for an ad.
class FreeSpinWheel : public SpinWheel {
 public:
  void Describe(Description& d) override {
    SpinWheel::Describe(d);
    TOLV_FIELDS(SpinOverCountdown, SpinOverCountdownText);
  }

  Ref<Object> SpinOverCountdown;
  Ref<Label> SpinOverCountdownText;

 private:
  // Between two questions to a server that has not let the wait end.
  static constexpr float kAskAgainSeconds = 30;

  int Spins() const override { return std::max(Game().FreeSpinCount, 0) + (Game().FreeSpinBought ? 1 : 0); }

  void TakeSpin(const Wheel::Sector& sector) override {
    data::UtilityClass::FreeSpinWheelSlot(std::to_string(sector.prizes.front().amount));
    ++Game().achievementData.FreeSpinWheelCount;
    if (!std::exchange(Game().FreeSpinBought, false) && --Game().FreeSpinCount == 0)
      DataManager::Get().OnSpinCountOver();
    meta::AchievementManager::Get().CheckGoals();
  }

  void OnEnable() override { StartRoutine(CountDown()); }

  Routine CountDown() {
    for (;;) {
      SpinOverCountdown->Hide();
      co_await WaitUntil([] { return Game().FreeSpinCount < 1; });
      // The start of the wait may itself be on its way from the server.
      co_await WaitSeconds(1);
      const data::DateTime now = co_await DataManager::Get().GetServerDateTime();
      const std::optional<data::DateTime> since = Game().FreeSpinTimeSpan.Get();
      const bool known = since && now != data::kNoDateTime;
      const double waited =
          known ? std::chrono::duration<double>(now - *since).count() : data::UtilityData::TwentyFourHour;
      const double end = Time::RealNow() + data::UtilityData::TwentyFourHour - waited;
      SpinOverCountdown->Show();
      do {
        SpinOverCountdownText->SetText(
            data::UtilityClass::SecondsToHoursFormat(static_cast<int>(std::max(end - Time::RealNow(), 0.0))));
        co_await WaitFrame();
      } while (Time::RealNow() < end);
      if (!co_await DataManager::Get().OnFreeSpinTimerOver()) co_await WaitSeconds(kAskAgainSeconds);
    }
  }
};

TOLV_COMPONENT(SpinWheel);
TOLV_COMPONENT(FreeSpinWheel);

}  // namespace
}  // namespace tolv::economy
