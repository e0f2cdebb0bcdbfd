#pragma once

#include "data/ids.h"
#include "engine/engine.h"

namespace tolv::economy {

struct Panel;

// The panels of menus and pages. Those of help inside a level go by PopPageID and PopUpPageID.
enum class POPUPID {
  EXITCONFORMATIONPANEL = 0,
  RANDOMPURCHASEPOPUP = 1,
  PURCHASENEXTLEVEL = 2,
  RATEUSPOP_1 = 3,
  RATEUSPOPUP_2 = 4,
  QUIT_LEVEL_POP_UP = 6,
  QUIT_LEVEL_POP_UP_PROGRESS = 7,
  QUIT_LEVEL_POP_UP_PROGRESS_70 = 8,
  NOT_ENOUGH_COINS = 11,
  NOT_ENOUGH_COINS_HINT = 12,
  NOT_ENOUGH_COINS_WALKTHROUGH = 13,
  NOT_ENOUGH_COINS_BG_HINT = 14,
  NOT_ENOUGH_COINS_PUZZLE_HINT = 15,
  NOT_ENOUGH_COINS_PUZZLE_SKIP = 16,
  NOT_ENOUGH_COINS_PUZZLE_WALKTHROUGH = 17,
  CONFIRMATION_PANEL_HINT = 18,
  CONFIRMATION_PANEL_WALKTHROUGH = 19,
  CONFIRMATION_PANEL_PUZZLE_WALKTHROUGH = 20,
  CONFIRMATION_PANEL_PUZZLE_SKIP = 21,
  CONFIRMATION_PANEL_WALKTHROUGH_PAID = 23,
  CONFIRMATION_PANEL_PUZZLE_WALKTHROUGH_PAID = 24,
  LEADERBOARD_PANEL = 25,
  UPDATE_POP_UP = 27,
  MINIGAME_SKIP_PANEL = 28,
  COMING_SOON_PANEL = 31,
  CONFIRMATION_CLOUD_LOADING_PANEL = 32,
  CONFIRMATION_DEVICE_LOADING_PANEL = 33,
  CONFIRMATION_PUZZLE_PAID_HINT_PANEL = 36,
  LEVEL_SKIP_PANEL = 38,
  LEVEL_SOLVING_SKIP = 40,
  HIDDEN_GAME_SKIP = 41,
  HIDDEN_GAME_HINT = 42,
  EARN_COIN_EXIT = 43,
  INAPPREVIEW_POPUP = 44,
  NEXTLEVELUNLOCKPURCHASEPOPUP = 46,
};

// The modal pop-up hub. It shows one row of panels.cpp at a time, through one template. There is one kept across
// scenes, and the pause scene has a second, so that the back key can cover a panel without answering it.
class PopUpPage : public Component {
 public:
  static PopUpPage& Get() { return *InstanceOf<PopUpPage>(); }

  void Describe(Description& d) override;

  void ShowPopup(POPUPID id);
  void CustomShowPopup(data::PopPageID id);
  void CustomShowGoldPopUp(data::PopUpPageID id);
  void Show(const Panel& panel);
  // For the panels that have no id.
  void Show(std::string_view name);
  bool IsOpen() const { return shown_ != nullptr; }

  // The panel's buttons. Each closes it first, and only the first press counts.
  void Yes();
  void No();
  void Close();
  void ToggleCheckerForDontShowAgain(bool on);

  Blueprint panelTemplate;
  // Whether a level's stopped frames go on when a panel closes.
  bool resumesFrames = true;
  Event<> onClosed;

 protected:
  void OnCreate() override;

 private:
  void Drop();

  const Panel* shown_ = nullptr;
  Ref<Object> object_;
};

}  // namespace tolv::economy
