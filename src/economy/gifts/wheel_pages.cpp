// The two pages around a Wheel. They differ in where their spins come from.

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "data/utility/time_text.h"
#include "economy/gifts/wheel.h"
#include "economy/rewards/collect_effect.h"
#include "engine/anim/animator.h"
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
    TOLV_FIELDS(wheel, SpinWheelButton, SpinWheelText, SlotMachine);
    TOLV_OPERATIONS(OpenSpinWheel, CloseSpinWheel, RotateWheel, CollectSlotMachine);
  }

  void OpenSpinWheel() {
    DataManager& store = DataManager::Get();
    if (!data::UtilityClass::IsConnectedToInternet()) return store.NoInternetPopUp.Raise();
    store.clock.CheckInternetSpeedGood().Then(
        this, [this, &store](bool good) { good ? Self().Show() : store.InternetSlowPopUp.Raise(); });
  }

  void CloseSpinWheel() {
    if (!wheel->IsSpinning()) Self().Hide();
  }

  void RotateWheel() {
    if (!CanSpin()) return;
    if (NeedsConnection() && !data::UtilityClass::IsConnectedToInternet())
      return DataManager::Get().NoInternetPopUp.Raise();
    wheel->Spin([this](const Wheel::Sector& sector) {
      if (!sector.collected) return Pay(sector);
      waiting_ = &sector;
      SlotMachine->Show();
    });
  }

  void CollectSlotMachine() {
    SlotMachine->Hide();
    if (waiting_) Pay(*std::exchange(waiting_, nullptr));
  }

  Ref<Wheel> wheel;
  Ref<Button> SpinWheelButton;
  Ref<Label> SpinWheelText;
  Ref<Object> SlotMachine;

 protected:
  virtual int Spins() const { return Game().SpinCount; }
  virtual bool NeedsConnection() const { return false; }
  virtual void TakeSpin(const Wheel::Sector&) { --Game().SpinCount; }

  void OnUpdate() override {
    SpinWheelButton->SetClickable(CanSpin());
    SpinWheelText->SetText(std::to_string(Spins()));
  }

 private:
  bool CanSpin() const { return Spins() > 0 && !wheel->IsSpinning() && !waiting_; }

  // The spin is taken and the prize paid in one save. An empty sector takes no spin.
  void Pay(const Wheel::Sector& sector) {
    if (sector.prizes.empty()) return;
    TakeSpin(sector);
    CollectEffect::Pay(sector.prizes);
  }

  const Wheel::Sector* waiting_ = nullptr;
};

// Has a daily allowance of spins, refilled a day after the last, and one more for an ad.
class FreeSpinWheel : public SpinWheel {
 public:
  void Describe(Description& d) override {
    SpinWheel::Describe(d);
    TOLV_FIELDS(SpinOverCountdown, SpinOverCountdownText, watchAds);
  }

  Ref<Object> SpinOverCountdown;
  Ref<Label> SpinOverCountdownText;
  Ref<Object> watchAds;

 private:
  // Between two questions to a server that has not let the wait end.
  static constexpr float kAskAgainSeconds = 30;

  int Spins() const override { return std::max(Game().FreeSpinCount, 0) + (Game().FreeSpinBought ? 1 : 0); }

  // The wait that follows the last spin is timed by the server.
  bool NeedsConnection() const override { return Game().FreeSpinCount == 1; }

  void OnUpdate() override {
    SpinWheel::OnUpdate();
    watchAds->SetActive(Spins() == 0);
  }

  void TakeSpin(const Wheel::Sector& sector) override {
    data::UtilityClass::FreeSpinWheelSlot(std::to_string(sector.prizes.front().amount));
    ++Game().achievementData.FreeSpinWheelCount;
    if (!std::exchange(Game().FreeSpinBought, false) && --Game().FreeSpinCount == 0)
      DataManager::Get().dailyTimers.OnSpinCountOver();
    meta::AchievementManager::Get().CheckGoals();
  }

  void OnEnable() override { StartRoutine(CountDown()); }

  Routine CountDown() {
    for (;;) {
      SpinOverCountdown->Hide();
      co_await WaitUntil([] { return Game().FreeSpinCount < 1; });
      // The start of the wait may itself be on its way from the server.
      co_await WaitSeconds(1);
      const data::DateTime now = co_await DataManager::Get().clock.GetServerDateTime();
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
      if (!co_await DataManager::Get().dailyTimers.OnFreeSpinTimerOver()) co_await WaitSeconds(kAskAgainSeconds);
    }
  }
};

// Lets the wheel's entry button move only while there is a spin to take.
class FreeSpinWheelAnimationCheck : public Component {
  void OnUpdate() override {
    Self().Get<Animator>()->speed = Game().FreeSpinCount > 0 || Game().FreeSpinBought ? 1 : 0;
  }
};

TOLV_COMPONENT(FreeSpinWheelAnimationCheck);
TOLV_COMPONENT(SpinWheel);
TOLV_COMPONENT(FreeSpinWheel);

}  // namespace
}  // namespace tolv::economy
