#include "puzzles/countdown.h"

#include <algorithm>

#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::puzzles {
namespace {

constexpr char kStarted[] = "StartCountdown";
constexpr char kCompleted[] = "processCompleted";
constexpr int kSecondsBetweenMarks = 5;

std::string MarkOf(int second) { return fmt::format("timerSave{}", second); }

}  // namespace

TOLV_COMPONENT(Countdown);

void Countdown::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(bar, timerBarImage, countdownTimeInSeconds, onTimeOut);
  TOLV_OPERATIONS(StartCountdown, ProcessCompleted);
}

void Countdown::OnStart() {
  for (int second = 1; second <= countdownTimeInSeconds; ++second) {
    if (Hub().HasFlag(MarkOf(second))) elapsed = static_cast<float>(second);
  }
  if (Hub().HasFlag(kStarted)) StartCountdown();
}

void Countdown::StartCountdown() {
  if (running_ || Hub().HasFlag(kCompleted)) return;
  Hub().AddCustomStringToSaveData(kStarted);
  running_ = true;
  bar->Show();
}

void Countdown::ProcessCompleted() {
  running_ = false;
  bar->Hide();
  Hub().AddCustomStringToSaveData(kCompleted);
}

bool Countdown::IsHeld() const {
  const level::BaseLevelManager& hub = Hub();
  return hub.GetIsInSettingsPage() || hub.GetIsInStorePage() || hub.IsBlocked() || hub.animationManager->IsPlaying() ||
         hub.inventoryObjectManager->IsCollecting();
}

void Countdown::OnUpdate() {
  if (!running_) return;
  const auto length = static_cast<float>(countdownTimeInSeconds);
  timerBarImage->fillAmount = std::clamp(1 - elapsed / length, 0.0f, 1.0f);
  if (elapsed >= length) {
    running_ = false;
    bar->Hide();
    return onTimeOut.Raise();
  }
  if (IsHeld()) return;
  elapsed += Time::Delta();
  if (const int second = static_cast<int>(elapsed); second >= nextMark_) {
    Hub().AddCustomStringToSaveData(MarkOf(second));
    nextMark_ = second + kSecondsBetweenMarks;
  }
}

}  // namespace tolv::puzzles
