#pragma once

#include "level/interaction/frames/frame.h"

namespace tolv::level {

// A frame that takes the whole screen, and whose game may run out of moves or time.
class GameFrame : public Frame {
 public:
  void Describe(Description& d) override;
  bool IsOpen() const override { return isOpen; }
  void Restore() override;

  virtual void Open();
  // Unsolved: the game is reset.
  void Close();
  virtual void OutOfMoves();
  void OpenStore();
  void CloseHintPanel();

  // All that is shown while the game is open.
  Ref<Object> view;
  Ref<Object> OutOfMovesPanel;
  Ref<Object> FreeHintPanel;
  Ref<Object> PaidHintPanel;
  // Shows the player's gold.
  Ref<Label> balance;
  bool isOpen = false;
  // Moves and time are no longer counted. Kept in the player's record.
  bool isUnlimited = false;

  Event<> onClosed, onOutOfMoves, onMoreMoves;

 protected:
  void OnLoad(Problems& problems) override;
  void Finish() override { Shut(); }
  virtual void Shut();

  void ShowHintPanel(Object* panel, const Event<>& shown);
  void ShowOutOfMovesPanel(bool show);
  // Closes the out-of-moves panel after the player's choice, and plays on.
  void PlayOn();
  void MakeUnlimited();

 private:
  std::string UnlimitedKey() const;
  void ShowBalance();
};

}  // namespace tolv::level
