/*
 * Asks for a rewarded ad when a watch button is tapped and hands out the reward when it is
 * announced. The request returns nothing here: the reward arrives through an event of DataManager,
 * which the panel hears only between OnEnable and OnDisable. A second event keeps the stars
 * balance current.
 */
#include "minigames/pages/store_panel.h"

#include "data/data_manager.h"
#include "economy/ads/reward_dispatch.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "minigames/core/earn_coin_manager.h"
#include "minigames/core/states.h"

namespace tolv::minigames {

using data::DataManager;

TOLV_COMPONENT(EarnedCoinStore);

void EarnedCoinStore::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ShowSceneObjects, earnCoinManager, starsCountText, starCountObj, homeObj, LoadingThrobber, WatchAdsBtns);
  TOLV_OPERATIONS(UpdateUI, AddWatchAds, EnableSceneObject, ShowLoadingThrobber, HideLoadingThrobber, ClosePanel);
}

void EarnedCoinStore::OnStart() {
  for (const Ref<Button>& button : WatchAdsBtns) button->onClick.Set(this, [this] { AddWatchAds(); });
}

void EarnedCoinStore::OnEnable() {
  DataManager& store = DataManager::Get();
  store.GiveEarnedCoinsRewardWatchAds.Add(this, [this] { GiveWatchAdsReward(); });
  store.OnUIUpdate.Add(this, [this] { UpdateUI(); });
  // Balance changes made while the panel was disabled raised no update here, so the text is
  // refreshed at once.
  UpdateUI();
  if (IsDownloadable(data::RunState::Get().dailyPuzzleState)) {
    if (starCountObj) starCountObj->Hide();
    if (homeObj) homeObj->Hide();
  }
}

void EarnedCoinStore::OnDisable() {
  DataManager& store = DataManager::Get();
  store.GiveEarnedCoinsRewardWatchAds.Remove(this);
  store.OnUIUpdate.Remove(this);
}

void EarnedCoinStore::UpdateUI() {
  if (starsCountText) starsCountText->SetText(std::to_string(DataManager::Get().gameData.TotalStarCount));
}

void EarnedCoinStore::AddWatchAds() {
  ShowLoadingThrobber();
  // Stored before the request, so the id is already in the game data when the ad manager runs.
  DataManager::Get().gameData.RewardedAdID = kRewardedAdId;
  economy::RewardedAdManager::Get().ShowRewardedAds(economy::RewardID::kEarnedCoins);
}

void EarnedCoinStore::GiveWatchAdsReward() {
  if (!earnCoinManager) return;
  earnCoinManager->GiveHintsWatchAds.Raise();
  if (earnCoinManager->EarnedCoins10Objs) earnCoinManager->EarnedCoins10Objs->Hide();
  if (earnCoinManager->OutOfMovesObj) earnCoinManager->OutOfMovesObj->Hide();
}

void EarnedCoinStore::EnableSceneObject(int index) {
  // Tabs count from 1: index 2 shows ShowSceneObjects[1]. An index out of range leaves the tabs as
  // they are.
  if (index < 1 || index > std::ssize(ShowSceneObjects)) return Log::Warning("Index out of range.");
  for (const Ref<Object>& tab : ShowSceneObjects) tab->Hide();
  ShowSceneObjects[index - 1]->Show();
}

void EarnedCoinStore::ShowLoadingThrobber() {
  if (!LoadingThrobber) return;
  LoadingThrobber->Show();
  // Hides the throbber whatever became of the ad request; ClosePanel can hide it earlier.
  After(3, [this] { HideLoadingThrobber(); });
}

void EarnedCoinStore::HideLoadingThrobber() {
  if (LoadingThrobber) LoadingThrobber->Hide();
}

}  // namespace tolv::minigames
