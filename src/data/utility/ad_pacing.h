#pragma once

namespace tolv::data {

// The ad wrappers, which live in a higher tier, as the pacing sees them. They install themselves as
// DataManager::adNetworks; without them no ad is ever available.
class AdNetworks {
 public:
  enum class Network { kPrimary, kSecondary, kMediation, kAltStore };
  enum class Placement { kInterstitial, kLevelLoadingInterstitial, kRewarded };

  virtual ~AdNetworks() = default;
  virtual bool IsAvailable(Network network, Placement placement) = 0;
  virtual bool IsRewardedInterstitialAvailable() = 0;
  // Asked only of networks that are switched on.
  virtual void ShowInterstitial(Network network) = 0;
  virtual void ShowRewardedInterstitial() = 0;
};

// Whether and when ads are asked for.
namespace UtilityClass {

bool CheckCanPlayInterstitialAd();
bool CheckCanPlayInterstitialAdLevelLoading();
// Only while none has been shown in this run.
bool CheckCanPlayLevelInterstitialAd();

// Each asks only the first network that is switched on.
bool isIntertitialAdsAvailable();
bool isIntertitialAdsAvailableInLevel();
bool isRewardedAdsAvailable();
bool isRewardedIntertitialAdsAvailable();

// These two show an ad if the pacing allows it, and restart the pacing.
void PlayInterstitialAdInLevel();
void PlayRewardedInterstitialAdInLevel();
// Ignores the pacing.
void PlayIntertitialAd();
void ResetLastAdSeenTime();

}  // namespace UtilityClass
}  // namespace tolv::data
