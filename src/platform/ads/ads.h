#pragma once

#include <functional>
#include <optional>
#include <set>

#include "platform/core/presenter.h"
#include "platform/core/result.h"

namespace tolv::platform {

class Dispatcher;
class WebClient;

// A loaded ad. The default is none.
enum class AdId { kNone };

// Rewarded ads: a house screen with a count. An ad can be shown once. It pays when the count ends, so at most once and
// before it closes, and nothing if it is closed early.
class Ads {
 public:
  static constexpr float kSeconds = 5;

  Ads(Dispatcher& dispatcher, const WebClient& web, const engine::Ref<Presenter>& presenter)
      : dispatcher_(dispatcher), web_(web), presenter_(presenter) {}

  // Fails offline.
  Pending<AdId> Load();
  bool CanShow(AdId ad) const { return loaded_.contains(ad); }
  void Destroy(AdId ad) { loaded_.erase(ad); }
  // Ends when the ad has closed, paid or not. Fails as kUnavailable if it could not be shown, which does not use it up.
  PendingStatus Show(AdId ad, engine::Owner owner, std::function<void()> on_reward);
  bool IsShowing() const { return showing_.has_value(); }

  // For the ad's screen.
  void Advance(float real_seconds);
  float SecondsLeft() const { return showing_ ? showing_->secondsLeft : 0; }
  void Close();

  // Once a frame: closes an ad whose screen is gone.
  void CheckScreen();

 private:
  struct Showing {
    engine::Owner owner;
    std::function<void()> onReward;
    PendingStatus closed;
    engine::Owner screen;
    float secondsLeft = kSeconds;
  };

  Dispatcher& dispatcher_;
  const WebClient& web_;
  const engine::Ref<Presenter>& presenter_;
  int lastId_ = 0;
  std::set<AdId> loaded_;
  std::optional<Showing> showing_;
};

}  // namespace tolv::platform
