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
  if (countsSteps_) return;
  keepsFullForTheEnd_ = true;
  progressValue_ = Held(progressValue_);
  Show(false);
}

void ProgressManager::FillForTheEnd() {
  caseClosed_ = true;
  // Counted by steps, the bar is full when the last of them is done, and not before; the looks that the case no
  // longer needs then count as done.
  if (countsSteps_ || std::exchange(levelDone_, true)) return;
  progressValue_ = kFull;
  Report();
  Show(true);
}

float ProgressManager::Held(float percent) const {
  return keepsFullForTheEnd_ && !levelDone_ && !countsSteps_ ? std::min(percent, kNearlyFull) : percent;
}

void ProgressManager::InitLevelProgress() {
  currentObjectCount_ = Hub().Record().currentObjectCount;
  opened_ = std::clamp(Hub().Record().currentLevelProgress, 0.0f, kFull);
  if (countsSteps_) return ShowCount(false);
  progressValue_ = Held(opened_);
  Report();
  Show(false);
}

void ProgressManager::CountSteps(int done, int total, int playersLeft) {
  const bool more = countsSteps_ && done > stepsDone_;
  countsSteps_ = true;
  stepsDone_ = done;
  steps_ = total;
  playersLeft_ = playersLeft;
  ShowCount(more);
}

void ProgressManager::CountBook(int steps, bool solved) {
  // Writing the case down is a step of its own, at the least.
  steps = std::max(steps, 1);
  const bool more = solved && bookDone_ < steps;
  book_ = steps;
  bookDone_ = solved ? steps : 0;
  if (countsSteps_) ShowCount(more);
}

void ProgressManager::ShowCount(bool animate) {
  const int total = steps_ + book_;
  const int done = std::min(stepsDone_ + bookDone_, total);
  totalObjectCount = total;
  const bool all = levelDone_ || done == total;
  // A figure from before, counted otherwise, stands until the steps pass it; but the bar is full only at the end.
  const float counted = all ? kFull : kFull * static_cast<float>(done) / static_cast<float>(std::max(total, 1));
  const float value = std::max(counted, all ? kFull : std::min(opened_, kNearlyFull));
  const bool changed = std::exchange(progressValue_, value) != value;
  LevelData& record = Hub().Record();
  if (!levelDone_ && !rewound_ && (record.currentObjectCount != done || record.currentLevelProgress != value)) {
    currentObjectCount_ = record.currentObjectCount = done;
    record.currentLevelProgress = value;
    Hub().SaveLevelData();
  }
  Report();
  Show(animate && changed);
  if (animate) onStep.Raise();
  // As the player comes to it (a step counts as left until it is done, or needless once it has started), not as the
  // level opens there.
  const bool opening = !std::exchange(countShown_, true);
  if (!std::exchange(lastLeft_, IsLastLeft()) && lastLeft_ && !opening) onLastLeft.Raise();
}

void ProgressManager::SetProgressPercent() {
  if (countsSteps_) return;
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
  if (countsSteps_) {
    // The steps that are undone are counted again as the level opens; until then the record stays as it is now.
    rewound_ = true;
    Hub().Record().currentLevelProgress = 0;
    return Hub().SaveLevelData();
  }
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
