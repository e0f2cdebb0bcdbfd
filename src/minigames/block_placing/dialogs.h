#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

// The block puzzle's dialogs by kind, as its scene names them.
enum class DialogType {
  QuitGame = 0,
  Pause = 1,
  Settings = 2,
  YesNo = 3,
  Ok = 4,
  Shop = 5,
  InviteFriends = 6,
  PromoteQuit = 7,
  Complete = 8,
  DailyGift = 9,
  LevelGift = 10
};
// How a dialog comes in over those already shown.
enum class DialogShow {
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  REPLACE_CURRENT = 1,  // The current one closes.
  STACK = 2,            // The current one steps aside, and comes back when this one closes.
  SHOW_PREVIOUS = 3,    // As REPLACE_CURRENT, but the one replaced comes back when this one closes.
  OVER_CURRENT = 4      // Over the current one, which stays in view.
};

// The one stack of the puzzle's dialogs: what shows, in the order it came.
class DialogController : public Component {
 public:
  struct Entry {
    int type = 0;
    Ref<Object> dialog;
    TOLV_RECORD(type, dialog)
  };

  void Describe(Description& d) override;

  void ShowDialog(DialogType type, DialogShow option);
  // The dialog on top closes, and the one under it shows again if it had stepped aside.
  void CloseCurrent();
  bool IsShowing() const { return !stack_.empty(); }
  bool IsShowing(DialogType type) const;

  std::vector<Entry> dialogs;

 protected:
  void OnStart() override;

 private:
  struct Shown {
    DialogType type;
    bool comesBack = false;  // It stepped aside for the one above, and shows again when that closes.
  };
  Object* Find(DialogType type) const;

  std::vector<Shown> stack_;
};

class HexaBlocks;

// The gift of a level: its box opens on OK and holds a number of hints from `minimum` to `maximum`, which the
// player gets; fewer than two, and the box is empty.
class GiftDialog : public Component {
 public:
  void Describe(Description& d) override;
  void Open();
  int Count() const { return count_; }

  Ref<HexaBlocks> game;
  int minimum = 1, maximum = 4;
  Ref<Object> box;          // Its animator has the clip "open".
  Ref<Object> empty, full;  // What the open box shows.
  Ref<engine::Label> text, countText;
  Ref<Object> okButton, doneButton;

 protected:
  void OnEnable() override;

 private:
  int count_ = 0;
  bool opening_ = false;
};

}  // namespace tolv::minigames
