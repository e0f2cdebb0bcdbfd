#pragma once

#include "data/base_game_manager.h"
#include "economy/rewards/currency.h"

namespace tolv::engine {
class Label;
}
namespace tolv::level {
class TolvGameManager;
}

namespace tolv::meta {

// The meta game's half of a level: it answers the level's economy controller with the hub, the store, the settings
// page and the reward animation, and hands the finished level to the level-end page.
class GameManager : public data::BaseGameManager {
 public:
  void Describe(Description& d) override;

  void LoadCongratulationsPage(int id, float timer) override;
  void ReloadCurrentLevel() override { World::Get().LoadScene(World::Get().SceneName()); }
  void OpenSettingsPage() override { LevelSettingsPage->Show(); }
  void OpenStorePage() override;
  void ShowPopUpPage(data::PopPageID panelID) override;
  void ShowPopUpPage(data::PopUpPageID popUpPageID) override;
  void ShowNeededGoldCoinCount(int neededGoldCoinCount) override { ShowNeededSkipCount(neededGoldCoinCount); }
  void ShowNeededSkipCount(int neededSkipCount) override;
  void ShowRewardedAds(int id) override;
  void SetStorePageID(data::StorePageID storePageID) override;
  void OnHintUsed() override;
  void OnCoinUsed(int addCoinUsed) override;
  void OnGoldCoinCollectEffect(int goldCoinAmount, bool showEffect) override;
  void OnSilverCoinCollectEffect(int silverCoinAmount, bool showEffect) override;
  void OnSilverKeyCollectEffect(int silverKeyAmount, bool showEffect) override;
  bool OnLevelRewarded() override;
  void OnGoldCoinCollectEffectMove(int goldCoinAmount) override;
  void OnGoldCoinReduceEffectMove(int goldCoinAmount) override;
  // The frames show a balance of their own.
  void ShowGoldCoinButtonInOutOfMoves(bool) override {}

  // The settings page's buttons.
  void CloseSettingsPage();
  void OpenStore();
  void OnHome();
  void OnLevels();
  void ResetCurrentLevel();

  Ref<Object> LevelSettingsPage;
  Ref<Object> ChallengeTimerObject;
  Ref<Label> ChallengeTimer;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  level::TolvGameManager& Controller() const;
  static void Collect(economy::Currency currency, int amount, bool showEffect);
  void CheckChallengeTime();

  float challengeTime_ = 0;
  bool isChallengeTimerOver_ = false;
};

}  // namespace tolv::meta
