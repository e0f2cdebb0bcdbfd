#pragma once

#include "economy/ads/reward_dispatch.h"
#include "engine/engine.h"
#include "platform/ads/ads.h"

namespace tolv::economy {

// One rewarded unit of one network: it is empty, loading, ready or showing. Networks and units differ only in the
// options of ad_unit.cpp.
class AdUnit {
 public:
  enum class Kind { kPrimary, kKeys, kInterstitial, kRegional, kMediation, kSecondary };
  static constexpr size_t kKinds = 6;

  // The unit that serves a placement under the network switches and the player's region, if any does.
  static std::optional<Kind> Serving(Placement placement);

  AdUnit(Component& owner, Kind kind) : owner_(owner), kind_(kind) {}

  bool IsAvailable() const;
  // Does nothing while an ad is held or on its way. There is no retry but the next call.
  TaskHandle Load();
  // Shows the held ad, pays the stored reward id if it is watched to its end, and loads the next.
  Routine Show();

 private:
  Routine Loading();
  void GiveReward();

  Component& owner_;
  Kind kind_;
  platform::AdId held_{};
  TaskHandle loading_;
  bool giveEarnedCoinsReward_ = false;
};

}  // namespace tolv::economy
