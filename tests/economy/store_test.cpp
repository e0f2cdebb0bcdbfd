#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {
namespace {

data::GameData& Game() { return data::DataManager::Get().gameData; }

void OpenStore(Driver& driver) {
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.store");
}

TEST(Store, AnAdPaysOnceIfWatchedAndNothingIfClosedEarlyOrOffline) {
  Driver driver;
  OpenStore(driver);
  driver.Tap("free_gold.watch");
  driver.Tap("consent.decline");
  driver.Wait(2);
  driver.Tap("ad.close");
  driver.Wait(6);
  EXPECT_EQ(Game().GoldCoinCount, 0);

  const Vec2 watch = driver.Reach("free_gold.watch");
  driver.Tap(watch);
  driver.Tap(watch);
  driver.Wait(6);
  driver.Restart();  // With the ad still on the screen.
  EXPECT_EQ(Game().GoldCoinCount, 20);
  EXPECT_EQ(Game().adsWatchedCount, 1);

  OpenStore(driver);
  platform::Platform::Get().GetWeb().SetOffline(true);
  driver.Tap("free_hints.watch");
  driver.Wait(6);
  EXPECT_FALSE(driver.Find("ad"));
  EXPECT_EQ(Game().HintCount, 10);
}

TEST(Store, ATradeIsSavedAtOnceAndADoubleTapCannotOverdraw) {
  Driver driver;
  Game().SilverCoinCount = 399;
  OpenStore(driver);
  driver.Tap("gold_tab");
  const Vec2 buy = driver.Reach("silver_200_for_gold.buy");
  driver.Tap(buy);
  driver.Tap(buy);
  driver.Restart();
  EXPECT_EQ(Game().SilverCoinCount, 199);
  EXPECT_EQ(Game().GoldCoinCount, 23);
}

TEST(Hub, ALockedLevelOpensForTenGoldAndNotForNine) {
  for (const int gold : {9, 10}) {
    Driver driver;
    Game().GoldCoinCount = gold;
    StartAtQuietMenu(driver);
    OpenChapter(driver, 56);
    driver.Tap("level_1092");
    driver.Tap("unlock.yes");
    const auto slot = data::DataManager::Get().FindLevel(1092);
    EXPECT_EQ(slot->chapter.LevelState[slot->index] == data::UtilityData::LOCK_STATE, gold == 9);
    EXPECT_EQ(Game().GoldCoinCount, gold % 10);
    EXPECT_EQ(driver.Find("not_enough") != nullptr, gold == 9);
  }
}

TEST(Hub, EscapeOffersToQuitTheGameInTheMenuAndTheLevelInALevel) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Key("Escape");
  driver.Tap("quit_game.no");
  driver.OpenLevel(974);
  driver.Key("Escape");
  driver.Tap("quit_level.yes");
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  driver.Key("Escape");
  driver.Tap("quit_game.yes");
  EXPECT_TRUE(World::Get().IsQuitting());
}

}  // namespace
}  // namespace tolv::playtest
