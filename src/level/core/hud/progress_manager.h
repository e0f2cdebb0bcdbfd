#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// The level's progress bar. Where the level's walkthrough counts its steps the bar is their share done, so it is full
// exactly when the last of them is; the case book's share counts beside them. The count made by events below is for a
// scene without a walkthrough.
class ProgressManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  // Restores the bar from the level's record.
  void InitLevelProgress();
  // Of the level's own steps, so many are done, and so many of the rest wait for the player (the others play by
  // themselves). The bar never goes below the figure that the record held when the level opened (a save from a version
  // that counted by hand), until the steps pass it.
  void CountSteps(int done, int total, int playersLeft);
  // The case book's share of the bar, beside the steps: a step at the least.
  void CountBook(int steps, bool solved);
  bool CountsSteps() const { return countsSteps_; }
  // Of the steps and the book's share, what is still to do.
  int StepsLeft() const { return steps_ + book_ - stepsDone_ - bookDone_; }
  // Every step of the player's but the last is done; the case book, which is written down at once, counts as one.
  bool IsLastLeft() const { return countsSteps_ && !levelDone_ && playersLeft_ + (bookDone_ < book_) == 1; }
  // Counts one more step, where the steps are not counted.
  void SetProgressPercent();
  // From now on the bar stops short of full until the level is done. For levels whose count of steps is made by
  // hand, and may miss some that a player can take or leave.
  void KeepFullForTheEnd();
  // The case is closed: the bar fills now, before the closing scene and the level's end. Where the steps are counted,
  // it fills with the last of them, and a look that the player passed by no longer holds it short.
  void FillForTheEnd();
  bool IsCaseClosed() const { return caseClosed_; }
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
  // As the player comes to the last step, not when the level opens there.
  Event<> onLastLeft;

 protected:
  void OnCreate() override;

 private:
  void Show(bool animate);
  void Report();
  float Held(float percent) const;
  void ShowCount(bool animate);

  bool keepsFullForTheEnd_ = false;
  bool caseClosed_ = false;
  bool levelDone_ = false;
  float progressValue_ = 0;
  int currentObjectCount_ = 0;
  int lastReportedProgress_ = -1;
  bool countsSteps_ = false;
  bool rewound_ = false;
  bool lastLeft_ = false;
  // The count has been shown once, as the level opened.
  bool countShown_ = false;
  int stepsDone_ = 0;
  int steps_ = 0;
  int playersLeft_ = 0;
  int bookDone_ = 0;
  int book_ = 0;
  // The figure that the record held when the level opened.
  float opened_ = 0;
  Tween filling_;
};

}  // namespace tolv::level
