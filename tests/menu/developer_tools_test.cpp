/*
 * Checks when the menu offers its promotion poster, and what the developer panel does to the save
 * and the cloud boards. The first three tests call the menu's functions directly: the offer
 * functions take a GameData, return how the poster is to be shown and write their progress back
 * into it, so the expectations cover both. The last test taps the panel's buttons in a running
 * menu and reads the results from the shared DataManager and the platform's boards.
 */
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "engine/scene/loader.h"
#include "menu/developer/developer_tools.h"
#include "platform/online/boards.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;
using data::GameData;
using menu::PosterShowing;

TEST(DeveloperTools, TheOfferStepsThroughItsConditionsAndEndsAtTheLastIndex) {
  struct Case {
    std::string condition;
    std::vector<int> levels;
    int appClose, promotionAppClose, toLevel, index;
    PosterShowing shown;
    std::string conditionAfter;
    int indexAfter;
  };
  // Neighbouring rows isolate a condition: the first two differ only in the second level's mark,
  // the third and fourth only in numOfTimeAppClose, where 3 against a promotionappClose of 3 shows
  // nothing but 2 against 3 moves "100" to "110". At "111" the condition stays and the index
  // climbs instead, until index 2 shows nothing even with both levels marked.
  for (const Case& c : {
           Case{"000", {1, 1}, 3, 0, 0, 0, PosterShowing::kDelayed, "100", 0},
           Case{"000", {1, 0}, 3, 0, 0, 0, PosterShowing::kNone, "000", 0},
           Case{"100", {1, 1}, 3, 3, 0, 0, PosterShowing::kNone, "100", 0},
           Case{"100", {1, 1}, 2, 3, 0, 0, PosterShowing::kDelayed, "110", 0},
           Case{"110", {1, 1}, 3, 0, 3, 0, PosterShowing::kDelayed, "111", 0},
           Case{"111", {1, 1}, 3, 0, 6, 0, PosterShowing::kDelayed, "111", 1},
           Case{"111", {1, 1}, 3, 0, 10, 1, PosterShowing::kDelayed, "111", 2},
           Case{"000", {1, 1}, 3, 0, 10, 2, PosterShowing::kNone, "000", 2},
       }) {
    GameData game;
    game.promotionCondition = c.condition;
    game.promotionLvlCompletion = c.levels;
    game.numOfTimeAppClose = c.appClose;
    game.promotionappClose = c.promotionAppClose;
    game.promotionNormallyGoToLevel = c.toLevel;
    game.newPromotionIndex = c.index;
    EXPECT_EQ(menu::PromotionCheck(game), c.shown) << c.condition << " " << c.toLevel;
    EXPECT_EQ(game.promotionCondition, c.conditionAfter) << c.condition;
    EXPECT_EQ(game.newPromotionIndex, c.indexAfter) << c.condition;
  }
}

// All calls share one GameData, so their order matters: each expectation starts from the rung the
// previous call left.
TEST(DeveloperTools, TheTwoDayOfferClimbsOneRungForEveryThreeOpenings) {
  const data::DateTime now = *data::ParseDateTime("2026-12-29T10:00:00", "yyyy-MM-ddTHH:mm:ss");
  GameData game;
  game.levelCompleted[0] = game.levelCompleted[1] = game.levelCompleted[2] = data::UtilityData::COMPLETED_STATE;
  EXPECT_EQ(menu::NewPromotionAddon(game, now), PosterShowing::kDelayed);
  EXPECT_EQ(game.firstDayTime, "2026-12-29T10:00:00");
  EXPECT_EQ(game.secondDayTime, "2026-12-30T10:00:00");
  EXPECT_EQ(game.newPromotionScenarioCompleted, 1);
  // Nothing more until the game has been opened three times.
  EXPECT_EQ(menu::NewPromotionAddon(game, now), PosterShowing::kNone);
  game.afterfirstdayScenarioAppOpenClose = 3;
  EXPECT_EQ(menu::NewPromotionAddon(game, now), PosterShowing::kDelayed);
  EXPECT_EQ(game.newPromotionScenarioCompleted, 2);
  // Four more openings counts lift the rung from 2 to 6. The time passed is 48 hours on, already
  // beyond secondDayTime, and the climb still goes by the count.
  for (const int opens : {6, 9, 12, 15}) {
    game.afterfirstdayScenarioAppOpenClose = opens;
    EXPECT_EQ(menu::NewPromotionAddon(game, now + std::chrono::hours(48)), PosterShowing::kDelayed) << opens;
  }
  EXPECT_EQ(game.newPromotionScenarioCompleted, 6);
  game.appExit = 3;
  EXPECT_EQ(menu::NewPromotionAddon(game, now), PosterShowing::kAtOnce);
  EXPECT_EQ(game.appExit, 0);
  game.newPromotionIndex = data::UtilityData::lastPromotionIndex;
  // Set again because the call before spent the count down to 0; without it, kNone could come from
  // the empty count instead of the last index.
  game.appExit = 3;
  EXPECT_EQ(menu::NewPromotionAddonIOS(game, 10), PosterShowing::kNone);
}

