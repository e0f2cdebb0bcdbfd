#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/chapters.h"
#include "data/date_time.h"
#include "data/ids.h"
#include "data/run_state.h"
#include "data/utility/level_numbering.h"

namespace tolv::data {

// The meta game's configuration. Constants are static members; addresses and keys, which differ by installation, are
// static functions over the settings. What changes during a run is the RunState.
struct UtilityData {
  // Scenes, load ids and files.
  static constexpr const char* sceneName = "Tolv_";
  static constexpr const char* popSceneName = "PopUpScene";
  static constexpr const char* newMainMenuSceneName = "NewMainMenu";
  static constexpr const char* newMainMenu = newMainMenuSceneName;
  static constexpr const char* congratulationPage = "CongratulationPage";
  static constexpr const char* BraskAnimationPage = "BraskAnimation";
  static constexpr const char* LOADINGBARANIMATIONCLIPNAME = "Loading Bar";
  static constexpr const char* musicMixer = "Music";
  static constexpr const char* sfxMixer = "SFX";
  static constexpr int LOADPUZZLEID = 1;
  static constexpr int LOADLEVELONLINEID = 2;
  static constexpr int LOADLEVELOFFLINEID = 3;
  static constexpr int LOADEARNEDCOINSCUSTOMGAME = 4;
  static constexpr const char* onlineSaveFileName = "OlvaneSavedFile";
  static constexpr const char* onlineLevelHintSaveFileName = "OlvaneLevelHintSavedFile";
  static constexpr const char* onlineLevelDataSaveFileName = "TolvLevelDataSaveFile";
  static constexpr const char* LOCALIZATION_FILE_NAME = "localization_contentpack_level_";
  static constexpr const char* LOCALIZATION_FOLDER = "Localization";
  static constexpr const char* analytics_type = "TYPE";

  // Chapters and levels.
  static constexpr EnumLevelCategory CurrentCategory = EnumLevelCategory::Tolv56;  // Made current at every start.
  static constexpr std::array offlineLevels = {1091};                              // Built in; the rest is downloaded.
  static constexpr int comingSoon = 50;
  static constexpr int totalLevels = 1000;
  static constexpr std::array<ChapterDataPart, 4> partTwoChapters = {{
      {EnumLevelCategory::Tolv3, 27, 50},
      {EnumLevelCategory::Tolv5, 20, 35},
      {EnumLevelCategory::Tolv18, 16, 35},
      {EnumLevelCategory::Tolv30, 11, 20},
  }};
  static constexpr std::array<EnumLevelCategory, 0> newCategory = {};
  // What the chapter cards show, by chapter value.
  static constexpr std::array<int, 58> totalAchievementsText = {8, 7, 5, 5, 5, 7, 6, 11, 12, 11, 5, 4, 5, 0, 0, 0, 4};
  static constexpr std::array viewersText = {"234,972", "133,633", "130,268", "121902", "79566", "362,013",
                                             "80,804",  "6,424",   "3361",    "5060",   "5295",  "2002"};
  static constexpr std::array<const char*, 57> ratingText = [] {
    std::array<const char*, 57> texts = {"4.6", "4.7", "4.7", "4.1", "4.1", "4.5", "4.3", "4.5", "4.6", "4.2", "4.5"};
    for (const char*& text : texts) text = text ? text : "4.6";
    return texts;
  }();

  // The values of ChapterProgress::LevelState.
  static constexpr int UNLOCK_STATE = 1;
  static constexpr int LOCK_STATE = 2;
  static constexpr int COMPLETED_STATE = 3;
  static constexpr int CURRENTLY_PLAYING_STATE = 4;
  static constexpr int RESUME_STATE = 5;

