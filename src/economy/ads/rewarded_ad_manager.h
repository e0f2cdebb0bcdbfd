#pragma once

#include "economy/ads/ad_unit.h"

namespace tolv::economy {

// Takes every request for an ad to the unit that serves it. No ad is ever shown unasked. There is one, kept across
// scenes.
class RewardedAdManager : public Component {
 public:
  static RewardedAdManager& Get() { return *InstanceOf<RewardedAdManager>(); }

  void Describe(Description& d) override;

  // While an ad loads, a further request takes the place of the first; while one shows, it is dropped.
  void ShowRewardedAds(RewardID id);
  // Has an ad ready for a player who has asked for one before.
  void LoadRewardedAdsCor();
  bool IsAvailable(Placement placement);

  Ref<Object> LoadingThrobber;

 protected:
  void OnCreate() override;

 private:
  Routine LoadAndShow();
  AdUnit* UnitFor(Placement placement);

  std::vector<AdUnit> units_;
  TaskHandle sequence_;
};

}  // namespace tolv::economy
