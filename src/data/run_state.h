#pragma once

#include <string>

#include "data/date_time.h"
#include "data/ids.h"

namespace tolv::data {

// What changes during a run of the game and is never saved: the edition's switches, and the state of ads, mini games,
// online services, menus and the promotion. One for each world.
struct RunState {
  static RunState& Get();

  // Switches of this edition.
  bool CanShowAds = false;
  bool CanShowRewardedAds = true;
  bool DisablePrimaryAds = false;
  bool DisableSecondaryAds = true;
  bool DisableMediationAds = true;
  bool DisableAltStoreAds = true;
  bool STOP_INTERTITIAL_ADS = false;
  bool DISABLE_CUSTOM_ANALYTICS = true;  // No activity reports.
  bool RussianApk = false;
  bool LeaderboardTesting = false;  // The boards act as if signed in.

  // Rewards that pages adjust.
  int LEVEL_END_REWARD_VALUE = 1;
  int NEW_DAILYREWARD_CLAIMVALUE = 10;
  int FREE_SPIN_COUNT = 5;

  // Ads.
  bool IsAdShown = false;
  DateTime LastAdTime = kNoDateTime;
  DateTime AppBackgroundTime = kNoDateTime;
  bool rewardedIntertitialAdsShowInLevelLoading = false;
  bool NeedBannerAds = false;
  int WatchAdTimesCount = 0;  // Ads still to watch for a skip.
  int bADBlockDetected = -1;  // -1 not probed, 0 no, 1 yes.

  // Mini games.
  std::string miniGameSceneName = "EarnedCoins_P13_Init";
  int dailyPuzzleState = 0;  // The chosen earn-coins game.
  std::string currentPuzzleName;
  bool InMinigame = false;
  bool isEarnedPuzzleLoaded = false;
  bool SetPortrait = false;

  // Online services.
  bool cloudInstantiated = false;  // Analytics events are dropped until it is set.
  std::string Token;               // The latest server authorisation code.
  bool LoginShowPopUp = false;
  bool LEVEL_SKIPED = false;
  bool inappUpdate = false;
  bool isInRussia = false;
  std::string jsonResponseLocation;
  std::string NotificationType;  // Of the push message that opened the game.
  int bIsAdmin = 0;
  int REFERRAL_GIVE_COINS = 0;
  bool onceRefferalCheck = false;
  bool onTimeShowInviteFriends = false;

  // Menus and pages.
  bool isStart = false;  // The main menu has run its first-entry effects.
  bool bIsStartOrderDone = false;
  bool MainMenuAnimShown = false;
  int mainMenuId = 0;  // 1: return to the level selection.
  StorePageID storePageID = StorePageID::Coin;
  bool popUp = false;
  bool NEW_POP_UP = false;
  bool storePageOpen = false;
  int rewardPopUpId = 0;  // 1 double, 2 triple, 3 quadruple.
  bool brightnessCheck = false;

  // Promotion. The promotion service supplies the links.
  int newDownload = 0;
  int GameIDPromotionGift = 0;
  FullPromotionType currentFullPromotionType = FullPromotionType::RecommendedGame;
  std::string defaultPromotionImgUrl;
};

}  // namespace tolv::data
