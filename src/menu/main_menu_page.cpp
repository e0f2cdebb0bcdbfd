/*
 * Runs the main menu from its opening animation to the pages it leads to. On starting, it requests
 * a cloud save for a signed-in player, loads rewarded ads if the connection is good, and begins
 * the wait for the daily gift. The static waits let anything that appears unasked hold back until
 * the opening is over and nothing covers the menu.
 */
#include "menu/main_menu_page.h"

#include <algorithm>

#include "data/data_manager.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/hub/pop_up_page.h"
#include "engine/ui/pointer_handlers.h"
#include "menu/chapters/main_menu_updated.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"

namespace tolv::menu {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;

constexpr float kOpeningSeconds = 5;
constexpr int kLowestPopUpOrder = 800;

bool IsSignedIn() { return platform::Platform::Get().GetSignIn().IsAuthenticated(); }

// Looks for a Blocker among the contexts being drawn. With a lowest order of 800, a blocker at 799
// is ignored and one at 800 counts as cover.
bool IsUncovered(int lowestOrder) {
  return std::ranges::none_of(World::Get().DrawOrder(), [&](const DrawContext& shown) {
    return shown.order >= lowestOrder && shown.object->Get<Blocker>();
  });
}

}  // namespace

TOLV_COMPONENT(MainMenuPage);

void MainMenuPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(mainMenuUpdated, titleAnimation, achievementsPage, leaderBoardPage, onUnlockOffered, onDailyGiftDue);
  TOLV_OPERATIONS(PlayButton, OpenStorePage, ShowAchievementsUI, ShowLeaderBoardUI);
}

Routine MainMenuPage::WaitForOpening() {
  if (!RunState::Get().MainMenuAnimShown) co_await WaitSeconds(kOpeningSeconds);
}

Routine MainMenuPage::WaitUntilUncovered() { co_await WaitUntilUncovered(kLowestPopUpOrder); }

Routine MainMenuPage::WaitUntilUncovered(int lowestOrder) {
  while (!IsUncovered(lowestOrder)) co_await WaitFrame();
}

void MainMenuPage::OnCreate() {
  // The exchange sets the flag and returns its old value, so the clip plays once in a run, however
  // often the menu is created.
  if (!std::exchange(RunState::Get().isStart, true)) titleAnimation->Play("enter");
}

void MainMenuPage::OnEnable() {
  DataManager& store = DataManager::Get();
  // Undoes the 1 that OpenLevel sets. Saving at once keeps the record from still placing the
  // player in a level if the game ends here.
  store.gameData.isPlayerInLevel = 0;
  store.SaveGameData();
}

void MainMenuPage::OnStart() {
  AuthenticateCheck();
  DataManager::Get().clock.CheckInternetSpeedGood().Then(this, [](bool good) {
    if (good) economy::RewardedAdManager::Get().LoadRewardedAdsCor();
  });
  StartRoutine(CheckDailyGiftPageAvailable());
}

void MainMenuPage::OnDisable() { RunState::Get().mainMenuId = 0; }

void MainMenuPage::AuthenticateCheck() {
  if (IsSignedIn()) DataManager::Get().CloudSaveRequested.Raise();
}

void MainMenuPage::ShowIfSignedIn(Object& page) {
  IsSignedIn() ? page.Show() : economy::PopUpPage::Get().ShowPopup(economy::POPUPID::LEADERBOARD_PANEL);
}

Routine MainMenuPage::CheckDailyGiftPageAvailable() {
  co_await WaitForOpening();
  co_await WaitUntilUncovered();
  // Checked after both waits, not before, since the gift may have been completed in the meantime.
  if (!DataManager::Get().gameData.DailyGiftOffer.completed) onDailyGiftDue.Raise();
}

void MainMenuPage::PlayButton() {
  // Two taps in one frame are one.
  if (std::exchange(isPlayBtn_, true)) return;
  // Runs the action later rather than within the tap, so a second tap finds the flag set. The flag
  // is cleared before the action, which leaves the button ready for another try if no level opens.
  After(0, [this] {
    isPlayBtn_ = false;
    mainMenuUpdated->OnClickPlayContinueLevel();
  });
}

void MainMenuPage::OpenStorePage(data::StorePageID storePageID) {
  // Set before the event is raised, so that its listeners can tell which store page is wanted.
  RunState::Get().storePageID = storePageID;
  DataManager::Get().OpenStorePage.Raise();
}

}  // namespace tolv::menu
