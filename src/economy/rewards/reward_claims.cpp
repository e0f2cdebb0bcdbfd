/*
 * Offers, pays and records the rewards for finishing things. A finishing event leads to Offer,
 * which marks the reward as offered, remembers it in current_ and opens the panel; Claim marks it
 * as claimed, pays the gold and reports it. An ad event names only a kind, so current_ supplies
 * the reward it was watched for. Two more ad events pay fixed sums without any record of a claim.
 */
#include "economy/rewards/reward_claims.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "economy/hub/pop_up_page.h"
#include "economy/rewards/collect_effect.h"

namespace tolv::economy {
namespace {

using data::CompletionRewards;
using data::DataManager;
using data::UtilityData;
using namespace data::analytics;
using enum CompletionRewards::Kind;

// What differs between kinds. A null finished means that no event here offers that kind, and the
// daily row's gold is 0 because GoldOf reads that amount from a list.
struct KindInfo {
  int gold;
  Event<> DataManager::*adWatched;
  Event<int, int> DataManager::*finished;
  void (*report)(const RewardClaims::Reward& reward);
};

void ReportDaily(const RewardClaims::Reward& reward) {
  AnalyticsDailyRewardCount(RewardClaims::GoldOf(reward));
  AnalyticsDailyRewardNew(DataManager::Get().gameData.NewDailyRewardDay);
}

// In the order of Kind.
constexpr KindInfo kKinds[] = {
    {UtilityData::NEW_AD_TASK_NOTNOW_REWARD_VALUE, &DataManager::TaskRewardAdAction, nullptr,
     [](auto& reward) { AnalyticTaskRewardNew(reward.number, reward.position); }},
    {UtilityData::NEW_AD_PUZZLE_NOTNOW_REWARD_VALUE, &DataManager::PuzzleRewardAdAction, &DataManager::OnShowInPuzzleAd,
     [](auto& reward) { AnalyticsPuzzleRewardNew(reward.number, 1); }},
    {UtilityData::NEW_AD_HIDDEN_NOTNOW_REWARD_VALUE, &DataManager::HiddenRewardAdAction, &DataManager::OnShowInHiddenAd,
     [](auto& reward) { AnalyticHiddenRewardNew(reward.number, 0); }},
    {UtilityData::NEW_AD_SOLVING_NOTNOW_REWARD_VALUE, &DataManager::SolvingRewardAdAction,
     &DataManager::OnShowInSolvingAd, [](auto& reward) { AnalyticSolvingRewardNew(reward.number, 0); }},
    {0, &DataManager::DailyRewardAction, nullptr, ReportDaily},
    {UtilityData::NEW_AD_MINIGAME_NOTNOW_REWARD_VALUE, &DataManager::MiniGameRewardAdAction,
     &DataManager::OnShowInMinigameAd, [](auto& reward) { AnalyticMiniGameRewardNew(reward.number, 1); }},
};

const KindInfo& InfoOf(CompletionRewards::Kind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace

TOLV_COMPONENT(RewardClaims);

int RewardClaims::GoldOf(const Reward& reward) {
  if (reward.kind != kDaily) return InfoOf(reward.kind).gold;
  return data::EntryAt(DataManager::Get().gameData.rewardedAdsData.DailyRewardValues, reward.position);
}

void RewardClaims::OnCreate() {
  DataManager& store = DataManager::Get();
  for (const Kind kind : CompletionRewards::kKinds) {
    (store.*InfoOf(kind).adWatched).Add(this, [this, kind] {
      // An ad for another kind than the one remembered pays nothing.
      if (current_.kind == kind) ClaimCurrent();
    });
    if (const auto finished = InfoOf(kind).finished)
      (store.*finished).Add(this, [this, kind](int number, int) { Offer(kind, number); });
  }
  store.RewardedIntertitialAdsDoubleEvent.Add(
      this, [] { CollectEffect::Pay(Currency::kGold, 2 * UtilityData::TASK_REWARD_VALUE); });
  store.TaskAdsReward.Add(this, [] {
    // Three prizes, added to the balance in one save and shown in turn. With a task value of v
    // they come to v + v + 2v = 4v.
    constexpr Prize kStep{Currency::kGold, UtilityData::TASK_REWARD_VALUE};
    CollectEffect::Pay({kStep, kStep, {Currency::kGold, 2 * kStep.amount}});
  });
}

void RewardClaims::Offer(Kind kind, int number) {
  const CompletionRewards rewards = CompletionRewards::Of(kind, DataManager::Get().gameData);
  const int position = rewards.PositionOf(number);
  // Each reward is offered once, so finishing the same level again opens no panel.
  if (!data::HasEntry(rewards.offered, position) || rewards.offered[position]) return;
  // The view is const, yet its lists are those of the game record, so this write is what the save
  // below stores. It is saved before the panel opens and holds however the panel is answered.
  rewards.offered[position] = true;
  DataManager::Get().SaveGameData();
  current_ = {kind, number, position};
  PopUpPage::Get().Show("completion_reward");
}

void RewardClaims::Claim(const Reward& reward) {
  // Remembered even if the claim is refused below. ClaimCurrent passes current_ itself, for which
  // this changes nothing.
  current_ = reward;
  const CompletionRewards rewards = CompletionRewards::Of(reward.kind, DataManager::Get().gameData);
  if (!rewards.CanClaim(reward.position)) return;
  // Has to come before Pay, which does the only save here; set afterwards, the flag would be
  // missing from it.
  rewards.claimed[reward.position] = true;
  CollectEffect::Pay(Currency::kGold, GoldOf(reward));  // Saves the flag with the gold.
  InfoOf(reward.kind).report(reward);
}

}  // namespace tolv::economy
