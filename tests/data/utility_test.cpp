/*
 * Checks the free functions that the game's data rests on, from level numbers, prices and time
 * text to merging, ad pacing and analytics. Functions that need nothing but their arguments run in
 * plain tests. The others read the store, the run state or the device clock, so their tests use
 * the fixture and set those up before the call.
 */
#include "data/analytics/analytics.h"
#include "data/store_fixture.h"
#include "data/utility/ad_pacing.h"
#include "data/utility/cloud_merge.h"
#include "data/utility/content_keys.h"
#include "data/utility/countdowns.h"
#include "data/utility/level_numbering.h"
#include "data/utility/schedules.h"
#include "data/utility/text_tools.h"
#include "data/utility/time_text.h"
#include "platform/device/analytics.h"

namespace tolv::data {
namespace {

using namespace std::chrono_literals;
using namespace UtilityClass;
using enum EnumLevelCategory;
using testing::ElementsAre;
using UtilityTest = StoreFixture;

TEST(Chapters, RunWithoutGapsUpToTheLastOne) {
  int next = 1;
  // The last chapter is left out because it begins at 1091, after a gap; the others must each
  // start right after the one before.
  for (const Chapter& chapter : Chapters().first<kChapterCount - 1>()) {
    EXPECT_EQ(chapter.firstLevel, next) << chapter.Number();
    next = chapter.LastLevel() + 1;
  }
  EXPECT_EQ(next, 1016);
  EXPECT_EQ(GetChapterStartEndIndex(56), std::pair(1091, 1110));
  EXPECT_EQ(GetChapterStartEndIndex(52), std::pair(0, 0));
  for (const int level : {0, 1016, 1090, 1111}) EXPECT_EQ(GetCategoryFromLevelNumber(level), Tolv1);
}

TEST(Chapters, SecondPartsContinueTheirStorysNumbers) {
  const struct {
    EnumLevelCategory category;
    // For Tolv18, level 350 is the fifth inside its chapter and is shown as 20, since 15 levels
    // come before it in the story; its walkthrough still counts 5.
    int level, inside, shown, walkthrough;
  } cases[] = {{Tolv3, 60, 9, 35, 35},
               {Tolv5, 95, 1, 20, 20},
               {Tolv18, 350, 5, 20, 5},
               {Tolv30, 576, 1, 1, 1},
               {EnumLevelCategory(52), 7, 0, 0, 0}};
  for (const auto& [category, level, inside, shown, walkthrough] : cases) {
    EXPECT_EQ(GetCurrentLevelNumberFromCategory(category, level), inside);
    EXPECT_EQ(GetCurrentLevelNumber(category, level), shown);
    EXPECT_EQ(GetCurrentLevelNumberForWalkThrough(category, level), walkthrough);
  }
}

TEST(Schedules, EndsOfChapters) {
  // Positions count from 0 and the reward falls on the last but one: 8 of 10 pays 40, while 9 pays
  // nothing.
  const int rewards[][3] = {{-1, 10, 0}, {8, 10, 40}, {9, 10, 0}, {18, 20, 50}, {33, 35, 60}, {48, 50, 75}, {0, 30, 0}};
  for (const auto& [position, count, reward] : rewards) EXPECT_EQ(GetSilverKeyRewardValue(position, count), reward);
  EXPECT_EQ(GetSilverKeyRewardValue(24, Tolv2), 55);
  EXPECT_EQ(GetSilverKeyRewardValue(23, Tolv3), 0);

  const int prices[][3] = {{1, 25, 0}, {25, 25, 11}, {26, 25, 0}, {7, 10, 7}, {35, 35, 11}, {36, 50, 11}, {50, 50, 14}};
  for (const auto& [number, count, price] : prices) EXPECT_EQ(GetLevelUnlockKeyValue(number, count), price);
  // With a chapter the number is the game-wide one: Tolv3 starts at 52, so 51 is the last level of
  // Tolv2.
  EXPECT_EQ(GetLevelUnlockKeyValue(51, Tolv2), 11);
  EXPECT_EQ(GetLevelUnlockKeyValue(176, Tolv8), 0);
}

TEST(TimeText, Formats) {
  EXPECT_EQ(SecondsToHoursFormat(90061), "25:01:01");
  EXPECT_EQ(MillisecondsToHoursFormat(61500), "00:01:01");
  // This format drops whole days, so 26 hours show as 02, whereas SecondsToHoursFormat above lets
  // the hours run to 25.
  EXPECT_EQ(FormatTimer(26h + 3min + 4s), "02:03:04");
  EXPECT_EQ(FormatTimeLeft(24h + 5s), "1d 0h 0m 5s");
  EXPECT_EQ(FormatTimeLeft(5min + 3s), "5m 3s");
  EXPECT_EQ(FormatTimeLeft(45s), "45s");
  EXPECT_EQ(datetimeToString(stringtoDateTime("2028-02-29T07:05:09").value()), "2028-02-29T07:05:09");
}

TEST_F(UtilityTest, PositionsOutsideTheirRecordChangeAndReadNothing) {
  EXPECT_EQ(ChangeCharacterOfString("0000", 2, '1'), "0010");
  EXPECT_EQ(ChangeCharacterOfString("0000", 7, '1'), "0000");
  EXPECT_EQ(ChangeCharacterOfString("0000", -1, '1'), "0000");
  EXPECT_EQ(ReplaceFirstCharacter("1101", "X"), "11X1");

  Game().bestTimeCompletions[1090].bestTimeCompletion = 75;
  for (const auto& [level, best] : {std::pair(1091, 75), {0, 0}, {-3, 0}, {2001, 0}}) {
    EXPECT_EQ(GetBestTimeCompletion(level), best) << level;
  }

  const std::vector<std::string> keys = GenerateDecreasingAndFilteredLevelNames(1092);
  ASSERT_EQ(keys.size(), 1091u);
  // Keys run downwards from 1092, and 1091 is missing, so 1090 comes second; 1092 levels less one
  // make 1091 keys.
  EXPECT_EQ(keys[1], GetTheContentKeyForLevel(1090)) << "the built-in level is left out";
  EXPECT_EQ(GetTolvContentBundleName(1091), "tolv1level1091_scenes.pack");

  EXPECT_EQ(GetLevelUnlockKeyCountValue(5, 20), 1);
  EXPECT_EQ(GetLevelUnlockKeyCountValue(6, 20), 2);
  Store().levelData.Find(Tolv49)->LevelCompleted.assign(20, UtilityData::COMPLETED_STATE);
  EXPECT_EQ(GetLevelUnlockKeyCountValue(5, 20), 2) << "ten levels completed anywhere";
  EXPECT_EQ(CalculateKey(6, 5), 2);
  EXPECT_EQ(CalculateKey(10, 0), 1);
}

TEST_F(UtilityTest, CountdownOfAnUnsetDateIsOver) {
  LifeLeft lives;
  EXPECT_EQ(CalculateTimeLeft(lives), "00:00:00");
  lives.Set(DeviceNow() - 23h);
  EXPECT_EQ(CalculateTimeLeft(lives), "1:0:0");
}

TEST_F(UtilityTest, CloudMerge) {
  std::vector<int> target = {1, 1, 2, 3};
  EXPECT_THAT(GainLevelComplete({3}, target), ElementsAre(1, 1, 2, 3));
  // Only the 3 is taken over: the cloud's 2 at the second place does not replace the 1.
  EXPECT_THAT(GainLevelComplete({3, 2, 1, 0}, target), ElementsAre(3, 1, 2, 3));
  // 4, 5 and 9 are ignored. The first place is still 1, so the call before returned a new list and
  // left the target alone.
  EXPECT_THAT(GainLevelState({4, 5, 9, 3}, target), ElementsAre(1, 1, 2, 3));

  LevelData cloud;
  cloud.Find(Tolv49)->LevelCompleted = {0, 3};
  ChangeTolvLevelState(cloud);
  EXPECT_EQ(Store().levelData.CompletedLevels(), 1);
}

TEST_F(UtilityTest, InterstitialsArePaced) {
  struct Wrappers : AdNetworks {
    bool IsAvailable(Network network, Placement) override { return network != Network::kPrimary; }
    bool IsRewardedInterstitialAvailable() override { return false; }
    void ShowInterstitial(Network) override { ++shown; }
    void ShowRewardedInterstitial() override {}
    int shown = 0;
  };
  const auto wrappers = std::make_shared<Wrappers>();
  Store().adNetworks = wrappers;
  // Waiting 480 seconds is not yet enough; the ad comes again one second later.
  for (const auto& [wait, shown] : {std::pair(0, 1), {480, 1}, {1, 2}}) {
    now_ += wait;
    PlayInterstitialAdInLevel();
    EXPECT_EQ(wrappers->shown, shown);
  }
  RunState::Get().DisableSecondaryAds = false;
  EXPECT_FALSE(isRewardedAdsAvailable()) << "only the first network that is on is asked";
}

TEST_F(UtilityTest, AnalyticsWaitForTheGateAndSpellTheirArguments) {
  // Sent before the gate opens, so it is missing from the list below.
  AnalyticsRateUs();
  RunState::Get().cloudInstantiated = true;
  AnalyticsLevelStart(1091);
  AnalyticsLevelStart();
  AnalyticsLevelExitToHomeEvent(Tolv51, 14, 25);
  // The unknown category has no name, which leaves two underscores in a row, and progress -1 falls
  // into the last band.
  AnalyticsLevelExitToHomeEvent(EnumLevelCategory(99), 1, -1);
  AnalyticsPuzzleOutOfTimeOrPuzzle(100, "PUZZLE", "RESET", "OUTOFMOVES");
  AnalyticsCongratualtions("@{0}");
  AnalyticsHintCash();

  std::vector<std::string> sent;
  // Each line holds one JSON event; Trim takes off the last line break, which would otherwise
  // leave an empty piece that does not parse.
  for (const std::string& line : Split(Trim(ReadFile(platform_->GetAnalytics().File()).value()), "\n")) {
    const Value event = Value::ParseJson(line).value();
    sent.push_back(event["event"].Text() + event["parameters"].ToJson());
  }
  EXPECT_THAT(sent,
              ElementsAre(R"(LEVEL_START{"Level":"number","LevelNumber":1091})",
                          R"(LEVEL_START{"LEVEL_STARTED":"LEVEL_START"})",
                          R"(CATEGORY_THE_TWELFTH_THUNDER_LEVEL_14{"LEVEL_EXIT_TO_HOME_14":"LEVEL_PROGRESS_21-30%"})",
                          R"(CATEGORY__LEVEL_1{"LEVEL_EXIT_TO_HOME_1":"LEVEL_PROGRESS_91_100%"})",
                          R"(RESET_OUTOFMOVES_PUZZLE{"RESET_OUTOFMOVES_PUZZLE":"RESET_OUTOFMOVES_PUZZLE_-80"})",
                          R"(@{0}{"@{0}":"@{0}"})", R"(HINT_CASH{"TYPE":"HINT_CASH"})"));
}

}  // namespace
}  // namespace tolv::data
