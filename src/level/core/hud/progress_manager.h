#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// The level's progress bar: every counted step moves it by an equal share.
class ProgressManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  // Restores the bar from the level's record.
  void InitLevelProgress();
  // Counts one more step.
  void SetProgressPercent();
  // Stores `resetValue` as both count and percentage. The bar follows when the level is reloaded.
  void ResetProgressBar(int resetValue);
  // The same, but the saved percentage is the share that so many steps make up.
  void RewindTo(int steps);
  // Percent.
  float ProgressBarValue() const { return progressValue_; }

  Ref<Label> progressText;
  Ref<Image> progressImage;
  int totalObjectCount = 0;
  Event<> onStep;

 private:
  void Show(bool animate);
  void Report();

  float progressValue_ = 0;
  int currentObjectCount_ = 0;
  int lastReportedProgress_ = -1;
  Tween filling_;
};

}  // namespace tolv::level
