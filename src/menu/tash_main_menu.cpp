#include "menu/tash_main_menu.h"

#include "data/data_manager.h"
#include "menu/main_menu_page.h"

namespace tolv::menu {

using data::DataManager;
using data::UtilityData;

TOLV_COMPONENT(TashMainMenu);

void TashMainMenu::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(WelcomeBonus, interactionState);
  TOLV_OPERATIONS(CollectCoin, HideWelcomeBonus);
}

void TashMainMenu::OnStart() {
  if (UtilityData::Get().MainMenuAnimShown) {
    EndOpening();
  } else {
    After(MainMenuPage::kOpeningSeconds, [this] { EndOpening(); });
  }
}

void TashMainMenu::EndOpening() {
  WelcomeBonus->Self().SetActive(!DataManager::Get().gameData.StartingWelcomeBonusClaimed);
  interactionState.SetInteractionState();
  UtilityData::Get().MainMenuAnimShown = true;
}

void TashMainMenu::CollectCoin() {
  DataManager& store = DataManager::Get();
  // The flag goes first, so that the one save of the credit holds both.
  if (std::exchange(store.gameData.StartingWelcomeBonusClaimed, true)) return;
  store.AddGoldCoinCount(kBonusCoins, DataManager::kNoRefresh);
  WelcomeBonus->SetTrigger("collect");
}

void TashMainMenu::HideWelcomeBonus() {
  DataManager& store = DataManager::Get();
  WelcomeBonus->SetTrigger("hide");
  store.InvokeUIUpdate();
  store.CloudSaveRequested.Raise();
}

}  // namespace tolv::menu
