/*
 * Gives a puzzle's scene and the economy controller their own set of names over GameFrame. Many of
 * the calls pass straight on to inherited ones, and the events declared as references are the
 * inherited events themselves, so a listener added under either name hears the same one.
 */
#pragma once

#include "level/interaction/frames/game_frame.h"

namespace tolv::level {

// The frame of a puzzle: hints, skip, reset, walkthrough, the out-of-moves options and the offer of a timer challenge.
class PuzzleManager : public GameFrame {
 public:
  void Describe(Description& d) override;
  FrameKind GetKind() const override { return FrameKind::kPuzzle; }
  void Open() override;

  void PuzzleOpen() { Open(); }
  void PuzzleStop() { Stop(); }
  void PuzzleContinue() { Continue(); }
  void PuzzleFreeHint() { ShowHintPanel(FreeHintPanel, OnPuzzleFreeHint); }
  void PuzzleCloseHintPanel() { CloseHintPanel(); }
  void PuzzleReset();
  void PuzzleHardMode() { Rearrange(OnPuzzleHardMode); }
  void PuzzleChallengeShowPanel();
  void OnPuzzleChallengeDecline();

  // The economy controller's answers.
  void PuzzleSkip();
  void PuzzlePaidHint() { ShowHintPanel(PaidHintPanel, OnPuzzleHint); }
  void PuzzleWalkthrough();
  void PuzzleEasyMode() { Rearrange(OnPuzzleEasyMode); }
  void PuzzleMediumMode() { Rearrange(OnPuzzleMediumMode); }
  void PuzzleOutOfMovesReset();
  void PuzzleOutOfMovesUnlimited();
  void PuzzleOutOfMovesUseHint();
  void PuzzleOutOfMovesWatchAd();
  void OnPuzzleChallengeAccept();

  // A second name for `id`, not a second value: setting one sets the other.
  int& PuzzleUniqueID = id;
  std::string PuzzleWalkthroughLink;
  // Hidden while there is no link.
  Ref<Object> WalkthroughButton;
  Ref<Object> ChallengePuzzlePanel;
  // Set when the challenge is accepted, cleared by a skip, and read as the frame shuts.
  bool GiveRewardForChallenge = false;

  Event<>& OnPuzzleOpened = onOpened;
  Event<>& OnPuzzleSkipped = onSkipped;
  Event<>& OnPuzzleClosed = onClosed;
  Event<>& OnPuzzleReset = onReset;
  Event<>& OnPuzzleCompleted = onCompleted;
  Event<>& OnPuzzleOutOfMoves = onOutOfMoves;
  Event<>& OnPuzzleOutOfMovesUseHint = onMoreMoves;
  Event<>& OnPuzzleStop = onStop;
  Event<>& OnPuzzleContinue = onContinue;
  // OnPuzzleHint belongs to the paid hint and OnPuzzleFreeHint to the free one.
  Event<> OnPuzzleHint, OnPuzzleFreeHint, OnPuzzleEasyMode, OnPuzzleMediumMode, OnPuzzleHardMode;
  Event<> OnPuzzleChallengeAccepted, OnPuzzleChallengeDeclined;

 protected:
  void Shut() override;
  // The rules are the free hint's panel, so showing them stops the game until that panel is
  // closed.
  void ShowRules() override { PuzzleFreeHint(); }

 private:
  void AnswerChallenge(const Event<>& answer, float closeDelay);
};

}  // namespace tolv::level
