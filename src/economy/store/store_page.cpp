#include "economy/store/store_page.h"

#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "meta/achievement_manager.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using data::StorePageID;
using data::UtilityData;

// An ad of the store pays this many times the base amount.
constexpr int kAdFactor = 4;

}  // namespace

TOLV_COMPONENT(StorePage);
TOLV_COMPONENT(Trade);

void StorePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(page, freeTab, goldTab, keyTab, VideoWatchAdCountText, spinWheelButton);
  TOLV_OPERATIONS(OpenStorePage, CloseStorePage);
}

void StorePage::OnCreate() {
  DataManager& store = DataManager::Get();
  store.OpenStorePage.Add(this, [this] { OpenStorePage(); });
  store.OnUIUpdate.Add(this, [this] { UpdateUI(); });
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    if (mode == World::Mode::kSingle) CloseStorePage();
  });

  const auto pay = [this](Event<>& watched, Currency currency, int base) {
    watched.Add(this, [=] { CollectEffect::Pay(currency, kAdFactor * base); });
  };
  pay(store.OnFreeGoldCoinWatchedAd, Currency::kGold, UtilityData::GoldCoinAdValue);
  pay(store.OnFreeSilverCoinWatchedAd, Currency::kSilver, UtilityData::SilverCoinRewardAdValue);
  pay(store.OnFreeKeyDoubleWatchedAd, Currency::kKey, UtilityData::KeyRewardAdValue);

  // These have been paid already.
  store.OnHintCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kHint); });
  store.OnSkipCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kSkip); });
  store.OnVideoCollectEffect.Add(this, [] { CollectEffect::Get().ScaleAndMove(Currency::kVideo); });
  store.OnKeyCollectEffect.Add(this, [](int amount) { CollectEffect::Get().ScaleAndMove(Currency::kKey, amount); });
}

void StorePage::OpenStorePage() {
  if (page->IsActive()) return;
  UtilityData::Get().storePageOpen = true;
  page->Show();
  const StorePageID id = UtilityData::Get().storePageID;
  const bool keys = id == StorePageID::Key || id == StorePageID::SilverKey;
  (keys ? keyTab : id == StorePageID::SilverCoin ? goldTab : freeTab)->SetOn(true);
  UpdateUI();
}

void StorePage::CloseStorePage() {
  if (!page->IsActive()) return;
  page->Hide();
  UtilityData::Get().storePageOpen = false;
  UtilityData::Get().storePageID = StorePageID::Coin;
  DataManager::Get().OnStorePageClosed.Raise();
}

void StorePage::UpdateUI() {
  spinWheelButton->SetActive(DataManager::Get().gameData.SpinCount > 0);
  VideoWatchAdCountText->arguments = {std::to_string(DataManager::Get().gameData.VideoCountAdsWatchCount)};
}

void Trade::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(pays, price, gains, gain);
  TOLV_OPERATIONS(Convert);
}

void Trade::OnEnable() {
  DataManager::Get().OnUIUpdate.Set(this, [this] { CheckInteractable(); });
  CheckInteractable();
}

void Trade::CheckInteractable() { Self().FindBelow<Button>()->SetClickable(BalanceOf(pays) >= price); }

void Trade::Convert() {
  if (BalanceOf(pays) < price) return;
  BalanceOf(pays) -= price;
  if (pays == Currency::kSilver && gains == Currency::kGold) {
    DataManager::Get().gameData.achievementData.SilverCoinCount += price;
    meta::AchievementManager::Get().CheckGoals();
  }
  CollectEffect::Pay(gains, gain);  // Saves both sides at once.
  CheckInteractable();
}

}  // namespace tolv::economy
