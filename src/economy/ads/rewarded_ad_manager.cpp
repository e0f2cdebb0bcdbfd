#include "economy/ads/rewarded_ad_manager.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "platform/ads/ads.h"
#include "platform/ads/consent.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using platform::Platform;
using enum RewardID;

// The rewards that the data store pays...
constexpr std::pair<RewardID, void (DataManager::*)()> kGrants[] = {
    {kHint, &DataManager::OnHintAdWatched},
    {kSkip, &DataManager::OnSkipAdWatched},
    {kVideo, &DataManager::OnVideoAdWatched},
    {kKey, &DataManager::OnKeyAdWatched},
    {kGold, &DataManager::OnGoldCoinAdWatched},
    {kSilver, &DataManager::OnSilverCoinAdWatched},
    {kDoubledKeys, &DataManager::OnKeyDoubleAdWatched},
    {kSpin, &DataManager::GiveSpinWheelReward},
};

// ...and those that the page which asked pays.
constexpr std::pair<RewardID, Event<> DataManager::*> kEvents[] = {
    {kPuzzleMoves, &DataManager::OnPuzzleOutOfMovesWatchAds},
    {kMiniGameMoves, &DataManager::OnMiniGameOutOfMovesWatchAds},
    {kEarnedCoins, &DataManager::GiveEarnedCoinsRewardWatchAds},
    {kDailyGift, &DataManager::OnDailyGiftAdWatched},
    {kDoubledTask, &DataManager::RewardedIntertitialAdsDoubleEvent},
    {kLevelEnd, &DataManager::RewardedAdsLevelEndEvent},
    {kDailyReward, &DataManager::DailyRewardAdAction},
    {kTask, &DataManager::TaskRewardAdAction},
    {kPuzzle, &DataManager::PuzzleRewardAdAction},
    {kHiddenGame, &DataManager::HiddenRewardAdAction},
    {kSolving, &DataManager::SolvingRewardAdAction},
    {kDailyTask, &DataManager::DailyRewardAction},
    {kMiniGame, &DataManager::MiniGameRewardAdAction},
};

void CountAd(DataManager& store) {
  constexpr int kAdsPerMilestone = 100;
  data::GameData& game = store.gameData;
  if (const int milestone = kAdsPerMilestone * (game.adsWatchedState + 1); ++game.adsWatchedCount >= milestone) {
    ++game.adsWatchedState;
    data::UtilityClass::AnalyticsAdsCount(milestone);
  }
  store.SaveGameData();
}

}  // namespace

TOLV_COMPONENT(RewardedAdManager);

void RewardedAdManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LoadingThrobber);
  TOLV_OPERATIONS(ShowRewardedAds, ShowForm);
}

void RewardedAdManager::ShowRewardedAds(RewardID id) {
  const data::UtilityData& switches = data::UtilityData::Get();
  if (switches.DisablePrimaryAds || !switches.CanShowRewardedAds || Platform::Get().GetAds().IsShowing()) return;
  if (!data::UtilityClass::IsConnectedToInternet()) return DataManager::Get().NoInternetPopUp.Raise();
  DataManager::Get().gameData.RewardedAdID = static_cast<int>(id);
  if (!sequence_.IsRunning()) sequence_ = StartRoutine(LoadAndShow());
}

Routine RewardedAdManager::AskConsent() {
  platform::Consent& consent = Platform::Get().GetConsent();
  platform::Status status = co_await consent.Update();
  if (status.Ok()) status = co_await consent.LoadForm();
  if (!status.Ok()) co_return;
  DataManager::Get().gameData.isConsentFormShown = true;
  DataManager::Get().SaveGameData();
  co_await consent.ShowForm();
}

Routine RewardedAdManager::LoadAndShow() {
  DataManager& store = DataManager::Get();
  platform::Ads& ads = Platform::Get().GetAds();
  if (!Platform::Get().GetConsent().CanRequestAds()) co_await AskConsent();

  LoadingThrobber->Show();
  const platform::Result<platform::AdId> ad = co_await ads.Load();
  LoadingThrobber->Hide();
  platform::Status shown = ad;
  if (ad.Ok()) {
    data::UtilityClass::AnalyticsRewardedAdOpen();
    const float scale = Time::Scale();
    Time::SetScale(0);
    const platform::PendingStatus closed = ads.Show(ad.value, this, [this] { GiveReward(); });
    shown = co_await closed;
    Time::SetScale(scale);
  }
  if (!shown.Ok()) store.NoAdsAvailable.Raise();
  store.enableAdsBtn.Raise();
}

void RewardedAdManager::GiveReward() {
  data::UtilityClass::AnalyticsRewardedAdSuccess();
  DataManager& store = DataManager::Get();
  const auto id = static_cast<RewardID>(store.gameData.RewardedAdID);
  for (const auto& [granted, grant] : kGrants) {
    if (granted == id) (store.*grant)();
  }
  for (const auto& [raised, event] : kEvents) {
    if (raised == id) (store.*event).Raise();
  }
  if (id >= kPuzzleSkipStep && id <= kHiddenGameSkipStep) {
    store.OnWatchAdNeedSkipCount(static_cast<int>(id) - static_cast<int>(kPuzzleSkipStep));
  }
  CountAd(store);
}

}  // namespace tolv::economy
