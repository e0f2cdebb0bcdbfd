#pragma once

#include "level/interaction/frames/frame.h"

namespace tolv::level {

// The frame of a riddle inside a close-up: a row of buttons, two hint pictures and a side hint. It is open while its
// object is shown, if it may show its buttons. Its pauses are not counted.
class SolvingManager : public Frame {
 public:
  void Describe(Description& d) override;
  FrameKind GetKind() const override { return FrameKind::kSolving; }
  bool IsOpen() const override { return IsLive() && shown_; }
  void Restore() override;
  void Continue() override;

  // Whether the riddle can be played now (it may wait for its clues). Takes effect at once if the step is on screen.
  void SetCanShowSolvingCanvas(bool value);
  void ShowSolvingCanvas();
  void HideSolvingCanvas();

  void SolvingStop() { Stop(); }
  void SolvingContinue() { Continue(); }
  void SolvingSkip() { Skip(); }
  void SolvingReset() { Rearrange(onReset); }
  void SolvingFreeHint();
  // The button: the level's hint engine chooses, prices and shows the hint.
  void SolvingPaidHint();
  void ShowSolvingPaidHint();
  void ShowSolvingSideHint();

  int& SolvingUniqueID = id;
  // The instruction's line and the buttons beside the board; the skip among them.
  Ref<Object> SolvingButtonPanel;
  Ref<Object> skipButton;
  Ref<Object> SolvingSideHint;
  // Pictures in the level's solving-hint panel.
  int FreeHintPanelIndex = -1;
  int PaidHintPanelIndex = -1;
  // The step's own pictures, for an index that is not set.
  Ref<Object> freeHint;
  Ref<Object> paidHint;
  bool CanShowSolvingCanvas = true;

  Event<>& OnSolvingOpened = onOpened;
  Event<>& OnSolvingSkipped = onSkipped;
  Event<>& OnSolvingReset = onReset;
  Event<>& OnSolvingCompleted = onCompleted;
  Event<>& OnSolvingStop = onStop;
  Event<>& OnSolvingContinue = onContinue;
  Event<> OnSolvingSideHint, OnSolvingPaidHint, OnSolvingFreeHint;

 protected:
  void OnEnable() override;
  void Finish() override;
  void ShowRules() override { SolvingFreeHint(); }

 private:
  void ShowPicture(int index, Object* own, const TextKey& heading);
  void ShowControls(bool playable);
  std::string SideHintFlag() const { return flag + "_SideHint"; }

  bool shown_ = false;
};

}  // namespace tolv::level
