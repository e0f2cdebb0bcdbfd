/*
 * Keeps the ids of loaded ads and at most one ad on screen. Show opens the screen, Advance counts
 * it down and posts the reward, and Close posts the end; both go through the dispatcher, so they
 * reach the caller in a later Pump.
 */
#include "platform/ads/ads.h"

#include <algorithm>

#include "platform/core/dispatcher.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

Pending<AdId> Ads::Load() {
  if (!web_.IsReachable())
    return dispatcher_.Answer<Result<AdId>>(Status{Failure::kConnection, "No network connection"});
  // Counts from 1, as 0 is kNone.
  const AdId ad{++lastId_};
  loaded_.insert(ad);
  return dispatcher_.Answer<Result<AdId>>(ad);
}

PendingStatus Ads::Show(AdId ad, engine::Owner owner, std::function<void()> on_reward) {
  const auto refuse = [this](const char* why) { return dispatcher_.Answer(Status{Failure::kUnavailable, why}); };
  if (!CanShow(ad)) return refuse("The ad is not loaded, or was shown already");
  if (showing_) return refuse("Another ad is showing");

  const PendingStatus closed;
  // Filled before the screen is made, so that the screen can already read or close it; hence the
  // check afterwards.
  showing_ = Showing{std::move(owner), std::move(on_reward), closed};
  const engine::Owner screen = presenter_ ? presenter_->ShowAd() : engine::Owner();
  if (!screen.IsAlive()) {
    showing_.reset();
    return refuse("There is no screen for the ad");
  }
  if (showing_) showing_->screen = screen;
  loaded_.erase(ad);
  return closed;
}

void Ads::Advance(float real_seconds) {
  // Zero also means already paid, so the reward is posted once.
  if (SecondsLeft() == 0) return;
  showing_->secondsLeft = std::max(showing_->secondsLeft - real_seconds, 0.f);
  if (showing_->secondsLeft > 0) return;
  dispatcher_.Post([owner = showing_->owner, pay = std::move(showing_->onReward)] {
    if (owner.IsAlive() && pay) pay();
  });
}

void Ads::Close() {
  if (!showing_) return;
  dispatcher_.Post([closed = showing_->closed] { closed.Complete(); });
  showing_.reset();
}

void Ads::CheckScreen() {
  if (showing_ && !showing_->screen.IsAlive()) Close();
}

}  // namespace tolv::platform
