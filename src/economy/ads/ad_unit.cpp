/*
 * Loads, shows and pays for rewarded ads, with the differences between kinds held in one table.
 * Serving picks a kind, Load fetches an ad id, and Show displays that ad with the game's time
 * stopped. The network's callback pays the reward, or leaves a flag for Show to pay it after
 * closing. Show then raises the closing event and, for most kinds, loads the next ad. The reward
 * id comes from the saved game record, so it must be set before the ad pays.
 */
#include "economy/ads/ad_unit.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
using namespace data::analytics;

// A null event is not sent. The defaults suit a unit that reports only its success, counts towards
// the milestones and reloads after closing.
struct Options {
  const Plain* loaded = nullptr;
  const Plain* failed = nullptr;
  const Plain* opened = nullptr;
  const Plain* watched = nullptr;  // Before `paid`.
  const Plain* paid = &AnalyticsRewardedAdSuccess;
  bool isCounted = true;
  bool loadsNext = true;
  // A mini game must not get its hints while the ad still covers it.
  bool holdsEarnedCoins = false;
  // A pointer to a member, so the table can be constant and Show can apply it to the store of the
  // moment.
  Event<> DataManager::*closed = &DataManager::enableAdsBtn;
};

// In the order of Kind.
constexpr Options kOptions[AdUnit::kKinds] = {
    {.opened = &AnalyticsRewardedAdOpen, .holdsEarnedCoins = true},
    {.opened = &AnalyticsRewardedAdKeyOpen,
     .paid = &AnalyticsRewardedAd_Key_Success,
     .isCounted = false,
     .closed = &DataManager::enableAdsKeysBtn},
    {.loaded = &AnalyticsRewardedInterstitialAdRequest,
     .failed = &AnalyticsRewardedInterstitialFail,
     .watched = &AnalyticsRewardedInterstitialAdSuccess,
     .closed = &DataManager::RewardedIntertitialAdsClosed},
    {.loadsNext = false},
    {},
    {},
};

const Options& OptionsOf(AdUnit::Kind kind) { return kOptions[static_cast<size_t>(kind)]; }

platform::Ads& Network() { return platform::Platform::Get().GetAds(); }

void Send(const Plain* event) {
  if (event) (*event)();
}

void AddWatchCount() {
  constexpr int kAdsPerMilestone = 100;
  data::GameData& game = DataManager::Get().gameData;
  // The milestone is computed before the state moves on: in state 0 the 100th ad reports 100 and
  // sets state 1, and the next report comes at 200. The count rises at each call, whether or not a
  // milestone is reached.
  if (const int milestone = kAdsPerMilestone * (game.adsWatchedState + 1); ++game.adsWatchedCount >= milestone) {
    ++game.adsWatchedState;
    AnalyticsAdsCount(milestone);
  }
  DataManager::Get().SaveGameData();
}

}  // namespace

// The alternative store's service has no ads, whatever its switch says.
std::optional<AdUnit::Kind> AdUnit::Serving(Placement placement) {
  if (placement == Placement::kKeys) return Kind::kKeys;
  if (placement == Placement::kInterstitial)
    return DataManager::Get().gameData.isInRussia ? Kind::kRegional : Kind::kInterstitial;
  // The order is the priority: mediation wins whenever it is enabled, the primary network needs
  // two switches to agree, and the secondary comes last. With all of them off there is no unit.
  const RunState& switches = RunState::Get();
  if (!switches.DisableMediationAds) return Kind::kMediation;
  if (!switches.DisablePrimaryAds && switches.CanShowRewardedAds) return Kind::kPrimary;
  if (!switches.DisableSecondaryAds) return Kind::kSecondary;
  return std::nullopt;
}

bool AdUnit::IsAvailable() const { return Network().CanShow(held_); }

TaskHandle AdUnit::Load() {
  // Calls made during a load share its handle, so a second request never starts. If an ad is
  // already held, the handle is that of an earlier load.
  if (!IsAvailable() && !loading_.IsRunning()) loading_ = owner_.StartRoutine(Loading());
  return loading_;
}

Routine AdUnit::Loading() {
  const platform::Result<platform::AdId> ad = co_await Network().Load();
  held_ = ad.value;
  Send(ad.Ok() ? OptionsOf(kind_).loaded : OptionsOf(kind_).failed);
  if (!ad.Ok()) Log::Warning("Failed to load rewarded ad: {}", ad.error);
}

Routine AdUnit::Show() {
  const Options& options = OptionsOf(kind_);
  DataManager& store = DataManager::Get();
  Send(options.opened);
  // The scale is remembered rather than assumed to be 1, so a game that was already slowed or
  // paused returns to that state.
  const float scale = Time::Scale();
  Time::SetScale(0);
  const platform::PendingStatus closed = Network().Show(held_, &owner_, [this] { GiveReward(); });
  const platform::Status shown = co_await closed;
  // The exchange clears the flag as it is read, so one watched ad pays once. Paying here, after
  // the wait, means that the ad has closed.
  if (std::exchange(giveEarnedCoinsReward_, false)) PayReward(RewardID::kEarnedCoins);
  Time::SetScale(scale);
  // A failed show raises this event and the closing event too, so listeners to the latter hear of
  // every outcome.
  if (!shown.Ok()) store.NoAdsAvailable.Raise();
  (store.*options.closed).Raise();
  if (options.loadsNext) Load();
}

void AdUnit::GiveReward() {
  const Options& options = OptionsOf(kind_);
  Send(options.watched);
  Send(options.paid);
  // Read when the ad pays, not when it opens, so a change of the stored id in between changes the
  // reward.
  const auto id = static_cast<RewardID>(DataManager::Get().gameData.RewardedAdID);
  giveEarnedCoinsReward_ = options.holdsEarnedCoins && id == RewardID::kEarnedCoins;
  if (!giveEarnedCoinsReward_) PayReward(id);
  if (options.isCounted) AddWatchCount();
}

}  // namespace tolv::economy
