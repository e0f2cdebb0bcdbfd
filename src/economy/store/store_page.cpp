/*
 * Opens and closes the store page and keeps its buttons and ad count in step with the saved game.
 * OnCreate ties it to the data store: one event opens it, another refreshes it, and the wallet's
 * collect events only start the collect effect. The tab is chosen through RunState's storePageID,
 * which opening reads and closing sets back.
 */
#include "economy/store/store_page.h"

#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "engine/ui/toggle.h"

namespace tolv::economy {

using data::DataManager;
using data::RunState;
using data::StorePageID;
using data::UtilityData;

TOLV_COMPONENT(StorePage);

void StorePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(page, freeTab, goldTab, keyTab, piggyTab, VideoWatchAdCountText, spinWheelButton,
              FreeGoldKeyWatchAdButton, mysteryBoxButton);
  TOLV_OPERATIONS(OpenStorePage, CloseStorePage);
}

void StorePage::OnCreate() {
  DataManager& store = DataManager::Get();
  store.OpenStorePage.Add(this, [this] { OpenStorePage(); });
  store.OnUIUpdate.Add(this, [this] { UpdateUI(); });
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    if (mode == World::Mode::kSingle) CloseStorePage();
  });

  // These have been paid already.
  store.wallet.OnHintCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kHint); });
  store.wallet.OnSkipCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kSkip); });
  store.wallet.OnVideoCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kVideo); });
  store.wallet.OnKeyCollectEffect.Add(this,
                                      [](int amount) { CollectEffect::Get().ScaleAndMove(Currency::kKey, amount); });
}

void StorePage::OpenStorePage() {
  // A second request while the page is showing changes nothing, not even the tab.
  if (page->IsActive()) return;
  RunState::Get().storePageOpen = true;
  page->Show();
  const StorePageID id = RunState::Get().storePageID;
  const bool keys = id == StorePageID::Key || id == StorePageID::SilverKey;
  // EarnedCoins without a piggyTab falls through to freeTab, as does every id not named here.
  const Ref<Toggle>& tab = keys                                         ? keyTab
                           : id == StorePageID::SilverCoin              ? goldTab
                           : id == StorePageID::EarnedCoins && piggyTab ? piggyTab
                                                                        : freeTab;
  tab->SetOn(true);
  UpdateUI();
}

void StorePage::CloseStorePage() {
  // Scene loads call this too, so a store that is not open must not raise OnStorePageClosed.
  if (!page->IsActive()) return;
  page->Hide();
  // Reset before the event is raised, so that its listeners find the store closed. One that opens
  // it again without choosing a page lands on freeTab.
  RunState::Get().storePageOpen = false;
  RunState::Get().storePageID = StorePageID::Coin;
  DataManager::Get().OnStorePageClosed.Raise();
}

void StorePage::UpdateUI() {
  spinWheelButton->SetActive(DataManager::Get().gameData.SpinCount > 0);
  FreeGoldKeyWatchAdButton->SetActive(DataManager::Get().gameData.KeyCount == 0);
  mysteryBoxButton->SetActive(Settings::IsOn("mystery_box"));
  VideoWatchAdCountText->arguments = {std::to_string(DataManager::Get().gameData.VideoCountAdsWatchCount)};
}

}  // namespace tolv::economy
