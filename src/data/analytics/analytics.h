/*
 * Holds a table of constant, callable rows that turn typed arguments into the names and values of
 * analytics events. A row's template arguments fix what a caller passes, and {0}, {1} and so on in
 * its strings stand for those arguments in order, counted from zero. The rows keep no state and
 * decide nothing: whether an event is due, and which of several similar rows fits, is up to the
 * caller. UtilityClass at the end takes in the whole namespace, so callers can name the rows
 * through it. Changing a string changes what is reported, while renaming a row touches only its
 * callers.
 */
#pragma once

#include "data/analytics/analytics_event.h"

// Every analytics event of the game, a row each: arguments, operation, event name, {parameter name, value}...
// A row is called like a function: `UtilityClass::AnalyticsLevelStart(1091)`. See AnalyticsPattern for the short forms.
namespace tolv::data::analytics {

using Plain = AnalyticsEvent<>;
// The types are also the order of the call: Of<Text, int> is called with a text and then a number,
// which fill {0} and {1}.
template <class... Arguments>
using Of = AnalyticsEvent<Arguments...>;
// Begins with a chapter and a level's number inside it.
template <class... Arguments>
using OfLevel = AnalyticsEvent<ChapterName, int, Arguments...>;

// The event name for rows that begin with a chapter and a level, as OfLevel does. A chapter
// written as ABC and level 3 give CATEGORY_ABC_LEVEL_3. Further arguments of such a row therefore
// start at {2}.
inline constexpr std::string_view kChapterLevel = "CATEGORY_{0}_LEVEL_{1}";
// A parameter name that many rows share; a change here renames the parameter in all of them.
inline constexpr std::string_view kType = "TYPE";
// The optional third field of a parameter. The rows set it where the value is one placeholder and
// nothing else, filled by an int; a value with text around the number, such as "@_{0}", goes
// without it.
inline constexpr bool kInteger = true;

// A level starts, ends or is left.
inline constexpr AnalyticsOverloads<Of<int>, Plain> AnalyticsLevelStart{
    {"LEVEL_START", {"Level", "number"}, {"LevelNumber", "{0}", kInteger}}, {"LEVEL_START", {"LEVEL_STARTED", "@"}}};
// The call's arguments choose the row: AnalyticsLevelEnd(12) takes the first, with LevelNumber 12,
// and AnalyticsLevelEnd() the second. The patterns stand in the order of the template's types, so
// the two lists must be changed together.
inline constexpr AnalyticsOverloads<Of<int>, Plain> AnalyticsLevelEnd{
    {"LEVEL_END", {"Level", "number"}, {"LevelNumber", "{0}", kInteger}}, {"LEVEL_END", {"LEVEL_ENDED", "@"}}};
// Here the event name says which level it is and the parameter says what happened, the other way
// round from AnalyticsLevelStart, where LEVEL_START is the event itself.
inline constexpr OfLevel<> AnalyticsLevelCategoryLevelStateEventStart{kChapterLevel, {"LEVEL_START"}};
inline constexpr OfLevel<> AnalyticsLevelCategoryLevelStateEventEnd{kChapterLevel, {"LEVEL_END"}};
inline constexpr OfLevel<> AnalyticsLevelCategoryLevelCompletedEvent{kChapterLevel, {"LEVEL_COMPLETED"}};
// The row cannot tell a first completion from a later one; the caller must know and pick between
// this and the row above.
inline constexpr OfLevel<> AnalyticsLevelCategoryFirstTimeLevelCompletedEvent{kChapterLevel,
                                                                              {"LEVEL_COMPLETED_FIRST_TIME"}};
// The difficulty is part of the parameter's name, so each difficulty needs a row of its own. The
// reported text does not mention the first time; only the row's name does.
inline constexpr OfLevel<> AnalyticsLevelCategoryFirstTimeLevelCompletedEventWithDifficultyBeginner{
    kChapterLevel, {"LEVEL_COMPLETED_BEGINNER"}};
inline constexpr OfLevel<> AnalyticsLevelCategoryFirstTimeLevelCompletedEventWithDifficultyExpert{
    kChapterLevel, {"LEVEL_COMPLETED_EXPERT"}};
inline constexpr OfLevel<> AnalyticsLevelCategoryLeaderboardShare{kChapterLevel, {"LEADERBOARD_SHARE"}};
// The level's number is used twice, in the event name and in the parameter's name. Level 3 of
// chapter ABC, with a bucket written as X, gives CATEGORY_ABC_LEVEL_3 with LEVEL_EXIT_TO_LEVELS_3
// set to LEVEL_PROGRESS_X. The two rows after it differ only in where the player went.
inline constexpr OfLevel<ProgressBucket> AnalyticsLevelExitToLevelsEvent{
    kChapterLevel, {"LEVEL_EXIT_TO_LEVELS_{1}", "LEVEL_PROGRESS_{2}"}};
inline constexpr OfLevel<ProgressBucket> AnalyticsLevelExitToHomeEvent{
    kChapterLevel, {"LEVEL_EXIT_TO_HOME_{1}", "LEVEL_PROGRESS_{2}"}};
inline constexpr OfLevel<ProgressBucket> AnalyticsLevelExitToLevelQuitEvent{
    kChapterLevel, {"LEVEL_EXIT_LEVEL_QUIT_{1}", "LEVEL_PROGRESS_{2}"}};
// The parameter has the same name as in the row without gold, and only the value grows: bucket X
// and 50 coins give LEVEL_PROGRESS_X_GOLD_COIN_50. Whoever reads the values must expect both
// forms.
inline constexpr OfLevel<ProgressBucket, int> AnalyticsLevelExitToLevelsWithGoldEvent{
    kChapterLevel, {"LEVEL_EXIT_TO_LEVELS_{1}", "LEVEL_PROGRESS_{2}_GOLD_COIN_{3}"}};
inline constexpr OfLevel<ProgressBucket, int> AnalyticsLevelExitToHomeWithGoldEvent{
    kChapterLevel, {"LEVEL_EXIT_TO_HOME_{1}", "LEVEL_PROGRESS_{2}_GOLD_COIN_{3}"}};
inline constexpr OfLevel<ProgressBucket, int> AnalyticsLevelExitToLevelQuitWithGoldEvent{
    kChapterLevel, {"LEVEL_EXIT_LEVEL_QUIT_{1}", "LEVEL_PROGRESS_{2}_GOLD_COIN_{3}"}};
// Takes the same types as OfLevel<>, but the int is the rating and not a level: chapter ABC and 5
// give CATEGORY_ABC_RATING_5. A level's number passed here would compile and be reported as a
// rating.
inline constexpr Of<ChapterName, int> AnalyticsRating{"CATEGORY_{0}_RATING_{1}", {"RATING"}};

// Frames: (the level's name, the frame's id).
inline constexpr Of<Text, int> AnalyticsPuzzleOpened{"PUZZLE_OPENED", {"", "{0}Puzzle_{1}"}};
// Opened, closed and completed share one form of value, so that a frame can be followed from event
// to event. Level name ABC and frame 2 give ABCPuzzle_2, with nothing between the name and the
// word.
inline constexpr Of<Text, int> AnalyticsPuzzleClosed{"PUZZLE_CLOSED", {"", "{0}Puzzle_{1}"}};
inline constexpr Of<Text, int> AnalyticsPuzzleCompleted{"PUZZLE_COMPLETED", {"", "{0}Puzzle_{1}"}};
inline constexpr Of<Text, int> AnalyticsPuzzleTimerChallengeAccepted{"PUZZLE_TIMER_CHALLENGE_ACCEPT",
                                                                     {"", "{0}Puzzle_{1}"}};
inline constexpr Of<Text, int> AnalyticsPuzzleTimerChallengeDecline{"PUZZLE_TIMER_CHALLENGE_DECLINE",
                                                                    {"", "{0}Puzzle_{1}"}};
// This row and the two below report the same event. An ad and coins are told apart by the
// parameter's name, and the third row adds a number instead: ABC, 2 and 5 give ABCPuzzle_2MOVES_5.
inline constexpr Of<Text, int> AnalyticsPuzzleMovesBuyMovesWatchAD{"PUZZLE_MOVES_BUY",
                                                                   {"PUZZLE_MOVES_BUY_WATCH_AD", "{0}Puzzle_{1}"}};
inline constexpr Of<Text, int> AnalyticsPuzzleMovesBuyMovesUseCoins{"PUZZLE_MOVES_BUY",
                                                                    {"PUZZLE_MOVES_BUY_USE_COINS", "{0}Puzzle_{1}"}};
inline constexpr Of<Text, int, int> AnalyticsPuzzleMovesBuyMoves{"PUZZLE_MOVES_BUY", {"", "{0}Puzzle_{1}MOVES_{2}"}};
// (global level, kind of frame, action, what ran out)
inline constexpr Of<ReportedLevel, Text, Text, Text> AnalyticsPuzzleOutOfTimeOrPuzzle{"{2}_{3}_{1}", {"", "@_{0}"}};

// Help inside a level: (chapter, number inside the chapter, the frame's id).
inline constexpr OfLevel<int> AnalyticsLevelPuzzleSkipEvent{kChapterLevel, {"PUZZLE_SKIP", "PUZZLE_NUMBER_{2}"}};
// The chapter and the level go into the event name, so the frame's id is {2}: ABC, 3 and 7 give
// CATEGORY_ABC_LEVEL_3 with PUZZLE_VIDEO set to PUZZLE_NUMBER_7.
inline constexpr OfLevel<int> AnalyticsLevelPuzzleVideoEvent{kChapterLevel, {"PUZZLE_VIDEO", "PUZZLE_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelPuzzlePaidHintEvent{kChapterLevel,
                                                                {"PUZZLE_PAID_HINT", "PUZZLE_NUMBER_{2}"}};
// The same three kinds of help as for puzzles: skip, video and paid hint. The prefix changes in
// the parameter's name and in its value, so mini game 7 is not counted as puzzle 7. Solving and
// hidden games below follow the same scheme.
inline constexpr OfLevel<int> AnalyticsLevelMiniGameSkipEvent{kChapterLevel, {"MINIGAME_SKIP", "MINIGAME_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelMiniGameVideoEvent{kChapterLevel,
                                                               {"MINIGAME_VIDEO", "MINIGAME_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelMiniGamePaidHintEvent{kChapterLevel,
                                                                  {"MINIGAME_PAID_HINT", "MINIGAME_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelSolvingSkipEvent{kChapterLevel, {"SOLVING_SKIP", "SOLVING_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelSolvingVideoEvent{kChapterLevel, {"SOLVING_VIDEO", "SOLVING_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelSolvingPaidHintEvent{kChapterLevel,
                                                                 {"SOLVING_PAID_HINT", "SOLVING_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelHiddenGameSkipEvent{kChapterLevel,
                                                                {"HIDDEN_GAME_SKIP", "HIDDEN_GAME_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelHiddenGameVideoEvent{kChapterLevel,
                                                                 {"HIDDEN_GAME_VIDEO", "HIDDEN_GAME_NUMBER_{2}"}};
inline constexpr OfLevel<int> AnalyticsLevelHiddenGamePaidHintEvent{
    kChapterLevel, {"HIDDEN_GAME_PAID_HINT", "HIDDEN_GAME_NUMBER_{2}"}};
// Concerns the level as a whole, so it takes no frame id.
inline constexpr OfLevel<> AnalyticsLevelGamePlayHintEvent{kChapterLevel, {"GAMEPLAY_HINT"}};

// Gold coins spent in a level.
inline constexpr Of<Text, int> AnalyticsPuzzleSkip{"PUZZLE_SKIPED", {kType, "Level_{0}Puzzle_{1}"}};
// PUZZLE_VIDEO is the event's name here, but a parameter's name in AnalyticsLevelPuzzleVideoEvent;
// the two are separate reports. ABC and 2 give the value Level_ABCPuzzle_2.
inline constexpr Of<Text, int> AnalyticsPuzzleVideo{"PUZZLE_VIDEO", {kType, "Level_{0}Puzzle_{1}"}};
inline constexpr Of<Text> AnalyticsWalkthrough{"WALKTHROUGH_CLICKED", {kType, "Level_{0}"}};
// What the coins went on comes first and the level second: HINT and 12 give HINT_in_L12. Both are
// Text, so the compiler does not notice a swapped pair.
inline constexpr Of<Text, Text> AnalyticsCoinsSpent{"COINS_SPENT", {kType, "{0}_in_L{1}"}};
inline constexpr Plain AnalyticsHintCash{"HINT_CASH", {kType, "@"}};
// With a name alone, the event has no parameters in its row; what happened must be clear from the
// name.
inline constexpr Plain AnalyticsCLICK_GLITTER{"CLICK_GLITTER"};
inline constexpr Plain AnalyticsPURCHASE_YES_GLITTER{"PURCHASE_YES_GLITTER"};
inline constexpr Plain AnalyticsPURCHASE_NO_GLITTER{"PURCHASE_NO_GLITTER"};

// Ads.
inline constexpr Plain AnalyticsRewardedAdOpen{"REWARDED_AD_OPEN", {kType, "@"}};
inline constexpr Plain AnalyticsRewardedAdKeyOpen{"REWARDED_AD_OPEN_KEY", {kType, "@"}};
// The free spin wheel's row below reports the same event, and only the value of TYPE separates the
// two. The key's and the other store's buttons have events of their own.
inline constexpr Plain AnalyticsRewardedBtnClicked{"REWARDED_AD_CLICKED", {kType, "@"}};
inline constexpr Plain AnalyticsRewardedAltStoreAdsBtnClicked{"REWARDED_AD_CLICKED_ALTSTORE", {kType, "@"}};
// The same event as AnalyticsDailyCoinFreeWith3XAd, also without a parameter, so a report does not
// show which of the two was called.
inline constexpr Plain AnalyticsRewardedBtnWatchAdClicked{"DAILYREWARDWATCHAD"};
inline constexpr Plain AnalyticsRewardedBtnLevelEndWatchAd{"LEVELENDWATCHAD"};
inline constexpr Plain AnalyticsRewardedBtnFreeSpinWheelClicked{"REWARDED_AD_CLICKED",
                                                                {kType, "REWARDED_AD_CLICKED_FREE_SPIN_WHEEL"}};
inline constexpr Plain AnalyticsRewardedKeyBtnClicked{"REWARDED_AD_CLICKED_KEY", {kType, "@"}};
// The event begins with REWARDED and its parameter with REWARD, here and in the key's row, so a
// search for one spelling misses the other.
inline constexpr Plain AnalyticsRewardedAdSuccess{"REWARDED_AD_SUCCESS", {"REWARD_AD_SUCCESS", "REWARDED_AD"}};
inline constexpr Plain AnalyticsRewardedAd_Key_Success{"REWARDED_AD_SUCCESS_KEY",
                                                       {"REWARD_AD_SUCCESS_KEY", "REWARDED_AD"}};
// Request, success and failure are separate events, while the value names the kind of ad and stays
// the same. The rewarded interstitials below are built alike.
inline constexpr Plain AnalyticsInterstitialAdRequest{"INTERSTITIAL_AD_REQUEST", {"", "INTERSTITIAL_AD"}};
inline constexpr Plain AnalyticsInterstitialAdSuccess{"INTERSTITIAL_AD_SUCCESS", {"", "INTERSTITIAL_AD"}};
inline constexpr Plain AnalyticsInterstitialFail{"INTERSTITIAL_AD_FAIL", {"", "INTERSTITIAL_AD"}};
inline constexpr Plain AnalyticsRewardedInterstitialAdRequest{"REWARDED_INTERSTITIAL_AD_REQUEST",
                                                              {"", "REWARDED_INTERSTITIAL_AD"}};
inline constexpr Plain AnalyticsRewardedInterstitialFail{"REWARDED_INTERSTITIAL_AD_FAIL",
                                                         {"", "REWARDED_INTERSTITIAL_AD"}};
inline constexpr Plain AnalyticsRewardedInterstitialAdSuccess{"REWARDED_INTERSTITIAL_AD_SUCCESS",
                                                              {"", "REWARDED_INTERSTITIAL_AD"}};
inline constexpr Of<Text> AnalyticsAdNetwork{"ADNETWORK", {"", "@_{0}"}};
inline constexpr Of<int> AnalyticsAdsCount{"ADS_WATCHED_COUNT", {"", "@_{0}"}};

// Reward claims.
inline constexpr Plain AnalyticsRewardedBtnClicked_Task{"REWARDED_AD_CLICKED_TASK"};
inline constexpr Of<int> AnalyticsDailyRewardNew{"Daily_Reward", {"Day", "number"}, {"DayCount", "{0}", kInteger}};
// The level comes first and the item inside it second, each as an integer parameter: (12, 3) gives
// Level 12 and Puzzle 3. Both are ints, so a swapped call compiles and reports the wrong pair. The
// task, hidden game, solving and mini game rewards below take the same order and rename only the
// event and the second parameter.
inline constexpr Of<int, int> AnalyticsPuzzleRewardNew{
    "PUZZLE_REWARD", {"Level", "{0}", kInteger}, {"Puzzle", "{1}", kInteger}};
inline constexpr Of<int, int> AnalyticTaskRewardNew{
    "TASK_REWARD", {"Level", "{0}", kInteger}, {"Task", "{1}", kInteger}};
inline constexpr Of<int, int> AnalyticHiddenRewardNew{
    "HIDDEN_GAME_REWARD", {"Level", "{0}", kInteger}, {"Hidden", "{1}", kInteger}};
inline constexpr Of<int, int> AnalyticSolvingRewardNew{
    "SOLVING_REWARD", {"Level", "{0}", kInteger}, {"Solving", "{1}", kInteger}};
inline constexpr Of<int, int> AnalyticMiniGameRewardNew{
    "MINIGAME_REWARD", {"Level", "{0}", kInteger}, {"MiniGame", "{1}", kInteger}};

// The daily gift.
inline constexpr Plain AnalyticsDailyCoinFree{"DAILYREWARD", {"", "@_COIN_FREE"}};
inline constexpr Plain AnalyticsDailyCoinFreeWith3XAd{"DAILYREWARDWATCHAD"};
// Coins, keys, timers and lives all report DAILYREWARD, and the ending of the value tells which
// gift it was and whether it was free.
inline constexpr Plain AnalyticsDailyKeyFree{"DAILYREWARD", {"", "@_KEY_FREE"}};
inline constexpr Plain AnalyticsDailyTimerFree{"DAILYREWARD", {"", "@_TIMER_FREE"}};
inline constexpr Plain AnalyticsDailyLifeFree{"DAILYREWARD", {"", "@_LIFE_FREE"}};
// The number stands right before AD: 2 gives a value that ends in _COIN_2AD. The three rows below
// do the same for keys, timers and lives.
inline constexpr Of<int> AnalyticsDailyCoinAds{"DAILYREWARD", {"", "@_COIN_{0}AD"}};
inline constexpr Of<int> AnalyticsDailyKeyAds{"DAILYREWARD", {"", "@_KEY_{0}AD"}};
inline constexpr Of<int> AnalyticsDailyTimerAds{"DAILYREWARD", {"", "@_TIMER_{0}AD"}};
inline constexpr Of<int> AnalyticsDailyLifeAds{"DAILYREWARD", {"", "@_LIFE_{0}AD"}};
// Four ints in the order coins, keys, timer, life. Nothing but their position tells them apart, so
// check the order at the call: (1, 0, 2, 0) means coins at 1 and the timer at 2.
inline constexpr Of<int, int, int, int> AnalyticsDailyReward{
    "DAILYREWARD", {"", "@_CoinsFreeStage_{0}_KeysFreeStage_{1}_TimerFreeStage_{2}_LifeFreeStage_{3}"}};
inline constexpr Of<int> AnalyticsDailyRewardCount{"DAILY_REWARD_COUNT", {"", "@_{0}"}};

// The spin wheel and the earn-coins games.
inline constexpr Of<Text> FreeSpinWheelSlot{"SPIN_WHEEL", {"SPIN_WHEEL_REWARD", "{0}"}};
inline constexpr Plain AnalyticsCheatedPerson{"CHEATEDPERSON"};
inline constexpr Plain AnalyticsEarnedCoinPuzzleBtn{"EARNEDCOINGAMEBTN", {kType, "EARNEDCOINGAME_BTN"}};
// Entry and exit use the same parameter name and take the game as text; the event's name says
// which of the two it was. Pass the same text to both, or the pairs will not match.
inline constexpr Of<Text> AnalyticsEarnedCoinPuzzleEntry{"EARNEDCOINGAMEENTRY", {"EARNEDCOINGAME_SELECTED", "{0}"}};
inline constexpr Plain AnalyticsDailyPuzzle{"DAILY_PUZZLE", {kType, "@"}};
inline constexpr Of<Text> AnalyticsDailyPuzzleCompleted{"DAILY_PUZZLE_COMPLETED", {"", "DailyPuzzle_{0}"}};
inline constexpr Of<Text> AnalyticsEarnedCoinPuzzleExit{"EARNEDCOINGAMEEXIT", {"EARNEDCOINGAME_SELECTED", "{0}"}};

// Menus and settings.
inline constexpr Plain AnalyticsNewRelease{"NEW_RELEASE", {kType, "@"}};
inline constexpr Plain AnalyticsMoreGames{"MOREGAMES", {kType, "MOREGAMES_CLICKED"}};
inline constexpr Of<Text> AnalyticsLanguage{"LANGUAGE", {"LANGUAGE_SELECTED", "{0}"}};
inline constexpr Plain AnalyticsRateUs{"RATE", {"RATING_EVENT", "@"}};
inline constexpr Plain AnalyticsTitleShare{"TITLE_SHARE", {kType, "@"}};
inline constexpr Plain AnalyticsDifficultyBeginner{"DIFFICULTY_BEGINNER"};
inline constexpr Plain AnalyticsDifficultyExpert{"DIFFICULTY_EXPERT"};
// On and off are two events and not two values of one, as for the voice-over below, so a new
// switch of this kind needs two rows.
inline constexpr Plain HintdeductionPopUpON{"HINT_DEDUCTION_POPUP_ON", {kType, "@"}};
inline constexpr Plain HintdeductionPopUpOFF{"HINT_DEDUCTION_POPUP_OFF", {kType, "@"}};
inline constexpr Plain VoiceOverON{"VOICE_OVER_ON", {kType, "@"}};
inline constexpr Plain VoiceOverOFF{"VOICE_OVER_OFF", {kType, "@"}};
inline constexpr Plain AnalyticsForWhatsAppNumber{"WhatsApp_Number_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsForInstagram{"Instagram_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsForFaceBook{"FaceBook_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsForTwitter{"Twitter_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsForWhatsAppChannel{"WhatsApp_Channel_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsForMail{"Mail_Clicked", {kType, "@"}};
inline constexpr Plain AnalyticsPlayerEntry{"APP_OPEN", {kType, "PLAYER_ENTRY"}};
// The text is whatever AchievementName makes of its argument; the row adds nothing around it.
inline constexpr Of<AchievementName> AddAchievementsAnalytics{"ACHIEVEMENTS", {"", "{0}"}};

// Friends and referrals.
inline constexpr Plain AnalyticsChallengeFriends{"CHALLENGE_FRIENDS"};
inline constexpr Plain AnalyticsChallengeFriendsStarted{"CHALLENGE_FRIENDS_STARTED"};
inline constexpr Plain AnalyticsChallengeFriendsCompleted{"CHALLENGE_FRIENDS_COMPLETED"};
inline constexpr Plain AnalyticsChallengeFriendsRetry{"CHALLENGE_FRIENDS_RETRY"};
inline constexpr Plain AnalyticsDonate{"DONATE"};
inline constexpr Plain AnalyticsBorrow{"BORROW"};
inline constexpr Plain ReferralShareFirstClick{"REFERRAL", {"", "@_FIRST_SHARED"}};
// The five rows from the first share to the install all report REFERRAL and differ only in the
// value, so a new one needs an ending that none of them has.
inline constexpr Plain AnalyticsReferralSharedBtn{"REFERRAL", {"", "@_SHARED"}};
inline constexpr Plain ReferralShareFirstClickLevelComplete{"REFERRAL", {"", "@_FIRST_SHARED_LEVEL_COMPLETE"}};
inline constexpr Plain AnalyticsReferralSharedBtnLevelComplete{"REFERRAL", {"", "@_SHARED_LEVEL_COMPLETE"}};
inline constexpr Plain InstallThroughReferral{"REFERRAL", {"", "INSTALL_THROUGH_REFERRAL"}};
inline constexpr Plain AnalyticsClaimReward{"REFERRAL_REWARD", {"", "@_CLAIMED"}};
inline constexpr Of<int> AnalyticsReferredCount{"REFERRED_COUNT", {"", "@_{0}"}};
inline constexpr Plain AnalyticsReferralReceive{"REFFERAL_RECEIVED", {kType, "@"}};

// Promotion.
inline constexpr Of<Text> FullPromotionName{"Promotion_{0}", {"Promotion", "@"}};
inline constexpr Plain FullPromotionDailyRewardGiftN{"DailyRewardPromotionNew"};
inline constexpr Plain FullPromotionDailyRewardGiftOthers{"DailyRewardPromotionOthers"};
inline constexpr Plain FullPromotionCongGiftN{"CongratulationPromotion"};
inline constexpr Plain FullPromotionCongGiftOthers{"CongratulationPromotionOthers"};
// Shares its event with the row below. This one carries the caller's text under an empty parameter
// name, the other a fixed value under TYPE.
inline constexpr Of<Text> AnalyticsMoreGamesNews{"NEW_RELEASE_NEWS", {"", "{0}"}};
inline constexpr Plain AnalyticsNewReleaseNEWS{"NEW_RELEASE_NEWS", {kType, "@"}};
// The caller's text is the whole event name, with no prefix to keep it apart, so a text equal to
// another row's event is counted with that event.
inline constexpr Of<Text> AnalyticsCongratualtions{"{0}"};
inline constexpr Of<Text> AnalyticsFullPromotion{"FULL_PROMOTION", {kType, "{0}"}};
inline constexpr Plain AnalyticsPromoCoinGet{"COINS_RECEIVED_PROMO_CODE", {kType, "@"}};
inline constexpr Plain AnalyticsForInstagramPromoCode{"Instagram_PromoCode", {kType, "@"}};
inline constexpr Plain AnalyticsForWhatsappPromoCode{"WhatsApp_PromoCode", {kType, "@"}};
inline constexpr Plain AnalyticsForTwitterPromoCode{"Twitter_PromoCode", {kType, "@"}};
inline constexpr Plain AnalyticsForFacebookPromoCode{"FaceBook_Promocode", {kType, "@"}};

// Level content.
inline constexpr Of<int> AnalyticsChapterBundleDownload{"CHAPTER_DOWNLOAD", {"", "@_{0}"}};
// The chapter rows take the same single int, so only the event's name says whether 12 is a chapter
// or a level; choosing the wrong row still compiles.
inline constexpr Of<int> AnalyticsLevelBundleDownload{"LEVEL_DOWNLOAD", {"", "@_{0}"}};
inline constexpr Of<int> AnalyticsChapterBundleDelete{"CHAPTER_DELETE", {"", "@_{0}"}};
inline constexpr Of<int> AnalyticsLevelBundleDelete{"LEVEL_DELETE", {"", "@_{0}"}};
// Each server has an event of its own without parameters, so the choice between them shows only in
// which row is called.
inline constexpr Plain AnalyticsLoadCloudServer{"LOAD_CLOUD_SERVER"};
inline constexpr Plain AnalyticsLoadQuenServer{"LOAD_Quen_SERVER"};

}  // namespace tolv::data::analytics

namespace tolv::data::UtilityClass {
using namespace analytics;
}
