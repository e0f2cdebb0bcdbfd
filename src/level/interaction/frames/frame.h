#pragma once

#include "level/core/economy/help.h"
#include "level/core/level_component.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

class TolvGameManager;

// What the frames around puzzles, mini games, solving steps and hidden-object games share: an id, pauses, and one way
// from a win or a skip to completion. A frame's buttons are wired in its template; those for priced help call Ask, and
// the container routes the economy controller's answer back by id. The container wires no button and fills no label.
class Frame : public LevelComponent {
 public:
  void Describe(Description& d) override;

  virtual FrameKind GetKind() const = 0;
  // On screen, with its buttons.
  virtual bool IsOpen() const = 0;
  bool IsPaused() const { return pauses_ > 0; }
  // Won or skipped; the completion may still be on its way.
  bool IsDecided() const { return decided_; }

  // The game is won: records the flag and takes no more input.
  void Decide();
  // Raises the completed event, once, after the congratulation if that is asked for and the game was not skipped.
  void Complete(bool congratulate = false);
  // Completes after `seconds`, but not before the decided board has been seen for a moment; a tap on the frame
  // meanwhile completes it at once.
  void CompleteAfter(float seconds, bool congratulate = false);
  // Brings the frame in line with the saved game. Called when the level starts, even if the frame is hidden.
  virtual void Restore();

  void Stop();
  virtual void Continue();
  void Ask(Help help);

  // From 1 within its kind. Left unset, it is the first that is free.
  int id = -1;
  // The hint that completing this frame completes.
  int HintUniqueID = -1;
  // The progress flag of a win or skip; none if empty.
  std::string flag;
  Ref<Object> FullBlockCanvas;
  // The one line that tells the player what to do. Every frame has one.
  Ref<Label> instruction;
  // A flag, for rules new to a player: How to play opens by itself the first time the frame opens and records it;
  // once it is saved, the frame opens without. None if empty.
  std::string rulesFirstTime;
  Ref<Object> completionAnimation;
  // Shown over the won board from the win to the completion, once; not for a skip.
  Ref<Object> solvedMark;
  bool IsSkipped = false;
  bool isCompleted = false;

  Event<> onOpened, onReset, onSkipped, onCompleted, onStop, onContinue;
  // In place of onCompleted when the level opens with the flag recorded.
  Event<> onRestored;

 protected:
  void OnLoad(Problems& problems) override;
  // After the scene's listeners of onCompleted.
  virtual void Finish() = 0;
  // How to play, as its button shows it. A frame without one shows nothing.
  virtual void ShowRules() {}
  // Called by each kind once it is open, after onOpened.
  void ShowRulesFirstTime();

  TolvGameManager& Economy() const;
  // Whether the economy controller's pages and pop-ups stop and continue this frame.
  void FollowEconomy(bool follow);
  void ClearPauses() { pauses_ = 0; }
  // False if the game is already decided.
  bool Skip();
  // Raises `change` and keeps the player's hands off while the game rearranges itself.
  void Rearrange(const Event<>& change);
  void Block(bool block);
  void HideLevelHint() const;

 private:
  // Says on the instruction's line, and with the solved mark over the board, that the game is won.
  void ShowSolved();

  int pauses_ = 0;
  bool decided_ = false;
  bool completing_ = false;
  // CompleteAfter is waiting, and whether it congratulates.
  bool waiting_ = false;
  bool congratulateAfter_ = false;
};

// Completes a hint that a game left in the moment between a win and its completion has left open.
void RestoreHint(BaseLevelManager& hub, int hintID);

}  // namespace tolv::level