  // Prices of help, in gold coins. A player who holds more than a `LessThan` balance pays the higher price.
  static constexpr int levelGlitterCost = 25;
  static constexpr int DoubleTheCoinDeductAfterLevels = 4;
  static constexpr int QuadrupleTheCoinDeductAfterLevels = 9;
  static constexpr int TWO = 1;  // The factors after those counts of completed levels; both are switched off.
  static constexpr int FOUR = 1;
  static constexpr int LessThanFourty = 40;
  static constexpr int LessThanTwenty = 20;
  static constexpr int LessThanTen = 10;
  static constexpr int COIN_FOURTY = 40;
  static constexpr int COIN_TWENTY = 20;
  static constexpr int COIN_TEN = 10;
  static constexpr int COIN_FIVE = 5;

  // Rewards.
  static constexpr int TASK_REWARD_VALUE = 5;
  static constexpr int SilverCoinRewardAdValue = 25;
  static constexpr int KeyRewardAdValue = 1;
  static constexpr int GoldCoinAdValue = 5;
  static constexpr int rewardedIntertitialAdsSilverKeys = 5;
  static constexpr int NEW_AD_TASK_NOTNOW_REWARD_VALUE = 10;
  static constexpr int NEW_AD_HIDDEN_NOTNOW_REWARD_VALUE = 10;
  static constexpr int NEW_AD_SOLVING_NOTNOW_REWARD_VALUE = 10;
  static constexpr int NEW_AD_MINIGAME_NOTNOW_REWARD_VALUE = 10;
  static constexpr int NEW_AD_PUZZLE_NOTNOW_REWARD_VALUE = 10;
  static constexpr std::array spinWheelTextValue = {2, 20, 5, 3, 30, 8, 6, 4};  // The sectors' numbers and prizes.
  static constexpr int ChallengeVictoryReward = 10;
  static constexpr int ChallengeVictoryStarReward = 3;
  static constexpr int ChallengeDefeatReward = 5;
  static constexpr int ChallengeDefeatStarReward = 1;

  // Timers, in seconds unless the name says otherwise.
  static constexpr int TwentyFourHour = 86400;
  static constexpr float AdIntervalTime = 480.0f;
  static constexpr float IsAppOpenAdIntervalTimeInMinutes = 3.0f;
  static constexpr float Pack1 = 3600.0f;  // The free help of the beginner...
  static constexpr float Pack5 = 900.0f;   // ...and of the expert.
  static constexpr int LifeleftDefault_5 = 5;
  static constexpr int timeDurationDefault_45min = 2700;

  // Leaderboards.
  static constexpr int LEADERBOARD_REPORT_RESTRICT_VALUE = 60000;  // Milliseconds; faster times are not reported.
  static constexpr int LEADERBOARD_FETCH_DATA_PEOPLE = 12;
  // The platform's board of the level at `index`; empty where it has none.
  static std::string allLeaderBoard(int index);
  // The name under which an achievement is reported; empty where it has none.
  static std::string AchievementsNames(int id);

  // Earn-coins games that pay while they are played, have lives, or run against a timer.
  static constexpr std::array allGiveCoinsRuntime = {11, 6, 8, 9};
  static constexpr std::array<int, 0> allLifeLeftSatte = {};
  static constexpr std::array<int, 0> allTimerState = {};

  // Promotion pacing.
  static constexpr int lastPromotionIndex = 2;
  static constexpr int NewlastPromotionIndex = 6;
  static constexpr int newPromotionAppClose_6 = 6;
  static constexpr int newPromotionAppClose_10 = 10;
  static constexpr const char* checkNewReleaseOrBetaRelease = "2";
  static constexpr const char* fullPromotionContentPackName = "FullPromotion";
  static constexpr FullPromotionType defaultFullPromotionType = FullPromotionType::NewReleaseGame;

  // Settings.
  static constexpr const char* gameName = "tolv";
  static std::string TimerServerLink();  // A query text is appended to it.
  // What the store's two promotion canvases open, and the promoted game's name in their analytics.
  static std::string currentFullPromotionLink();
  static std::string currentFullPromotionLinkCongratualtionPage();
  static std::string currentGameName();
  static std::string key();  // With iv(), the cipher of link tokens: 16 characters each.
  static std::string iv();
  static std::string privacyPolicy();  // Both are web pages, and empty while there is none.
  static std::string termsAndConditions();
};

}  // namespace tolv::data
