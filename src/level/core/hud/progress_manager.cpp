#include "level/core/hud/progress_manager.h"

#include "data/data_manager.h"
#include "data/records/counts.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

constexpr float kFull = 100;
// What the bar shows at most while a level that keeps full for its end is still being played.
constexpr float kNearlyFull = 99;
constexpr float kFillSeconds = 0.4f;

}  // namespace

TOLV_COMPONENT(ProgressManager);

void ProgressManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(progressText, progressImage, totalObjectCount, onStep);
  TOLV_OPERATIONS(SetProgressPercent, ResetProgressBar);
}

void ProgressManager::OnCreate() {
  Hub().OnLevelCompleted.Add(this, [this] {
    levelDone_ = true;
    progressValue_ = kFull;
    Report();
    Show(true);
  });
}

void ProgressManager::KeepFullForTheEnd() {
  keepsFullForTheEnd_ = true;
  progressValue_ = Held(progressValue_);
  Show(false);
}

void ProgressManager::FillForTheEnd() {
  if (std::exchange(levelDone_, true)) return;
  progressValue_ = kFull;
  Report();
  Show(true);
}

float ProgressManager::Held(float percent) const {
  return keepsFullForTheEnd_ && !levelDone_ ? std::min(percent, kNearlyFull) : percent;
}

void ProgressManager::InitLevelProgress() {
  currentObjectCount_ = Hub().Record().currentObjectCount;
  progressValue_ = Held(std::clamp(Hub().Record().currentLevelProgress, 0.0f, kFull));
  Report();
  Show(false);
}

void ProgressManager::SetProgressPercent() {
  if (totalObjectCount <= 0) return Log::Warning("Total Object Count In Level Progress Manager is 0");
  const float share = kFull / static_cast<float>(totalObjectCount);
  data::AddToCount(currentObjectCount_, 1);
  // The shares need not add up exactly.
  progressValue_ = Held(currentObjectCount_ == totalObjectCount ? kFull : std::min(progressValue_ + share, kFull));
  Hub().Record().currentObjectCount = currentObjectCount_;
  Hub().Record().currentLevelProgress = progressValue_;
  Hub().SaveLevelData();
  Report();
  Show(true);
  onStep.Raise();
}

void ProgressManager::ResetProgressBar(int resetValue) {
  Hub().Record().currentObjectCount = resetValue;
  Hub().Record().currentLevelProgress = static_cast<float>(resetValue);
  Hub().SaveLevelData();
}

void ProgressManager::RewindTo(int steps) {
  Hub().Record().currentObjectCount = steps;
  Hub().Record().currentLevelProgress =
      kFull * static_cast<float>(steps) / static_cast<float>(std::max(totalObjectCount, 1));
  Hub().SaveLevelData();
}

void ProgressManager::Show(bool animate) {
  if (progressText) progressText->SetText(fmt::format("{}%", static_cast<int>(progressValue_)));
  if (!progressImage) return;
  filling_.Kill();
  if (animate) {
    filling_ = tween::To(this, progressImage, progressImage->fillAmount, progressValue_ / kFull, kFillSeconds);
  } else {
    progressImage->fillAmount = progressValue_ / kFull;
  }
}

void ProgressManager::Report() {
  const int percent = static_cast<int>(progressValue_);
  if (std::exchange(lastReportedProgress_, percent) == percent) return;
  data::DataManager& store = data::DataManager::Get();
  const int level =
      data::UtilityClass::GetCurrentLevelNumber(store.gameData.CurrentLevelCategory, store.gameData.CurrentLevel);
  store.UpdateProgress(platform::Platform::Get().GetDevice().UniqueId(), level, percent, data::UtilityData::gameName,
                       {});
}

}  // namespace tolv::level
