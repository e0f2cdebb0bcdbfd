#pragma once

#include "data/ids.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace tolv::menu {

class MainMenuUpdated;

// The controller of the main menu's scene: its opening sequence, and the way from the menu to the other pages.
class MainMenuPage : public Component {
 public:
  // Passes at once, except at the first opening in a run.
  static Routine WaitForOpening();
  // Until no pop-up or page lies over the menu, so that what comes unasked interrupts nothing.
  static Routine WaitUntilUncovered();
  // Until nothing that blocks is shown at or above `lowestOrder`: what would cover a page of that order.
  static Routine WaitUntilUncovered(int lowestOrder);

  void Describe(Description& d) override;

  // Continues the current chapter.
  void PlayButton();
  void OpenStorePage(data::StorePageID storePageID);
  // Offers gameData.currentLevelForPurchase for gold coins.
  void ShowUnlockPopUp() { onUnlockOffered.Raise(); }
  // Both are for a player who is signed in; any other is told how to.
  void ShowAchievementsUI() { ShowIfSignedIn(*achievementsPage); }
  void ShowLeaderBoardUI() { ShowIfSignedIn(*leaderBoardPage); }

  Ref<MainMenuUpdated> mainMenuUpdated;
  // Its clip `enter` brings the buttons in, at the first opening in a run.
  Ref<Animator> titleAnimation;
  Ref<Object> achievementsPage;
  Ref<Object> leaderBoardPage;
  Event<> onUnlockOffered;
  Event<> onDailyGiftDue;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void AuthenticateCheck();
  Routine CheckDailyGiftPageAvailable();
  void ShowIfSignedIn(Object& page);

  bool isPlayBtn_ = false;
};

}  // namespace tolv::menu
