#pragma once

#include "level/interaction/frames/game_frame.h"

namespace tolv::level {

// The frame of a game that can be lost. Its pauses are not counted: one continue ends them all.
class MiniGameManager : public GameFrame {
 public:
  void Describe(Description& d) override;
  FrameKind GetKind() const override { return FrameKind::kMiniGame; }
  void Continue() override;
  void OutOfMoves() override;

  void MiniGameOpen() { Open(); }
  void MiniGameStop() { Stop(); }
  void MiniGameContinue() { Continue(); }
  void MiniGameFreeHint() { ShowHintPanel(FreeHintPanel, OnMiniGameFreeHint); }
  void MiniGameCloseHintPanel() { CloseHintPanel(); }
  void MiniGameReset();
  // Raises OnMiniGameLost and shows the losing panel.
  void Lose();
  void MiniGameOutOfMovesUnlimited();

  // The economy controller's answers.
  void MiniGameSkip();
  void MiniGamePaidHint() { ShowHintPanel(PaidHintPanel, OnMiniGamePaidHint); }
  void MiniGameBuyObject();
  void MiniGameOutOfMovesUseHint();
  void MiniGameOutOfMovesWatchAd() { MiniGameOutOfMovesUseHint(); }

  int& MiniGameUniqueID = id;
  Ref<Object> MiniGameLoseCanvas;

  Event<>& OnMiniGameOpened = onOpened;
  Event<>& OnMiniGameSkipped = onSkipped;
  Event<>& OnMiniGameClosed = onClosed;
  Event<>& OnMiniGameReset = onReset;
  Event<>& OnMiniGameCompleted = onCompleted;
  Event<>& OnMiniGameOutOfMoves = onOutOfMoves;
  Event<>& OnMiniGameOutOfMovesUseHint = onMoreMoves;
  Event<>& OnMiniGameStop = onStop;
  Event<>& OnMiniGameContinue = onContinue;
  Event<> OnMiniGameFreeHint, OnMiniGamePaidHint, OnMiniGameBuyObjects, OnMiniGameLost;

 protected:
  void Shut() override;
  void ShowRules() override { MiniGameFreeHint(); }

 private:
  void HidePanels();
  void Resume();
};

}  // namespace tolv::level
