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
  // From now on the bar stops short of full until the level is done. For levels whose count of steps is made by
  // hand, and may miss some that a player can take or leave.
  void KeepFullForTheEnd();
  // The case is closed: the bar fills now, before the closing scene and the level's end.
  void FillForTheEnd();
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

 protected:
  void OnCreate() override;

 private:
  void Show(bool animate);
  void Report();
  float Held(float percent) const;

  bool keepsFullForTheEnd_ = false;
  bool levelDone_ = false;
  float progressValue_ = 0;
  int currentObjectCount_ = 0;
  int lastReportedProgress_ = -1;
  Tween filling_;
};

}  // namespace tolv::level
