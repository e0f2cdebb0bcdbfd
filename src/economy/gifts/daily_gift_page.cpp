/*
 * Runs the page of the daily gift, with one track for gold and one for keys. The first step of a
 * track is paid on a press; each later one needs its number of watched ads. A press on such a step
 * asks RewardedAdManager for an ad, and the store's event brings the page back to the track that
 * asked. Every payment goes through Pay, which moves the track on and redraws the cards. A
 * separate button swaps the free gold for a larger amount, for one ad.
 */
#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "meta/achievement_manager.h"

namespace tolv::economy {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::DataManager;

// The day's gift: a free claim of gold and one of keys, each followed by a track of steps that ads pay for.
class DailyGiftPage : public Component {
 public:
  // Its card has a `claim` button with a `label`, a label `gain` and a mark `taken`.
  struct Step {
    Ref<Object> card;
    int RewardValue = 0;
    // Ads to watch before the step pays. The count so far is kept in watched, outside the record.
    int AdCount = 0;
    int extra = 0;  // Up to this much more, by chance.
    TOLV_RECORD(card, RewardValue, AdCount, extra)
    int watched = 0;
  };
  // The first step is the free one.
  struct Track {
    Currency currency = Currency::kGold;
    // Must hold at least the free step, since front() is read without a check. The count in
    // claimed is also the index of the next step to pay.
    std::vector<Step> steps;
    TOLV_RECORD(currency, steps)
    size_t claimed = 0;
  };

  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(gold, keys, Claim3XButton, DailyPanelClosePopUp);
    TOLV_OPERATIONS(CloseBtnCheck, HideDailyGift, LoadCoinX3RewardedAd);
  }

  // Closing gives up the gift, so a player who has taken none of it is asked first.
  void CloseBtnCheck() { gold.claimed + keys.claimed > 0 ? HideDailyGift() : DailyPanelClosePopUp->Show(); }

  // Marks the gift as completed even if nothing was claimed, so closing the page uses it up.
  void HideDailyGift() {
    CompleteDailyGift();
    Self().Hide();
    UtilityClass::AnalyticsDailyReward(static_cast<int>(gold.claimed), static_cast<int>(keys.claimed), 0, 0);
  }

  // The reward comes back as DailyRewardAdAction, handled in OnCreate.
  void LoadCoinX3RewardedAd() { RewardedAdManager::Get().ShowRewardedAds(RewardID::kDailyReward); }

  Track gold;
  Track keys;
  Ref<Button> Claim3XButton;
  Ref<Object> DailyPanelClosePopUp;

 private:
  static constexpr int kKeysToReach = 3;
  static constexpr int kAdFactor = 3;

  void OnCreate() override {
    for (Track* track : {&gold, &keys}) {
      for (Step& step : track->steps)
        step.card->At("claim").Get<Button>()->onClick.Add(this, [this, track] { Claim(*track); });
    }
    // Works only while the free gold is unclaimed. The amount is multiplied in place before Pay
    // reads it, so 50 would be paid and reported as 150.
    DataManager::Get().DailyRewardAdAction.Add(this, [this] {
      if (gold.claimed > 0) return;
      UtilityClass::AnalyticsDailyCoinFreeWith3XAd();
      gold.steps.front().RewardValue *= kAdFactor;
      Pay(gold);
    });
    DataManager::Get().OnDailyGiftAdWatched.Add(this, [this] { OnDailyGiftAdWatched(); });
    // The free keys fill the balance up to three, but give at least one: a balance of 1 gives 2,
    // and a balance of 5 gives 1.
    keys.steps.front().RewardValue = std::max(kKeysToReach - BalanceOf(Currency::kKey), 1);
    UpdateUI();
  }

  void Claim(Track& track) {
    if (track.claimed > 0) {
      // The event that follows the ad does not say which track it was for, so the track is
      // remembered here.
      watchingFor_ = &track;
      return RewardedAdManager::Get().ShowRewardedAds(RewardID::kDailyGift);
    }
    &track == &gold ? UtilityClass::AnalyticsDailyCoinFree() : UtilityClass::AnalyticsDailyKeyFree();
    Pay(track);
  }

  void OnDailyGiftAdWatched() {
    // Cleared on reading, so one press counts for one ad at most.
    Track* track = std::exchange(watchingFor_, nullptr);
    if (!track || track->claimed == track->steps.size()) return;
    Step& step = track->steps[track->claimed];
    // With an AdCount of 2, the first ad only redraws the label as 1/2, and the second one pays.
    if (++step.watched < step.AdCount) return UpdateUI();
    track == &gold ? UtilityClass::AnalyticsDailyCoinAds(step.AdCount)
                   : UtilityClass::AnalyticsDailyKeyAds(step.AdCount);
    Pay(*track);
  }

  // The gift is marked as taken in the same save that pays it.
  void Pay(Track& track) {
    data::GameData& game = DataManager::Get().gameData;
    // Must be tested before claimed goes up below, so that only the free gold counts as a day's
    // reward.
    if (&track == &gold && track.claimed == 0) {
      UtilityClass::AnalyticsDailyRewardCount(gold.steps.front().RewardValue);
      ++game.dailyrewardCount;
      ++game.achievementData.DayCountDailyReward;
      meta::AchievementManager::Get().CheckGoals();
    }
    game.DailyGiftOffer.completed = true;
    const Step& step = track.steps.at(track.claimed++);
    // A RewardValue of 10 with an extra of 5 pays 10 to 15, the range that ShowStep prints.
    CollectEffect::Pay(track.currency, step.RewardValue + Random::Get().Range(0, step.extra + 1));
    UpdateUI();
  }

  static void CompleteDailyGift() {
    DataManager::Get().gameData.DailyGiftOffer.completed = true;
    DataManager::Get().SaveGameData();
  }

  void UpdateUI() {
    Claim3XButton->SetClickable(gold.claimed == 0);
    for (const Track* track : {&gold, &keys}) {
      // Compares as less for a step already paid, equal for the one open now and greater for those
      // still locked.
      for (size_t i = 0; i < track->steps.size(); ++i) ShowStep(track->steps[i], i <=> track->claimed);
    }
  }

  static void ShowStep(const Step& step, std::strong_ordering turn) {
    const int most = step.RewardValue + step.extra;
    step.card->At("gain").Get<Label>()->SetText(step.extra > 0 ? fmt::format("{}-{}", step.RewardValue, most)
                                                               : fmt::format("+{}", most));
    step.card->At("taken").SetActive(turn < 0);
    step.card->At("claim").SetActive(turn >= 0);
    step.card->At("claim").Get<Button>()->SetClickable(turn == 0);
    if (step.AdCount > 0)
      step.card->At("claim.label").Get<Label>()->SetText(fmt::format("{}/{}", step.watched, step.AdCount));
  }

  Track* watchingFor_ = nullptr;
};

TOLV_COMPONENT(DailyGiftPage);

}  // namespace
}  // namespace tolv::economy
