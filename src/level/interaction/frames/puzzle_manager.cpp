/*
 * Adds to the game frame what a puzzle has of its own: the timer challenge, the walkthrough, the
 * modes and reports to analytics. Reset, unlimited play, a hint or a watched ad all answer the
 * out-of-moves panel and end in PlayOn. Accepting the challenge sets GiveRewardForChallenge, which
 * Shut reads once the puzzle is completed.
 */
#include "level/interaction/frames/puzzle_manager.h"

#include "data/analytics/analytics.h"
#include "level/core/base_level_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {

namespace analytics = data::analytics;

TOLV_COMPONENT(PuzzleManager);

void PuzzleManager::Describe(Description& d) {
  GameFrame::Describe(d);
  TOLV_FIELDS(PuzzleUniqueID, WalkthroughButton, ChallengePuzzlePanel);
  TOLV_FIELDS(OnPuzzleOpened, OnPuzzleSkipped, OnPuzzleHint, OnPuzzleFreeHint, OnPuzzleClosed, OnPuzzleReset,
              OnPuzzleCompleted, OnPuzzleEasyMode, OnPuzzleMediumMode, OnPuzzleHardMode, OnPuzzleOutOfMoves,
              OnPuzzleOutOfMovesUseHint, OnPuzzleChallengeAccepted, OnPuzzleChallengeDeclined, OnPuzzleStop,
              OnPuzzleContinue);
  TOLV_OPERATIONS(PuzzleOpen, PuzzleFreeHint, PuzzleHardMode, PuzzleChallengeShowPanel, OnPuzzleChallengeDecline);
}

void PuzzleManager::Open() {
  // The same test as in GameFrame::Open, repeated so that a refused opening is not reported to
  // analytics.
  if (isOpen || IsDecided()) return;
  if (WalkthroughButton) WalkthroughButton->SetActive(!PuzzleWalkthroughLink.empty());
  GameFrame::Open();
  analytics::AnalyticsPuzzleOpened(Hub().CurrentLevelName, id);
}

void PuzzleManager::Shut() {
  // Shut also runs when the player leaves an unsolved puzzle, so the reward depends on
  // isCompleted.
  if (isCompleted && GiveRewardForChallenge) After(1, [this] { Economy().OnPuzzleChallengeCompleted(); });
  if (ChallengePuzzlePanel) ChallengePuzzlePanel->Hide();
  GameFrame::Shut();
  (isCompleted ? analytics::AnalyticsPuzzleCompleted : analytics::AnalyticsPuzzleClosed)(Hub().CurrentLevelName, id);
}

void PuzzleManager::PuzzleReset() {
  ClearPauses();
  if (isOpen) Rearrange(onReset);
}

void PuzzleManager::PuzzleSkip() {
  if (!Skip()) return;
  // A skipped puzzle is completed too, and would otherwise earn the reward.
  GiveRewardForChallenge = false;
  ShowOutOfMovesPanel(false);
}

void PuzzleManager::PuzzleWalkthrough() { platform::Platform::Get().GetDevice().OpenAddress(PuzzleWalkthroughLink); }

void PuzzleManager::PuzzleOutOfMovesReset() {
  PuzzleReset();
  PlayOn();
}

void PuzzleManager::PuzzleOutOfMovesUnlimited() {
  MakeUnlimited();
  PlayOn();
}

void PuzzleManager::PuzzleOutOfMovesUseHint() {
  // The budget is refilled while the game is still stopped; PlayOn continues it later.
  onMoreMoves.Raise();
  PlayOn();
  analytics::AnalyticsPuzzleMovesBuyMovesUseCoins(Hub().CurrentLevelName, id);
}

void PuzzleManager::PuzzleOutOfMovesWatchAd() {
  onMoreMoves.Raise();
  PlayOn();
  analytics::AnalyticsPuzzleMovesBuyMovesWatchAD(Hub().CurrentLevelName, id);
}

void PuzzleManager::PuzzleChallengeShowPanel() {
  if (ChallengePuzzlePanel->IsActive()) return;
  // A declined offer comes back at the next opening, and AnswerChallenge left the panel blocked.
  ChallengePuzzlePanel->GetOrAdd<Group>().interactable = true;
  ChallengePuzzlePanel->Show();
  Stop();
}

void PuzzleManager::OnPuzzleChallengeAccept() {
  GiveRewardForChallenge = true;
  // Acceptance refills the clock at once, but it stands still until the panel closes and the game
  // continues.
  AnswerChallenge(OnPuzzleChallengeAccepted, 0.05f);
  analytics::AnalyticsPuzzleTimerChallengeAccepted(Hub().CurrentLevelName, id);
}

void PuzzleManager::OnPuzzleChallengeDecline() {
  AnswerChallenge(OnPuzzleChallengeDeclined, 0.5f);
  analytics::AnalyticsPuzzleTimerChallengeDecline(Hub().CurrentLevelName, id);
}

void PuzzleManager::AnswerChallenge(const Event<>& answer, float closeDelay) {
  // The panel stays up for `closeDelay` seconds, and a second tap must not answer again.
  ChallengePuzzlePanel->GetOrAdd<Group>().interactable = false;
  answer.Raise();
  After(closeDelay, [this] {
    ChallengePuzzlePanel->Hide();
    // Pairs with the Stop in PuzzleChallengeShowPanel.
    Continue();
  });
}

}  // namespace tolv::level
