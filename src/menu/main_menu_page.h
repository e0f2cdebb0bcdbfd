#pragma once

#include "data/ids.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace tolv::menu {

class MainMenuUpdated;

// The controller of the main menu's scene: its opening sequence, and the way from the menu to the other pages.
class MainMenuPage : public Component {
 public:
  // How long the first opening in a run lasts, before anything pops up.
  static constexpr float kOpeningSeconds = 5;

  void Describe(Description& d) override;

  // Continues the current chapter.
  void PlayButton();
  void OpenStorePage(data::StorePageID storePageID);
  // Offers gameData.currentLevelForPurchase for gold coins.
  void ShowUnlockPopUp() { onUnlockOffered.Raise(); }
  void CheckDailyGiftPageAvailable();

  Ref<MainMenuUpdated> mainMenuUpdated;
  // Its clip `enter` brings the buttons in, at the first opening in a run.
  Ref<Animator> titleAnimation;
  Event<> onUnlockOffered;
  Event<> onDailyGiftDue;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void AuthenticateCheck();

  bool isPlayBtn_ = false;
};

}  // namespace tolv::menu
