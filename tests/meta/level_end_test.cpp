/*
 * Plays or jumps to the end of a level and checks the stars, gold and times that follow. Totals
 * are read from the shared game data, while the result page is checked through the texts and
 * objects it shows. Solving the first case puts a reward panel before the result, so a test has to
 * answer that panel before it can reach the result page. Restarts in between prove that what was
 * earned or forgone has been stored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "economy/hub/pop_up_page.h"
#include "level/core/meta_game.h"
#include "meta/congratulation_page.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"
#include "timed_solve.h"

namespace tolv::playtest {
namespace {

data::GameData& Game() { return data::DataManager::Get().gameData; }

TEST(LevelEnd, StarsFallAfterTwentyAndThirtyMinutes) {
  // Both limits are inclusive: exactly 20 minutes still earns three stars and exactly 30 still
  // earns two, while one second more costs a star.
  for (const auto& [seconds, stars] : {std::pair(1200, 3), {1201, 2}, {1800, 2}, {1801, 1}}) {
    EXPECT_EQ(meta::ConvertTimeToScore(seconds).stars, stars) << seconds;
  }
}

TEST(LevelEnd, ShowsTheResultAndOnlyEverRaisesStars) {
  Driver driver;
  const auto finish = [&](int id, float seconds) {
    driver.OpenLevel(974);
    FindByType<data::BaseGameManager>()->LoadCongratulationsPage(id, seconds);
    driver.Wait(3);
  };
  finish(1, 10);  // Skipped.
  EXPECT_EQ(Game().TotalStarCount, 0);
  finish(0, 1500);
  EXPECT_EQ(Game().TotalStarCount, 2);
  // The 1500 seconds before this earned two stars, so a three-star time adds only the missing one.
  // The 4000 seconds after it are worth one star and must take nothing away.
  finish(0, 754.9f);
  finish(0, 4000);
  EXPECT_EQ(Game().TotalStarCount, 3);
}

TEST(LevelEnd, ACaseSolvedIn754Point9SecondsShowsItsTimeItsScoreAndThreeStars) {
  TimedSolve timed(1091, {});
  Driver driver;
  EXPECT_NEAR(timed.SolveAt(driver, 754.9f), 754.9f, 0.05f);
  driver.Tap("reward.collect");
  driver.Reach("result.next");
  driver.Wait(2);
  // 754 seconds are 12 minutes and 34 seconds. The remaining 0.9 is cut off, as rounding up would
  // show 00:12:35.
  EXPECT_TRUE(driver.Shows("00:12:34"));
  EXPECT_TRUE(driver.Shows("20000"));
  EXPECT_TRUE(driver.Find("star3.earned"));
  EXPECT_EQ(Game().TotalStarCount, 3);
}

// The first case pays 5 gold, or 15 for an ad, once, on a panel that says the result follows; closing the offer
// forgoes it, and a second finish offers nothing.
TEST(LevelEnd, TheFirstFinishOffersItsRewardOnce) {
  struct Case {
    std::vector<std::string_view> taps;
    int gold;
  };
  for (const Case& c : {Case{{"reward.collect"}, 5}, Case{{"reward.triple", "consent.accept", "ad.close"}, 15},
                        Case{{"reward.close"}, 0}}) {
    Driver driver;
    Solver(driver, 1091).Solve();
    // The panel stands before the result page, and says so.
    driver.Reach("reward.collect");
    EXPECT_TRUE(driver.Shows("your result comes next"));
    for (const std::string_view tap : c.taps) {
      driver.Tap(driver.Reach(tap));
      // Once consent is given, the ad needs time to run before its close button can be reached.
      driver.Wait(tap == "consent.accept" ? 6 : 0.2f);
    }
    driver.Reach("result.next");
    driver.Wait(3);
    // Reading the gold after a restart shows that it was saved, not just counted on screen.
    driver.Restart();
    EXPECT_EQ(Game().GoldCoinCount, c.gold) << c.taps.front();
  }
  // What was forgone stays so.
  Driver driver;
  // Both runs share one driver, because the second must still know that the reward was declined in
  // the first.
  Solver(driver, 1091).Solve();
  driver.Tap("reward.close");
  Solver(driver, 1091).Solve();
  driver.Reach("result.next");
  EXPECT_FALSE(driver.Find("reward"));
  EXPECT_EQ(Game().GoldCoinCount, 0);
}

TEST(Challenge, OneThatRunsOutOfTimeEarnsNothingAndLeavingEndsIt) {
  Driver driver;
  level::MetaGame& run = level::MetaGame::Get();
  run.IsInChallenge = true;
  // Nobody plays on, so the clock runs down from 20 seconds and the result page has to come by
  // itself.
  run.CurrentChallenge.TargetTimer = 20;
  driver.OpenLevel(974);
  EXPECT_TRUE(driver.Shows("00:00:20"));
  driver.ExpectScene(data::UtilityData::congratulationPage);
  driver.Wait(3);
  EXPECT_EQ(Game().TotalStarCount, 0);
  EXPECT_TRUE(Game().LevelsCompleted.empty());

  driver.OpenLevel(974);
  Game().percentageOfPlayingLevel = 60;
  economy::PopUpPage::Get().ShowPopup(economy::POPUPID::QUIT_LEVEL_POP_UP);
  driver.Tap("nearly_there.yes");
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  EXPECT_FALSE(run.IsInChallenge);
  EXPECT_EQ(run.CurrentChallenge.ChallengeStatus, "Quit");
}

TEST(MainRoad, ANewPlayerGetsThroughTheFirstCaseToTheSecondAndKeepsEverything) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-main-road-{}", getpid());
  // A folder left by an earlier process with the same id would make this player an old one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Driver driver({.data = folder});
  StartToMenu(driver);
  driver.Tap("welcome.collect");
  driver.Tap(driver.Reach("way_on.continue", 20));
  driver.ExpectScene("Tolv_1091");
  const int gold = Game().GoldCoinCount;
  Solver(driver, 1091).Solve();
  const Vec2 collect = driver.Reach("reward.collect");
  driver.Tap(collect);
  // The second tap on the same spot must not pay again: the total after the restart is expected to
  // be just 5 higher.
  driver.Tap(collect);
  driver.Reach("result.next");
  driver.Wait(2);
  EXPECT_TRUE(driver.Find("star3.earned"));
  driver.Tap("result.next");
  driver.ExpectScene("Tolv_1092");

  // Nothing is asked again, and the stars, coins and the way on are where they were.
  driver.Restart();
  driver.Start();
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  EXPECT_FALSE(driver.Find("privacy") || driver.Find("languages") || driver.Find("welcome"));
  AnswerConsent(driver);
  EXPECT_EQ(Game().TotalStarCount, 3);
  EXPECT_EQ(Game().GoldCoinCount, gold + 5);
  EXPECT_TRUE(driver.Shows(fmt::format("{}", gold + 5)));
  driver.Tap("header.levels");
  EXPECT_EQ(driver.FindAll("level_1091.won").size(), 3u);
  driver.Tap("level_page.back");
  driver.Tap(driver.Reach("way_on.continue", 20));
  driver.ExpectScene("Tolv_1092");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tolv::playtest
