#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/chapters.h"
#include "data/records/game_records.h"
#include "data/records/reward_records.h"
#include "data/records/time_records.h"
#include "engine/core/describe.h"

namespace tolv::data {

// The player's game record, stored as "GameData.json". Names and order are the file format, so unused fields stay.
// Arrays of kLevelSlots entries are indexed by the global level number minus one (see entries.h).
struct GameData {
  int CurrentLevel = 1;  // The global number of the level last opened.
  int GoldCoinCount = 0;
  int SilverCoinCount = 0;
  int SilverKeyCount = 0;
  int HintCount = 10;
  int SkipCount = 1;
  int VideoCount = 1;
  int KeyCount = 0;
  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;
  bool IsVoiceOverOn = true;
  bool NeedHintConfirmation = true;
  bool IsFreeForNow = false;  // Help costs nothing while a timed pack runs.
  float PackTimer = 0.0f;     // Seconds left.
  bool PackType1 = false;
  bool PackType5 = false;
  int PackDate = 0;
  int PackMonth = 0;
  int PackYear = 0;
  int TotalStarCount = 0;  // From mini games and challenges.
  int RewardedAdID = 0;    // Which reward the pending ad pays.
  EnumLevelCategory CurrentLevelCategory = EnumLevelCategory::Tolv1;
  int VideoCountAdsWatchCount = 4;              // Ads still to watch for the next free videos.
  std::string PiggyBankFreeReward1 = "000000";  // '1' for each reward taken.
  int SpinCount = 0;
  bool EarnCoinsP3OnceCompleted = false;
  bool EarnCoinsP4OnceCompleted = false;
  int FreeSpinCount = 5;
  int FreeSpinIndex = 0;
  TolvTimeSpan FreeSpinTimeSpan;  // When the free spins ran out.
  int random = 0;                 // Unused.
  int watchAds = 0;               // Unused.
  int effectSound = 1;            // Unused.
  int currentLanguage = 0;        // A language code; 0 before the first start.
  int startLanguage = 0;
  std::string currentLang = "ENGLISH";
  int isPlayerInLevel = 0;
  int noNeedHintConfirmation = 0;
  int percentageOfPlayingLevel = 0;
  int rateUs = 0;
  int popUpId = 0;
  std::string ReferralLink;
  int _numTotalLevels = 75;                                               // Unused.
  int _numTotalLanguage = 25;                                             // Unused.
  int lastLevelCompletedTime = 0;                                         // Seconds.
  std::vector<int> playerBestLevelCompletionTime = std::vector<int>(75);  // Unused.
  int currentlyPlayingLevel = 0;
  std::vector<int> levelState = std::vector<int>(75);
  std::vector<int> levelCompleted = std::vector<int>(75);
  std::string uniqueRedeemId;               // Unused.
  int referred = 0;                         // Unused.
  std::vector<std::string> usedRedeemCode;  // Unused.
  float musicMover = 1.0f;
  float soundMover = 1.0f;
  int isXmlDownloaded = 0;  // Unused.
  std::string promotionCondition = "000";
  std::string promotionLevelCompletion = "000";  // Unused.
  std::vector<int> promotionLvlCompletion = std::vector<int>(2);
  int numOfTimeAppClose = 3;
  int promotionappClose = 0;
  int promotionNormallyGoToLevel = 0;
  std::string linkText;
  std::array<DateTime, 2> TimerStart = {};  // Not stored.
  std::array<DateTime, 2> TimerEnd = {};    // Not stored.
  std::vector<bool> inprogress = std::vector<bool>(2);
  int DAILYPUZZLE = 0;  // An index into the three timer arrays, like the next.
  int DAILYREWARD = 1;
  std::vector<int> stars = std::vector<int>(75);
  bool ischeckUpdate = false;
  int LevelId = 0;  // Unused.
  int loadingPageId = 0;
  int congratulationPageId = 0;
  int currentLevelForPurchase = 0;  // The level being unlocked.
  int ONE_LEVEL_KEYS_ID = 1;        // Unused.
  int ONE_LEVEL_KEYS = 1;           // Unused.
  int DAILY_REWARD_KEYS = 5;        // Unused.
  bool isFirstDailyReward = false;  // Unused.
  bool isVoiceOver = true;
  bool isGamePaused = false;                           // Unused.
  int newsVersionXml = 1;                              // Unused.
  int comingSoon = 15;                                 // Unused.
  std::vector<int> coinsSpent = std::vector<int>(75);  // Unused.
  int DailyPuzzleVersion = 1;
  bool DailyPuzzleVersionBool = false;  // Unused.
  int dailyPuzzleState = 0;
  std::vector<int> dailyPuzzlePaidHint = std::vector<int>(7);  // Unused.
  bool firstTimeLogin = false;
  bool updateChecker_1 = false;  // Unused.
  bool referralCreated = false;  // Unused.
  std::vector<std::string> savepromocode;
  std::string newPromoCode;
  int newPromotionIndex = 0;
  std::string referralGiveCoinsID;  // Unused.
  bool isReferred = false;          // Unused.
  bool isConsentFormShown = false;
  int newPromotionScenario = 0;
  int newPromotionScenarioCompleted = 0;
  int afterfirstdayScenarioAppOpenClose = 0;
  int appOpenClose = 0;  // Unused.
  int appExit = 0;
  std::string firstDayTime;
  std::string secondDayTime;
  int currentScenarioGameID = 0;
  int offerID = 0;
  std::string offerTime;
  int isIdAddedInDatabase = 0;                         // Unused.
  int isShared = 0;                                    // Unused.
  std::vector<int> currentint = std::vector<int>(50);  // The content version last seen, by level.
  bool IsOldUsers = false;                             // The first-start language has been set.
  int dailyPuzzleStage = 0;                            // Unused.
  int dailyPuzzleStage1 = 0;                           // Unused.
  int dailyPuzzleStage2 = 0;                           // Unused.
  int dailyPuzzleStage3 = 0;                           // Unused.
  bool AlreadyPlayed = false;
  bool IsDifficultSelected = false;
  bool IsDifficultOfferUsed = false;
  bool DifficultBeginner = false;
  bool DifficultyExpert = false;
  std::vector<std::string> NewPuzzleunlimitedOutofvalue;  // Frames bought unlimited moves.
  SlotList<bool> LevelGlitterSave = SlotList<bool>(kLevelSlots);
  bool IsglitterFreeOpenedOnFirstFile = true;  // Unused.
  bool EarnCoinsP2OnceCompleted = false;
  MemoryGameTimeData easyMemoryGameTimeData;
  LifeLeft lifeLeftBallShooterGame;
  TolvCommonTimeSpan FreeSpinWheelTimeSpan;  // The last daily refill.
  EarnedCoinsLevelCompleteCheck earnedCoinsLevelCompleteCheck;
  SlotList<BestTimeCompletion> bestTimeCompletions = SlotList<BestTimeCompletion>(kLevelSlots);
  TolvTimeSpanOneDayOffer DailyGiftOffer;
  int DailyGiftCoinPurchaseCount = 0;
  int DailyGiftKeyPurchaseCount = 0;
  int DailyGiftTimer1PurchaseCount = 0;
  int DailyGiftTimer2PurchaseCount = 0;
  int DailyGiftLifePurchaseCount = 0;
  int PlayerEnteredLevelOne = 0;  // Unused.
  bool IsNeedToLoadAds = false;
  bool OneTimeRefferalCheck = false;
  bool FirstTimeInstallRefferal = false;
  bool DownloadedThroughReferral = false;  // Unused.
  bool IsUserShareThroughLink = false;
  int InstallThroughLink = 0;
  std::string referredPerson;
  SlotList<int> FirstTimeTaskShown = SlotList<int>(kLevelSlots);  // Indexed by the level number itself.
  AchievementData achievementData;
  bool cheated = false;  // The device clock ran backwards.
  SlotList<bool> ChaperFirstTimeEntry = SlotList<bool>(kLevelSlots);
  bool chapterNewPlayer = false;
  std::vector<int> LevelsCompleted;  // Levels whose completion was reported.
  bool OneTimeRecommendedPopUp = false;
  bool FreeSpinBought = false;      // One more spin at each refill.
  std::vector<int> LevelsUnlocked;  // Unused.
  int adsWatchedCount = 0;
  int adsWatchedState = 0;
  bool LoginDontShowAgainValue = false;
  bool IsUserAddedToDB = false;  // Unused.
  std::vector<int> CategoryRateUsShown;
  std::vector<RatingData> ratingsData;
  EnumLevelCategory TempCurrentLevelCategory = EnumLevelCategory::Tolv1;
  int previousCompletedLevel = 0;                                      // Unused.
  EnumLevelCategory previousLevelCategory = EnumLevelCategory::Tolv1;  // Unused.
  std::vector<LevelFolder> levelAndFolders;
  std::vector<int> CompletedLevels;  // Finished levels whose content is to be deleted.
  int referredCount = 0;
  int dailyrewardCount = 0;
  bool isInRussia = false;
  bool PackType1Free = false;
  bool PrivacyPolicyAccepted = false;
  RatingValues ratingValues;
  int PlayerSessionCount = 0;
  int sortState = 0;  // 0 new to old, 1 expert, 2 beginner.
  std::string referredPlayerId;
  bool submited = false;
  std::vector<MiniGamesData> miniGames;
  std::vector<LevelCompletionData> AllCompletedLevels;
  MiniGamesData LastCompletedMinigame;
  MiniGameLevelData miniLevelData;
  int MiniGameIndex = -1;  // -1 for none.
  GamePromotion gamePromotion;
  bool OneTimeReferralCheck = false;
  std::vector<int> DownloadingTolvChapters;
  std::vector<int> DownloadedTolvChapters;
  std::vector<int> DownloadingTolvLevels;
  std::vector<int> DownloadedTolvLevels;
  bool DontShowDownloadChapterPanel = false;
  bool DontShowDeleteChapterPanel = false;
  bool DontShowDownloadLevelPanel = false;
  bool DontShowDeleteLevelPanel = false;
  bool CanShowRateUs = false;
  bool DontShowMiniGame = false;
  bool StartingWelcomeBonusClaimed = false;
  bool FirstTimeAdsShowAppOpen = false;  // Unused.
  bool FirstCallForAnalytics = false;
  GamePromotion gamePromotionWithOutNewReleaseGift;
  int currentNewReleaseIndexGift = 0;
  GamePromotion newAdvancedGamePromotion;
  int newAdvancedGamePromotionID = 0;
  GamePromotion newAdvancedGamePromotionDailyGift;
  GamePromotion newAdvancedGamePromotionOnlyNewReleaseDailyGift;
  bool glitterConfirmation = true;
  bool FirstInstallRecord = false;
  NewRewardAddSaveData rewardedAdsData;
  int NewDailyRewardDay = 0;
  std::vector<bool> NewDayilyRewardGet = std::vector<bool>(7);
  std::vector<bool> NewDayilyRewardnotnowClickec = std::vector<bool>(7);
  std::string LastClaimDate;        // Unused.
  bool AchivementTutorial = false;  // Unused.
  bool IsAchivementHasCompleted = false;
  // Referral gold granted and saved, and not yet taken off the host's count; the id makes the take count once.
  std::string referralTakeId;
  int referralTakeAmount = 0;

  // The record with which a new player begins.
  static GameData ForFirstStart();
  void Describe(engine::Description& d);
};

}  // namespace tolv::data
