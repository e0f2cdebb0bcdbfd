#include "menu/main_menu_page.h"

#include "data/data_manager.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "menu/chapters/main_menu_updated.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"

namespace tolv::menu {

using data::DataManager;
using data::UtilityData;

TOLV_COMPONENT(MainMenuPage);

void MainMenuPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(mainMenuUpdated, titleAnimation, onUnlockOffered, onDailyGiftDue);
  TOLV_OPERATIONS(PlayButton, OpenStorePage);
}

void MainMenuPage::OnCreate() {
  if (!std::exchange(UtilityData::Get().isStart, true)) titleAnimation->Play("enter");
}

void MainMenuPage::OnEnable() {
  DataManager& store = DataManager::Get();
  store.gameData.isPlayerInLevel = 0;
  store.SaveGameData();
}

void MainMenuPage::OnStart() {
  AuthenticateCheck();
  DataManager::Get().CheckInternetSpeedGood().Then(this, [](bool good) {
    if (good) economy::RewardedAdManager::Get().LoadRewardedAdsCor();
  });
  if (UtilityData::Get().MainMenuAnimShown) {
    CheckDailyGiftPageAvailable();
  } else {
    After(kOpeningSeconds, [this] { CheckDailyGiftPageAvailable(); });
  }
}

void MainMenuPage::OnDisable() { UtilityData::Get().mainMenuId = 0; }

void MainMenuPage::AuthenticateCheck() {
  if (platform::Platform::Get().GetSignIn().IsAuthenticated()) DataManager::Get().CloudSaveRequested.Raise();
}

void MainMenuPage::CheckDailyGiftPageAvailable() {
  if (!DataManager::Get().gameData.DailyGiftOffer.completed) onDailyGiftDue.Raise();
}

void MainMenuPage::PlayButton() {
  // Two taps in one frame are one.
  if (std::exchange(isPlayBtn_, true)) return;
  After(0, [this] {
    isPlayBtn_ = false;
    mainMenuUpdated->OnClickPlayContinueLevel();
  });
}

void MainMenuPage::OpenStorePage(data::StorePageID storePageID) {
  UtilityData::Get().storePageID = storePageID;
  DataManager::Get().OpenStorePage.Raise();
}

}  // namespace tolv::menu
