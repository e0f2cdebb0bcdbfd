/*
 * Keeps a riddle's buttons, side hint and background sound in step with whether it can be played
 * now. The wish is kept in CanShowSolvingCanvas and carried out by showing or hiding once the
 * object is live, while shown_ tells what has really been done. Hint pictures borrow the level's
 * shared panel: the frame stops while one is up and goes on when the panel closes.
 */
#include "level/interaction/frames/solving_manager.h"

#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/interaction/frames/solving_hint_panel_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {

TOLV_COMPONENT(SolvingManager);

void SolvingManager::Describe(Description& d) {
  Frame::Describe(d);
  TOLV_FIELDS(SolvingUniqueID, SolvingButtonPanel, skipButton, SolvingSideHint, FreeHintPanelIndex, PaidHintPanelIndex,
              freeHint, paidHint, CanShowSolvingCanvas);
  TOLV_FIELDS(OnSolvingOpened, OnSolvingSkipped, OnSolvingSideHint, OnSolvingPaidHint, OnSolvingFreeHint,
              OnSolvingReset, OnSolvingCompleted, OnSolvingStop, OnSolvingContinue);
  TOLV_OPERATIONS(SetCanShowSolvingCanvas, SolvingReset, SolvingFreeHint, SolvingPaidHint, ShowSolvingPaidHint,
                  ShowSolvingSideHint);
}

void SolvingManager::Restore() {
  // Without a flag the key would be the bare suffix, shared by all riddles that have none, so
  // nothing is saved or read then.
  if (!flag.empty() && Hub().HasFlag(SideHintFlag())) ShowSolvingSideHint();
  Frame::Restore();
  // Takes back the side hint that may just have been shown above.
  if (isCompleted) Finish();
}

void SolvingManager::OnEnable() {
  SetCanShowSolvingCanvas(CanShowSolvingCanvas);
  // A remark from before would stand over the instruction of the frame that has just come into view.
  if (shown_ && Hub().alphaTextManager) Hub().alphaTextManager->Withdraw();
}

void SolvingManager::SetCanShowSolvingCanvas(bool value) {
  // A completed riddle turns every request to show into a hide. Off screen only the field changes,
  // and OnEnable applies it later.
  CanShowSolvingCanvas = value && !isCompleted;
  if (!IsLive()) return;
  if (CanShowSolvingCanvas) {
    ShowSolvingCanvas();
  } else {
    HideSolvingCanvas();
  }
}

void SolvingManager::ShowSolvingCanvas() {
  // Set before the event, so that IsOpen already holds for its listeners.
  shown_ = true;
  onOpened.Raise();
  ShowControls(true);
  Hub().ChangeBGAudioVolume(true);
  Block(IsDecided());
  FollowEconomy(true);
  ShowRulesFirstTime();
}

void SolvingManager::HideSolvingCanvas() {
  // Comes before the check of shown_, because a riddle that was never playable still needs its
  // waiting buttons. Sound and economy are undone only if they had been set.
  ShowControls(false);
  if (!std::exchange(shown_, false)) return;
  Hub().ChangeBGAudioVolume(Hub().GetIsInZoomShot() || Hub().GetIsInInnerPanel());
  FollowEconomy(false);
}

// A riddle that still waits for its clues says its rule from its first opening, with How to play, the hint and the
// reset beside it: only the skip waits with the board. Once it is won nothing of it is left.
void SolvingManager::ShowControls(bool playable) {
  const bool waiting = !playable && !isCompleted && !IsDecided();
  if (SolvingButtonPanel) SolvingButtonPanel->SetActive(playable || waiting);
  if (skipButton) skipButton->SetActive(playable);
}

void SolvingManager::Finish() {
  SetCanShowSolvingCanvas(false);
  if (SolvingSideHint) SolvingSideHint->Hide();
}

void SolvingManager::Continue() {
  // One call ends the pause however often Stop was called before.
  ClearPauses();
  Frame::Continue();
}

void SolvingManager::SolvingFreeHint() {
  OnSolvingFreeHint.Raise();
  ShowPicture(FreeHintPanelIndex, freeHint, "Frame_HowTo");
}

void SolvingManager::SolvingPaidHint() {
  if (Hub().baseHintManager) Hub().baseHintManager->OnClickHintButton();
}

void SolvingManager::ShowSolvingPaidHint() {
  OnSolvingPaidHint.Raise();
  ShowSolvingSideHint();
  // Saved only if there is a side hint to bring back; Restore looks for this flag.
  if (!flag.empty() && SolvingSideHint) Hub().AddCustomStringToSaveData(SideHintFlag());
  OnSolvingSideHint.Raise();
  ShowPicture(PaidHintPanelIndex, paidHint, "Frame_Hint");
}

void SolvingManager::ShowSolvingSideHint() {
  if (SolvingSideHint && !isCompleted) SolvingSideHint->Show();
}

void SolvingManager::ShowPicture(int index, Object* own, const TextKey& heading) {
  SolvingHintPanelManager* panel = Hub().solvingHintPanelManager;
  if (!panel) return;
  // Comes after the check for a panel: without one, no closing would ever let the frame go on.
  Stop();
  if (index == -1) {
    panel->ShowHeaded(own, heading);
  } else {
    panel->ShowSolvingHints(index);
  }
  panel->OnCloseSolving.Set(this, [this] {
    // Removed at the first closing, so that a picture shown later for someone else does not
    // continue this riddle.
    Hub().solvingHintPanelManager->OnCloseSolving.Remove(this);
    Continue();
  });
}

}  // namespace tolv::level
