/*
 * Looks up by reward id which kind of ad to show, which analytics event to send for the request,
 * and how to pay. All three answers come from one constant table through Find, so a new reward
 * needs only a new row. A payment either calls the data store directly or raises one of its
 * events, and then the listeners do the work. Nothing here keeps state between calls.
 */
#include "economy/ads/reward_dispatch.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"

namespace tolv::economy {
namespace {

using Store = data::DataManager;
using namespace data::analytics;
using enum RewardID;

// The rows fill these fields by position, so their order matters. A row that needs a placement but
// has no event has to spell out nullptr, as kDailyGift does.
struct Reward {
  RewardID id;
  void (*pay)(Store& store);
  const Plain* requested = nullptr;
  Placement placement = Placement::kRewarded;
};

// What the wallet grants for the ad.
template <auto kOperation, auto... kArguments>
void Grant(Store& store) {
  (store.wallet.*kOperation)(kArguments...);
}

// Grant reaches only members of the wallet, and this reward belongs to the daily timers.
void GrantSpin(Store& store) { store.dailyTimers.GiveSpinWheelReward(); }

// The event is a template argument, so each row gets a plain function pointer that fits pay. What
// the player receives is up to the event's listeners.
template <auto kEvent>
void Raise(Store& store) {
  (store.*kEvent).Raise();
}

// clang-format off
constexpr Reward kRewards[] = {
    {kHint,               Grant<&data::Wallet::OnHintAdWatched>,                   &AnalyticsRewardedBtnClicked},
    {kSkip,               Grant<&data::Wallet::OnSkipAdWatched>,                   &AnalyticsRewardedBtnClicked},
    {kVideo,              Grant<&data::Wallet::OnVideoAdWatched>,                  &AnalyticsRewardedBtnClicked},
    {kKey,                Grant<&data::Wallet::OnKeyAdWatched>,                    &AnalyticsRewardedKeyBtnClicked, Placement::kKeys},
    {kGold,               Grant<&data::Wallet::OnGoldCoinAdWatched>,               &AnalyticsRewardedBtnClicked},
    {kSilver,             Grant<&data::Wallet::OnSilverCoinAdWatched>,             &AnalyticsRewardedBtnClicked, Placement::kInterstitial},
    {kDoubledKeys,        Grant<&data::Wallet::OnKeyDoubleAdWatched>,              &AnalyticsRewardedBtnClicked, Placement::kInterstitial},
    {kPuzzleMoves,        Raise<&Store::OnPuzzleOutOfMovesWatchAds>},
    {kMiniGameMoves,      Raise<&Store::OnMiniGameOutOfMovesWatchAds>},
    {kPuzzleSkipStep,     Grant<&data::Wallet::OnWatchAdNeedSkipCount, 0>},
    {kMiniGameSkipStep,   Grant<&data::Wallet::OnWatchAdNeedSkipCount, 1>},
    {kSolvingSkipStep,    Grant<&data::Wallet::OnWatchAdNeedSkipCount, 2>},
    {kHiddenGameSkipStep, Grant<&data::Wallet::OnWatchAdNeedSkipCount, 3>},
    {kEarnedCoins,        Raise<&Store::GiveEarnedCoinsRewardWatchAds>},
    {kDailyGift,          Raise<&Store::OnDailyGiftAdWatched>,              nullptr, Placement::kInterstitial},
    {kSpin,               GrantSpin,                                         &AnalyticsRewardedBtnFreeSpinWheelClicked, Placement::kInterstitial},
    {kDoubledTask,        Raise<&Store::RewardedIntertitialAdsDoubleEvent>},
    {kLevelEnd,           Raise<&Store::RewardedAdsLevelEndEvent>,          &AnalyticsRewardedBtnLevelEndWatchAd},
    {kDailyReward,        Raise<&Store::DailyRewardAdAction>,               &AnalyticsRewardedBtnWatchAdClicked},
    {kTask,               Raise<&Store::TaskRewardAdAction>,                &AnalyticsRewardedBtnClicked},
    {kPuzzle,             Raise<&Store::PuzzleRewardAdAction>,              &AnalyticsRewardedBtnClicked},
    {kHiddenGame,         Raise<&Store::HiddenRewardAdAction>,              &AnalyticsRewardedBtnClicked},
    {kSolving,            Raise<&Store::SolvingRewardAdAction>,             &AnalyticsRewardedBtnClicked},
    {kDailyTask,          Raise<&Store::DailyRewardAction>,                 &AnalyticsRewardedBtnClicked},
    {kMiniGame,           Raise<&Store::MiniGameRewardAdAction>,            &AnalyticsRewardedBtnClicked},
};
// clang-format on

const Reward& Find(RewardID id) {
  // Stands in for an id without a row. Its pay does nothing but must not be null, because
  // PayReward calls it unchecked. It is static because Find returns a reference to it.
  static constexpr Reward kNothing{{}, [](Store&) {}};
  const auto* found = std::ranges::find(kRewards, id, &Reward::id);
  return found == std::end(kRewards) ? kNothing : *found;
}

}  // namespace

// An id without a row gives kRewarded, the default of the field.
Placement PlacementOf(RewardID id) { return Find(id).placement; }

// Rows without an event, such as kPuzzleMoves, send nothing.
void ReportRequest(RewardID id) {
  if (const Plain* event = Find(id).requested) (*event)();
}

void PayReward(RewardID id) { Find(id).pay(Store::Get()); }

}  // namespace tolv::economy
