/*
 * Decides when an interstitial may be shown and passes requests on to the ad wrappers held by the
 * data store. The pacing rests on IsAdShown and LastAdTime in the shared RunState:
 * ResetLastAdSeenTime writes them and the checks read them. Without a store or wrappers,
 * availability is false and nothing is shown.
 */
#include "data/utility/ad_pacing.h"

#include "data/data_manager.h"

namespace tolv::data::UtilityClass {
namespace {

using enum AdNetworks::Network;
using enum AdNetworks::Placement;

AdNetworks* Wrappers() {
  const DataManager* store = DataManager::Instance();
  return store ? store->adNetworks.get() : nullptr;
}

bool IsOn(AdNetworks::Network network) {
  const RunState& config = RunState::Get();
  switch (network) {
    case kPrimary: return !config.DisablePrimaryAds;
    case kSecondary: return !config.DisableSecondaryAds;
    case kMediation: return !config.DisableMediationAds;
    case kAltStore: return !config.DisableAltStoreAds;
  }
  return false;
}

// The first network that is on gives the final answer: if kPrimary is on but has no ad, the result
// is false even when kSecondary has one.
bool IsAvailable(AdNetworks::Placement placement) {
  for (const auto network : {kPrimary, kSecondary, kMediation, kAltStore}) {
    if (IsOn(network)) return Wrappers() && Wrappers()->IsAvailable(network, placement);
  }
  return false;
}

}  // namespace

bool CheckCanPlayInterstitialAd() {
  const RunState& run = RunState::Get();
  // The first ad of a run need not wait; later ones need more than AdIntervalTime seconds since
  // LastAdTime.
  return !run.IsAdShown || DeviceNow() - run.LastAdTime > std::chrono::duration<float>(UtilityData::AdIntervalTime);
}

bool CheckCanPlayInterstitialAdLevelLoading() { return true; }

bool CheckCanPlayLevelInterstitialAd() { return !RunState::Get().IsAdShown; }

bool isIntertitialAdsAvailable() { return IsAvailable(kInterstitial); }

bool isIntertitialAdsAvailableInLevel() { return IsAvailable(kLevelLoadingInterstitial); }

bool isRewardedAdsAvailable() { return IsAvailable(kRewarded); }

bool isRewardedIntertitialAdsAvailable() { return Wrappers() && Wrappers()->IsRewardedInterstitialAvailable(); }

void PlayInterstitialAdInLevel() {
  if (!CheckCanPlayInterstitialAd()) return;
  // Restarted before the request, so the interval counts from the attempt, whether or not an ad
  // appears.
  ResetLastAdSeenTime();
  PlayIntertitialAd();
}

void PlayRewardedInterstitialAdInLevel() {
  if (!CheckCanPlayInterstitialAd()) return;
  ResetLastAdSeenTime();
  if (Wrappers()) Wrappers()->ShowRewardedInterstitial();
}

void PlayIntertitialAd() {
  // Does not stop after one: all networks that are on are asked, mediation first.
  for (const auto network : {kMediation, kPrimary, kSecondary, kAltStore}) {
    if (Wrappers() && IsOn(network)) Wrappers()->ShowInterstitial(network);
  }
}

void ResetLastAdSeenTime() {
  RunState& run = RunState::Get();
  run.IsAdShown = true;
  run.LastAdTime = DeviceNow();
}

}  // namespace tolv::data::UtilityClass