TEST(DeveloperTools, ChapterTenSendsMadeUpTimesOnlyForTheLevelsThatHaveCloudBoards) {
  // Bounds 219 and 225 give six names, not seven.
  EXPECT_EQ(menu::CloudBoardsOfLevels(219, 225),
            (std::vector<std::string>{"Tolv10_Level_20", "Tolv10_Level_21", "Tolv10_Level_22", "Tolv10_Level_23",
                                      "Tolv10_Level_24", "Tolv10_Level_25"}));
  engine::Random random(7);
  for (int i = 0; i < 50; ++i) {
    const int time = menu::MadeUpTime(random);
    // Both ends are allowed, in whole thousands: 900'000 passes, 900'500 does not.
    EXPECT_TRUE(time >= 900'000 && time <= 1'199'000 && time % 1000 == 0) << time;
  }
}

// The panel, as a development build puts it over the menu.
TEST(DeveloperTools, ThePanelsButtonsChangeTheSaveAndFillTheBoards) {
  Driver driver;
  StartAtQuietMenu(driver);
  Object& menu = *driver.Find("home")->Parent();
  Instantiate("developer/tools", menu);
  DataManager& store = DataManager::Get();
  // Starting from amounts other than zero, so that the zeros below can only come from the buttons.
  store.gameData.GoldCoinCount = 40;
  store.gameData.KeyCount = 4;
  driver.Tap("open_tools");
  driver.Tap("tools_panel.zero_gold");
  driver.Tap("tools_panel.zero_keys");
  driver.Tap("tools_panel.solve_24");
  EXPECT_EQ(store.gameData.GoldCoinCount, 0);
  EXPECT_EQ(store.gameData.KeyCount, 0);
  const data::ChapterProgress& first = *store.levelData.Find(data::EnumLevelCategory::Tolv1);
  // The array counts from 0: entry 23 is the 24th level, and entry 24 must stay untouched.
  EXPECT_EQ(first.LevelCompleted[23], data::UtilityData::COMPLETED_STATE);
  EXPECT_NE(first.LevelCompleted[24], data::UtilityData::COMPLETED_STATE);

  driver.Tap("tools_panel.cloud_10");
  driver.Wait(2);
  const auto loaded = platform::Platform::Get().GetCloudBoards().LoadOwn("Tolv10_Level_25");
  // The load finishes in a later frame, so its result is read only once it is done.
  driver.Expect("the last board's time", [&] { return loaded.IsDone(); });
  ASSERT_TRUE(loaded.Result().Ok());
  EXPECT_GE(loaded.Result().value.score, 900'000);

  // The staged offer brings up the poster of the newest game.
  store.gameData.promotionLvlCompletion = {1, 1};
  driver.Tap("tools_panel.offer");
  EXPECT_EQ(store.gameData.promotionCondition, "100");
  driver.Reach("new_release.install");
}

}  // namespace
}  // namespace tolv::playtest
