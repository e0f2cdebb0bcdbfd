/*
 * Checks that solving times reach the boards in the right order and that achievements unlock under
 * the right conditions. A time enters either through a level played to its end or by loading the
 * result page directly, and is read back from the text on the board. Tests with several players
 * share one host in a temporary folder and give each player a new driver. The host and user name
 * overrides are global, so they are cleared before such a test ends.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "app/game.h"
#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "host/host.h"
#include "host/host_process.h"
#include "meta/achievement_manager.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"
#include "timed_solve.h"

namespace tolv::playtest {
namespace {

// Each installation has a folder of its own, plays the level by taps, and takes so long before its last move.
TEST(ScoreBoard, InstallationsOnOneHostSeeEachOthersTimesInOrder) {
  // The trial runs happen in this constructor, before the host is overridden, so their times do
  // not end up on the board under test.
  TimedSolve timed(974, {.skip = true});
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-boards-{}", getpid());
  std::string texts;
  {
    const host::HostProcess host(folder, fmt::format("--packs '{}'", app::PackFolder().string()));
    Settings::Override("host", host.Address());
    // The half seconds keep the clock away from the edge of a whole one: 250.5 still shows as
    // 00:04:10 if the finish comes slightly early or late.
    for (const auto& [name, seconds] : {std::pair("Ann", 300.5f), {"Bo", 250.5f}, {"Cy", 400.5f}}) {
      Settings::Override("user_name", name);
      Driver driver;
      timed.SolveAt(driver, seconds);
      driver.Tap("result.times");
      driver.Wait(1);
      texts = Join(driver.Texts(), " ");
    }
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
  EXPECT_THAT(texts, testing::HasSubstr("1. Bo 00:04:10 2. Ann 00:05:00 3. Cy 00:06:40"));
}

// No level can be solved so soon, so only a doctored game could send such a time.
TEST(ScoreBoard, ATimeTooQuickToBeBelievedIsNeitherSentNorShown) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-quick-{}", getpid());
  const host::Host host({.data = folder, .packs = app::PackFolder()});
  Settings::Override("host", host.BaseAddress());
  std::string texts;
  for (const auto& [name, seconds] : {std::pair("Cheat", 59.0f), {"Ann", 300.0f}}) {
    Settings::Override("user_name", name);
    Driver driver;
    driver.OpenLevel(974);
    FindByType<data::BaseGameManager>()->LoadCongratulationsPage(0, seconds);
    driver.Tap("result.times");
    driver.Wait(1);
    texts = Join(driver.Texts(), " ");
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
  // Ann in first place shows that the 59 seconds took no rank. The second check makes sure the
  // name is not listed further down either.
  EXPECT_THAT(texts, testing::HasSubstr("1. Ann 00:05:00"));
  EXPECT_THAT(texts, testing::Not(testing::HasSubstr("Cheat")));
}

TEST(ScoreBoard, TheTopThreeComeOnceWithALevelsFirstTask) {
  Driver driver;
  driver.OpenLevel(974);
  FindByType<data::BaseGameManager>()->LoadCongratulationsPage(0, 200);
  driver.Wait(2);
  driver.OpenLevel(974);
  driver.Wait(8);
  driver.Tap("cutscene_skip");
  driver.Reach("top_three.close");
  EXPECT_TRUE(driver.Shows("00:03:20"));
  driver.Restart();
  driver.OpenLevel(974);
  // The first showing has to be remembered across the restart. When all is well, this waits the
  // full 8 seconds for a board that does not come.
  EXPECT_FALSE(driver.WaitFor([&] { return driver.Find("board_page") != nullptr; }, 8));
}

TEST(ScoreBoard, AnEarlyLevelReportsToThePlatformAndAnInventedTimeOnlyOnce) {
  Driver driver;
  StartAtQuietMenu(driver);
  data::GameData& game = data::DataManager::Get().gameData;
  game.CurrentLevelCategory = data::EnumLevelCategory::Tolv1;
  data::RunState::Get().LEVEL_SKIPED = true;
  // The skip flag is raised once, before the loop, while both levels get the same stored best of
  // 300 seconds. Only the second round may show it as 00:05:00; the first has to list an entry
  // without it.
  for (const int level : {5, 6}) {
    game.CurrentLevel = level;
    game.bestTimeCompletions[level - 1] = {true, 300, 300};
    World::Get().LoadScene(data::UtilityData::congratulationPage);
    driver.Wait(2);
    driver.Tap("result.times");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("1."));
    EXPECT_EQ(driver.Shows("00:05:00"), level == 6);
  }
}

TEST(Achievements, OneCountsOnlyOnceItsReportHasArrived) {
  Driver driver;
  StartAtQuietMenu(driver);
  data::DataManager::Get().gameData.achievementData.FreeSpinWheelCount = 10;
  // The count of 10 stays the same in both rounds. The offline check must leave 46 locked without
  // using up the chance, so that the next one can still unlock it.
  for (const bool offline : {true, false}) {
    platform::Platform::Get().GetWeb().SetOffline(offline);
    meta::AchievementManager::Get().CheckGoals();
    driver.Wait(0.5f);
    EXPECT_EQ(meta::AchievementManager::IsUnlocked(46), !offline);
  }
}

// The notice comes over the page on which it is earned; its title must stay readable: the daily gift, the tallest
// panel, and the level's end.
TEST(Achievements, TheNoticeLeavesThePagesTitleClear) {
  Driver driver;
  const auto expectClear = [&](int achievement, std::string_view title) {
    meta::AchievementManager::Get().UnlockAcheivementById(achievement);
    driver.Wait(0.5f);
    // A failed assertion here leaves only the lambda, not the test, but it does so before the
    // bounds are compared.
    ASSERT_TRUE(driver.Find("unlocked")->IsVisible());
    for (const char* part : {"unlocked", "unlocked.trophy"}) {
      EXPECT_FALSE(driver.Find(part)->WorldBounds().Overlaps(driver.Find(title)->WorldBounds()))
          << part << " over " << title;
    }
  };
  StartAtQuietMenu(driver);
  ComeBackAfter(driver, 86'400);
  driver.Reach("gold_track.free.claim");
  expectClear(46, "daily_gift.title");
  driver.OpenLevel(974);
  FindByType<data::BaseGameManager>()->LoadCongratulationsPage(0, 100);
  driver.Reach("result.next");
  expectClear(2, "heading");
}

TEST(Achievements, RulesHoldOnlyInTheirChapterAndAtTheirLimits) {
  Driver driver;
  StartAtQuietMenu(driver);
  data::GameData& game = data::DataManager::Get().gameData;
  auto& achievements = meta::AchievementManager::Get();
  const auto isUnlocked = [&](int index) {
    driver.Wait(0.3f);
    return achievements.IsUnlocked(index);
  };
  game.CurrentLevelCategory = data::EnumLevelCategory::Tolv6;
  game.CurrentLevel = 115;
  // The limit of 2700 seconds is inclusive. The longer time goes first, since after an unlock it
  // would read as unlocked too.
  for (const int seconds : {2701, 2700}) {
    game.lastLevelCompletedTime = seconds;
    achievements.CheckLevelCompleted();
    EXPECT_EQ(isUnlocked(2), seconds == 2700);
  }
  EXPECT_FALSE(isUnlocked(26));

  game.CurrentLevelCategory = data::EnumLevelCategory::Tolv1;
  // One report of deed 25 is not enough; the second unlocks it.
  for (const bool second : {false, true}) {
    achievements.ReportDeed(25);
    EXPECT_EQ(isUnlocked(25), second);
  }
}

}  // namespace
}  // namespace tolv::playtest
