/*
 * Gives the game record its values for a new player and the list of fields that are stored. The
 * two serve different moments: ForFirstStart builds a record where there is nothing to load, while
 * Describe is what the JSON code goes by when RecordFile saves or loads one. The list is kept by
 * hand beside the struct, so a member added there but not here still compiles, yet is lost at each
 * save.
 */
#include "data/records/game_data.h"

namespace tolv::data {

// Differs from a plain GameData{} in these five flags alone. RecordFile::Load fills a plain one,
// so a flag that an older file lacks loads as the member's default and not as the value set here.
GameData GameData::ForFirstStart() {
  // The member initializers supply the rest, such as 10 hints, 1 skip and language code 0.
  GameData record;
  record.AlreadyPlayed = true;
  record.chapterNewPlayer = true;
  record.FirstTimeInstallRefferal = true;
  record.OneTimeRecommendedPopUp = true;
  // Only this member of the nested record changes; the others keep the defaults of their own type.
  record.DailyGiftOffer.completed = true;
  return record;
}

// The member names are the keys in the file, so odd spellings such as NewDayilyRewardGet have to
// stay. If GoldCoinCount were renamed, an existing file would lack the new key and the player's
// gold would load as 0.
void GameData::Describe(engine::Description& d) {
  // TimerStart and TimerEnd are left out on purpose of the format: Load replaces the whole record,
  // so after it both hold DateTime's zero, the start of 1970, which is not kNoDateTime. The two
  // referralTake fields must both be listed, since the id and the amount of a grant not yet taken
  // off the host's count have to outlast a restart together.
  TOLV_FIELDS(
      CurrentLevel, GoldCoinCount, SilverCoinCount, SilverKeyCount, HintCount, SkipCount, VideoCount, KeyCount,
      MusicVolume, SFXVolume, IsVoiceOverOn, NeedHintConfirmation, IsFreeForNow, PackTimer, PackType1, PackType5,
      PackDate, PackMonth, PackYear, TotalStarCount, RewardedAdID, CurrentLevelCategory, VideoCountAdsWatchCount,
      PiggyBankFreeReward1, SpinCount, EarnCoinsP3OnceCompleted, EarnCoinsP4OnceCompleted, FreeSpinCount, FreeSpinIndex,
      FreeSpinTimeSpan, random, watchAds, effectSound, currentLanguage, startLanguage, currentLang, isPlayerInLevel,
      noNeedHintConfirmation, percentageOfPlayingLevel, rateUs, popUpId, ReferralLink, _numTotalLevels,
      _numTotalLanguage, lastLevelCompletedTime, playerBestLevelCompletionTime, currentlyPlayingLevel, levelState,
      levelCompleted, uniqueRedeemId, referred, usedRedeemCode, musicMover, soundMover, isXmlDownloaded,
      promotionCondition, promotionLevelCompletion, promotionLvlCompletion, numOfTimeAppClose, promotionappClose,
      promotionNormallyGoToLevel, linkText, inprogress, DAILYPUZZLE, DAILYREWARD, stars, ischeckUpdate, LevelId,
      loadingPageId, congratulationPageId, currentLevelForPurchase, ONE_LEVEL_KEYS_ID, ONE_LEVEL_KEYS,
      DAILY_REWARD_KEYS, isFirstDailyReward, isVoiceOver, isGamePaused, newsVersionXml, comingSoon, coinsSpent,
      DailyPuzzleVersion, DailyPuzzleVersionBool, dailyPuzzleState, dailyPuzzlePaidHint, firstTimeLogin,
      updateChecker_1, referralCreated, savepromocode, newPromoCode, newPromotionIndex, referralGiveCoinsID, isReferred,
      isConsentFormShown, newPromotionScenario, newPromotionScenarioCompleted, afterfirstdayScenarioAppOpenClose,
      appOpenClose, appExit, firstDayTime, secondDayTime, currentScenarioGameID, offerID, offerTime,
      isIdAddedInDatabase, isShared, currentint, IsOldUsers, dailyPuzzleStage, dailyPuzzleStage1, dailyPuzzleStage2,
      dailyPuzzleStage3, AlreadyPlayed, IsDifficultSelected, IsDifficultOfferUsed, DifficultBeginner, DifficultyExpert,
      NewPuzzleunlimitedOutofvalue, LevelGlitterSave, IsglitterFreeOpenedOnFirstFile, EarnCoinsP2OnceCompleted,
      easyMemoryGameTimeData, lifeLeftBallShooterGame, FreeSpinWheelTimeSpan, earnedCoinsLevelCompleteCheck,
      bestTimeCompletions, DailyGiftOffer, DailyGiftCoinPurchaseCount, DailyGiftKeyPurchaseCount,
      DailyGiftTimer1PurchaseCount, DailyGiftTimer2PurchaseCount, DailyGiftLifePurchaseCount, PlayerEnteredLevelOne,
      IsNeedToLoadAds, OneTimeRefferalCheck, FirstTimeInstallRefferal, DownloadedThroughReferral,
      IsUserShareThroughLink, InstallThroughLink, referredPerson, FirstTimeTaskShown, achievementData, cheated,
      ChaperFirstTimeEntry, chapterNewPlayer, LevelsCompleted, OneTimeRecommendedPopUp, FreeSpinBought, LevelsUnlocked,
      adsWatchedCount, adsWatchedState, LoginDontShowAgainValue, IsUserAddedToDB, CategoryRateUsShown, ratingsData,
      TempCurrentLevelCategory, previousCompletedLevel, previousLevelCategory, levelAndFolders, CompletedLevels,
      referredCount, dailyrewardCount, isInRussia, PackType1Free, PrivacyPolicyAccepted, ratingValues,
      PlayerSessionCount, sortState, referredPlayerId, submited, miniGames, AllCompletedLevels, LastCompletedMinigame,
      miniLevelData, MiniGameIndex, gamePromotion, OneTimeReferralCheck, DownloadingTolvChapters,
      DownloadedTolvChapters, DownloadingTolvLevels, DownloadedTolvLevels, DontShowDownloadChapterPanel,
      DontShowDeleteChapterPanel, DontShowDownloadLevelPanel, DontShowDeleteLevelPanel, CanShowRateUs, DontShowMiniGame,
      StartingWelcomeBonusClaimed, FirstTimeAdsShowAppOpen, FirstCallForAnalytics, gamePromotionWithOutNewReleaseGift,
      currentNewReleaseIndexGift, newAdvancedGamePromotion, newAdvancedGamePromotionID,
      newAdvancedGamePromotionDailyGift, newAdvancedGamePromotionOnlyNewReleaseDailyGift, glitterConfirmation,
      FirstInstallRecord, rewardedAdsData, NewDailyRewardDay, NewDayilyRewardGet, NewDayilyRewardnotnowClickec,
      LastClaimDate, AchivementTutorial, IsAchivementHasCompleted, referralTakeId, referralTakeAmount);
}

}  // namespace tolv::data
