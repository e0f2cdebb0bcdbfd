#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Button;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class EarnCoinManager;

// The store panel of a mini game: hints for the running game in return for an ad, and the stars balance.
class EarnedCoinStore : public Component {
 public:
  static constexpr int kRewardedAdId = 16;

  void Describe(Description& d) override;
  void UpdateUI();
  void AddWatchAds();
  void GiveWatchAdsReward();
  void EnableSceneObject(int index);
  void ShowLoadingThrobber();
  void HideLoadingThrobber();
  void ClosePanel() { HideLoadingThrobber(); }

  std::vector<Ref<Object>> ShowSceneObjects;
  Ref<EarnCoinManager> earnCoinManager;
  Ref<Label> starsCountText;
  Ref<Object> starCountObj, homeObj;
  Ref<Object> LoadingThrobber;
  std::vector<Ref<Button>> WatchAdsBtns;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tolv::minigames
