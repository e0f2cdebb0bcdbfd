/*
 * Adds losing to a game that can run out of moves. While either panel is up the frame does not
 * follow the economy controller, and the player's answer leads through Resume, which hides both
 * panels, follows again if the frame is open and plays on.
 */
#include "level/interaction/frames/mini_game_manager.h"

namespace tolv::level {

TOLV_COMPONENT(MiniGameManager);

void MiniGameManager::Describe(Description& d) {
  GameFrame::Describe(d);
  TOLV_FIELDS(MiniGameUniqueID, MiniGameLoseCanvas);
  TOLV_FIELDS(OnMiniGameOpened, OnMiniGameSkipped, OnMiniGameFreeHint, OnMiniGamePaidHint, OnMiniGameClosed,
              OnMiniGameReset, OnMiniGameCompleted, OnMiniGameBuyObjects, OnMiniGameLost, OnMiniGameOutOfMovesUseHint,
              OnMiniGameStop, OnMiniGameContinue, OnMiniGameOutOfMoves);
  TOLV_OPERATIONS(MiniGameOpen, MiniGameFreeHint, MiniGameReset, Lose, MiniGameOutOfMovesUnlimited);
}

void MiniGameManager::Continue() {
  ClearPauses();
  GameFrame::Continue();
}

// Pauses are not counted here, so a pop-up that closes over either panel must not set the game going.
void MiniGameManager::OutOfMoves() {
  FollowEconomy(false);
  GameFrame::OutOfMoves();
}

void MiniGameManager::Lose() {
  if (!isOpen || IsDecided()) return;
  OnMiniGameLost.Raise();
  if (MiniGameLoseCanvas) MiniGameLoseCanvas->Show();
  FollowEconomy(false);
  Stop();
}

void MiniGameManager::MiniGameReset() {
  Rearrange(onReset);
  Resume();
}

void MiniGameManager::MiniGameBuyObject() {
  Resume();
  // The game is already running again when the event comes, a second later.
  After(1, [this] { OnMiniGameBuyObjects.Raise(); });
}

void MiniGameManager::MiniGameOutOfMovesUseHint() {
  // Raised before Resume, so that the budget is refilled before its clock can run on.
  onMoreMoves.Raise();
  Resume();
}

void MiniGameManager::MiniGameOutOfMovesUnlimited() {
  MakeUnlimited();
  MiniGameOutOfMovesUseHint();
}

void MiniGameManager::MiniGameSkip() {
  // A refused skip leaves the panels as they are.
  if (Skip()) HidePanels();
}

void MiniGameManager::Shut() {
  HidePanels();
  GameFrame::Shut();
}

void MiniGameManager::HidePanels() {
  if (MiniGameLoseCanvas) MiniGameLoseCanvas->Hide();
  ShowOutOfMovesPanel(false);
}

void MiniGameManager::Resume() {
  HidePanels();
  // A reset can also reach a closed frame, which must not start to follow the economy.
  FollowEconomy(isOpen);
  Continue();
}

}  // namespace tolv::level
