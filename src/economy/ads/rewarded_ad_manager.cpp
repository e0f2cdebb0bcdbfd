/*
 * Runs a request for an ad from the button press to the ad on screen. ShowRewardedAds writes the
 * wanted reward into the game record and starts one sequence, which settles consent, loads the
 * unit for that reward and shows it. The sequence reads the record again after each load, which is
 * how a later request can replace an earlier one. The pacing code sees the same units through
 * PacingView.
 */
#include "economy/ads/rewarded_ad_manager.h"

#include "data/data_manager.h"
#include "data/utility/ad_pacing.h"
#include "data/utility/device_tools.h"
#include "economy/ads/gdpr_script.h"
#include "platform/ads/consent.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using platform::Platform;

// Read afresh on each call, so that LoadAndShow notices a changed request.
Placement WantedPlacement() { return PlacementOf(static_cast<RewardID>(DataManager::Get().gameData.RewardedAdID)); }

// The pacing's view of the units. Interstitials, which would come unasked, are never loaded.
struct PacingView : data::AdNetworks {
  bool IsAvailable(Network network, Placement placement) override {
    return network != Network::kAltStore && placement == Placement::kRewarded &&
           RewardedAdManager::Get().IsAvailable(economy::Placement::kRewarded);
  }
  bool IsRewardedInterstitialAvailable() override {
    return RewardedAdManager::Get().IsAvailable(economy::Placement::kInterstitial);
  }
  void ShowInterstitial(Network) override {}
  void ShowRewardedInterstitial() override {}
};

}  // namespace

TOLV_COMPONENT(RewardedAdManager);

void RewardedAdManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LoadingThrobber);
  TOLV_OPERATIONS(ShowRewardedAds);
}

void RewardedAdManager::OnCreate() {
  // Units are added in the order of their kinds, because UnitFor uses the kind as an index.
  // LoadAndShow holds a pointer to a unit while it waits, so the vector must not grow later.
  for (size_t kind = 0; kind < AdUnit::kKinds; ++kind) units_.emplace_back(*this, static_cast<AdUnit::Kind>(kind));
  DataManager::Get().adNetworks = std::make_shared<PacingView>();
}

AdUnit* RewardedAdManager::UnitFor(Placement placement) {
  const std::optional<AdUnit::Kind> kind = AdUnit::Serving(placement);
  return kind ? &units_[static_cast<size_t>(*kind)] : nullptr;
}

bool RewardedAdManager::IsAvailable(Placement placement) {
  const AdUnit* unit = UnitFor(placement);
  return unit && unit->IsAvailable();
}

void RewardedAdManager::LoadRewardedAdsCor() {
  AdUnit* unit = UnitFor(Placement::kRewarded);
  if (unit && DataManager::Get().gameData.IsNeedToLoadAds && Platform::Get().GetConsent().CanRequestAds()) unit->Load();
}

void RewardedAdManager::ShowRewardedAds(RewardID id) {
  DataManager& store = DataManager::Get();
  if (Platform::Get().GetAds().IsShowing()) return;
  if (!data::UtilityClass::IsConnectedToInternet()) return store.NoInternetPopUp.Raise();
  // Stored before the check for a running sequence, which would otherwise never see the new id.
  store.gameData.RewardedAdID = static_cast<int>(id);
  store.gameData.IsNeedToLoadAds = true;
  if (sequence_.IsRunning()) return;
  ReportRequest(id);
  sequence_ = StartRoutine(LoadAndShow());
}

Routine RewardedAdManager::LoadAndShow() {
  DataManager& store = DataManager::Get();
  // Unanswered only if the game has been offline until now.
  if (!Platform::Get().GetConsent().CanRequestAds()) co_await GDPRScript::Get().AskIfRequired();

  LoadingThrobber->Show();
  AdUnit* unit = nullptr;
  // Ends once the loaded unit is still the wanted one. If a request for kHint turns into
  // kDailyGift during the load, the placement goes from kRewarded to kInterstitial, and another
  // unit is loaded in turn. With no unit for the placement it ends at once.
  while (unit != UnitFor(WantedPlacement())) {
    unit = UnitFor(WantedPlacement());
    if (unit) co_await unit->Load();
  }
  LoadingThrobber->Hide();
  if (unit && unit->IsAvailable()) {
    co_await unit->Show();
  } else {
    store.NoAdsAvailable.Raise();
  }
}

}  // namespace tolv::economy
