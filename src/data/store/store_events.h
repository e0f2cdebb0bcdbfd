#pragma once

#include <string>

#include "engine/engine.h"

namespace tolv::data {

// The data store's own events. Most only connect pages and services with each other.
struct StoreEvents {
  // An ad was watched; the page that listens pays. The wallet's own grants raise the wallet's events.
  Event<> WatchAdSpin;
  Event<> OnDailyGiftAdWatched;
  Event<> DailyRewardAdAction;
  Event<> GiveEarnedCoinsRewardWatchAds;
  Event<> RewardedIntertitialAdsDoubleEvent;
  Event<> TaskAdsReward;
  Event<> TaskRewardAdAction;
  Event<> PuzzleRewardAdAction;
  Event<> HiddenRewardAdAction;
  Event<> SolvingRewardAdAction;
  Event<> MiniGameRewardAdAction;
  Event<> DailyRewardAction;
  Event<> RewardedAdsLevelEndEvent;

  // Ads: offers inside a level (level, index) and the state of the wrappers.
  Event<int, int> OnShowInLevelAd;
  Event<int, int> OnShowInPuzzleAd;
  Event<int, int> OnShowInHiddenAd;
  Event<int, int> OnShowInSolvingAd;
  Event<int, int> OnShowInMinigameAd;
  Event<> enableAdsBtn;
  Event<> enableAdsKeysBtn;
  Event<> RewardedIntertitialAdsClosed;
  Event<> NoAdsAvailable;

  // Which pop-up the pause scene is to show.
  Event<> popUpAddtiveGameQuit;
  Event<> popUpAddtiveLevelQuit;
  Event<> popUpAdditiveRateUs;

  // The pop-up hub.
  Event<> showConfirmationLoadingCloud;
  Event<> showConfirmationLoadingDevice;

  // Pages.
  Event<> OnLevelUnlocked;
  Event<> ActivateCreditPage;
  Event<bool> OnSetGlitter;
  Event<bool> GlitterChanged;  // For the glitter effect of the open scene.

  // Challenges inside a level.
  Event<> RedcueTimerPuzzle;
  Event<> RedcueMovePuzzle;

  // Services.
  Event<> CloudSaveRequested;
  Event<> SignInCompleted;
  Event<int, const std::string&> LevelActivityDue;  // A level's number in its chapter, and what happened.
  Event<> InternetSlowPopUp;
  Event<> NoInternetPopUp;
  Event<bool> LeaderBoardDataFetched;
  Event<int> AchievementUnlocked;

  // The steps of the start sequence that services of higher tiers carry out, in the order they are raised.
  Event<> VersionCheckDue;   // One-time clean-ups after an update.
  Event<> OnlineChecksDue;   // The region check, the ad-block probe, the rating texts.
  Event<> RegionalSetUpDue;  // The player is known to be in the regional area.
  Event<> DailyLoginDue;     // The region check has answered.
};

}  // namespace tolv::data
