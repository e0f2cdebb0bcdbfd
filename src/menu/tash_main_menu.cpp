#include "menu/tash_main_menu.h"

#include "data/data_manager.h"
#include "economy/ads/gdpr_script.h"
#include "economy/rewards/collect_effect.h"
#include "menu/main_menu_page.h"
#include "platform/ads/consent.h"
#include "platform/platform.h"

namespace tolv::menu {

using data::DataManager;
using data::RunState;
using data::UtilityData;

TOLV_COMPONENT(TashMainMenu);

void TashMainMenu::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(WelcomeBonus, interactionState);
  TOLV_OPERATIONS(CollectCoin, HideWelcomeBonus);
}

// A new player's present is the first thing on the menu, before any page can be opened over it (a player who had
// opened the games in the opening's seconds found it over them, its coins flying across the list); only what would
// cover it, such as the start's questions or the loading page, holds it back. The opening ends after its wait.
Routine TashMainMenu::EndOpening() {
  StartRoutine(ShowWelcomeBonus());
  co_await MainMenuPage::WaitForOpening();
  interactionState.SetInteractionState();
  RunState::Get().MainMenuAnimShown = true;
}

Routine TashMainMenu::ShowWelcomeBonus() {
  if (DataManager::Get().gameData.StartingWelcomeBonusClaimed) co_return;
  // The consent question, which the menu's opening asks, comes first rather than stacked over the present; the
  // present takes its place in the frame it is answered, so no frame shows the bare menu to a player about to tap.
  bool asked = false;
  co_await WaitUntil([&asked] {
    if (!InstanceOf<economy::GDPRScript>() || !economy::GDPRScript::Get().IsAsking()) return true;
    const bool showing = platform::Platform::Get().GetConsent().IsShowing();
    asked = asked || showing;
    return asked && !showing;
  });
  const Canvas* canvas = WelcomeBonus->Self().Get<Canvas>();
  co_await MainMenuPage::WaitUntilUncovered(canvas ? canvas->order : 0);
  WelcomeBonus->Self().SetActive(!DataManager::Get().gameData.StartingWelcomeBonusClaimed);
}

void TashMainMenu::CollectCoin() {
  DataManager& store = DataManager::Get();
  // The flag goes first, so that the one save of the credit holds both.
  if (std::exchange(store.gameData.StartingWelcomeBonusClaimed, true)) return;
  store.wallet.AddGoldCoinCount(kBonusCoins, data::Wallet::kNoRefresh);
  WelcomeBonus->SetTrigger("collect");
}

void TashMainMenu::HideWelcomeBonus() {
  WelcomeBonus->SetTrigger("hide");
  economy::CollectEffect::Get().ScaleAndMove(economy::Currency::kGold);
  DataManager::Get().CloudSaveRequested.Raise();
}

}  // namespace tolv::menu
