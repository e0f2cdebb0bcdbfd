/*
 * Watches ads, trades and collects in the store through a Driver, then checks the balances and the
 * count of ads watched. An ad left running for 6 seconds pays, while one closed after 2 does not.
 * Restarts follow closely on a payment to show that it was saved, and buttons are tapped twice at
 * one point to show that they pay once. The last two tests leave the store for locked levels and
 * the Escape key.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/data_manager.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "engine/core/settings.h"
#include "engine/render/image.h"
#include "engine/ui/slider.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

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
  driver.Wait(2);
  driver.Tap("ad.close");
  driver.Wait(6);
  EXPECT_EQ(Game().GoldCoinCount, 0);

  const Vec2 watch = driver.Reach("free_gold.watch");
  driver.Tap(watch);
  driver.Tap(watch);
  driver.Wait(6);
  driver.Restart();  // With the ad still on the screen.
  // The two taps have paid for one ad, and its 20 gold is saved once the ad has run, before it is
  // closed or collected.
  EXPECT_EQ(Game().GoldCoinCount, 20);
  EXPECT_EQ(Game().adsWatchedCount, 1);

  OpenStore(driver);
  platform::Platform::Get().GetWeb().SetOffline(true);
  driver.Tap("free_hints.watch");
  driver.Wait(6);
  EXPECT_FALSE(driver.Find("ad"));
  EXPECT_EQ(Game().HintCount, 10);
}

TEST(Store, TheStoreOfALevelPaysForAGoldAdToo) {
  Driver driver;
  Solver(driver, 974, {.skip = true}).Settle();
  driver.Tap("hud_gold");
  const Vec2 watch = driver.Reach("free_gold.watch");
  driver.Tap(watch);
  driver.Tap(watch);
  // The consent question stands between the tap and the ad here, so it is answered before the wait
  // for the ad begins.
  driver.Tap("consent.accept");
  driver.Wait(6);
  driver.Tap("ad.close");
  driver.Tap("ad_reward.collect");
  driver.Wait(3);
  EXPECT_EQ(Game().GoldCoinCount, 20);
}

// The connection goes while the ad is on the screen, and comes back while its reward is shown.
TEST(Store, ALostConnectionInMidAdPaysOnce) {
  Driver driver;
  OpenStore(driver);
  driver.Tap("free_gold.watch");
  driver.Reach("ad.close");
  platform::Platform::Get().GetWeb().SetOffline(true);
  driver.Wait(6);
  driver.Tap("ad.close");
  platform::Platform::Get().GetWeb().SetOffline(false);
  driver.Tap(driver.Reach("ad_reward.collect"));
  driver.Wait(3);
  driver.Restart();
  EXPECT_EQ(Game().GoldCoinCount, 20);
  EXPECT_EQ(Game().adsWatchedCount, 1);
}

TEST(Store, ATradeIsSavedAtOnceAndADoubleTapCannotOverdraw) {
  Driver driver;
  // 399 is the largest balance that pays for one trade of 200 and not for two. The second tap
  // finds 199 and must leave it there.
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

TEST(Store, TheStepperTradesAsManyTensOfSilverKeysAsThePlayerHas) {
  Driver driver;
  Game().SilverKeyCount = 35;
  OpenStore(driver);
  driver.Tap("key_tab");
  // Four presses would pass the three whole tens in 35, so the stepper must stop at 3: 30 silver
  // keys go for 3 keys and 5 stay.
  for (int i = 0; i < 4; ++i) driver.Tap("silver_keys_for_keys.more");
  driver.Tap("silver_keys_for_keys.buy");
  EXPECT_EQ(Game().SilverKeyCount, 5);
  EXPECT_EQ(Game().KeyCount, 3);
}

TEST(Store, EachUnitPaysItsRewardInAndOutOfTheRegion) {
  // The member pointer lets one loop read different balances. The last number is how far
  // adsWatchedCount moves, which is 0 for free_key although its ad does pay a key.
  struct Case {
    const char* tab;
    const char* offer;
    int data::GameData::*balance;
    int gain;
    int counted;
  };
  for (const bool regional : {false, true}) {
    for (const Case& c : {Case{"free_tab", "free_skips", &data::GameData::SkipCount, 2, 1},
                          Case{"free_tab", "free_silver", &data::GameData::SilverCoinCount, 100, 1},
                          Case{"key_tab", "free_key", &data::GameData::KeyCount, 1, 0},
                          Case{"key_tab", "free_keys", &data::GameData::KeyCount, 4, 1}}) {
      Driver driver;
      OpenStore(driver);
      if (regional) data::DataManager::Get().OnRegionAnswer(true, {});
      const int before = Game().*c.balance;
      driver.Tap(c.tab);
      driver.Tap(fmt::format("{}.watch", c.offer));
      driver.Wait(6);
      driver.Tap("ad.close");
      EXPECT_EQ(Game().*c.balance - before, c.gain) << c.offer << regional;
      EXPECT_EQ(Game().adsWatchedCount, c.counted) << c.offer << regional;
    }
  }
}

TEST(Store, APressWhileAnAdLoadsDecidesWhatItPays) {
  Driver driver;
  OpenStore(driver);
  // The second request comes before the ad has had time to load and replaces the reward of the
  // first: one ad, 100 silver, no gold.
  economy::RewardedAdManager::Get().ShowRewardedAds(economy::RewardID::kGold);
  economy::RewardedAdManager::Get().ShowRewardedAds(economy::RewardID::kSilver);
  driver.Wait(6);
  driver.Tap("ad.close");
  driver.Tap("ad_reward.collect");
  EXPECT_EQ(Game().GoldCoinCount, 0);
  EXPECT_EQ(Game().SilverCoinCount, 100);
}

TEST(Store, APiggyBankTierPaysOnceAndOnlyWhenReached) {
  Driver driver;
  // With 29 stars the first tier is reached and the second is not, so the three taps below bring a
  // single hint.
  Game().TotalStarCount = 29;
  OpenStore(driver);
  driver.Tap("piggy_tab");
  const int hints = Game().HintCount;
  const Vec2 first = driver.Reach("tier1.collect");
  driver.Tap(first);
  driver.Tap(first);
  driver.Tap("tier2.collect");
  EXPECT_EQ(Game().HintCount, hints + 1);
  EXPECT_EQ(Game().PiggyBankFreeReward1, "100000");

  // Every bar is as full as its count reads, the tiers after the next one too.
  Game().TotalStarCount = 64;
  // The star count was written straight into the data, so the bars must be told to refresh before
  // they are read.
  data::DataManager::Get().InvokeUIUpdate();
  // A bar shows the stars over its tier's goal, capped at 1: 64 stars fill tier 3, and the next
  // two stand at 64/75 and 64/105. The first pair spells out its type so that the others can be
  // bare braces.
  for (const auto& [tier, fill] :
       {std::pair{"tier3.bar", 1.0f}, {"tier4.bar", 64 / 75.0f}, {"tier5.bar", 64 / 105.0f}}) {
    EXPECT_FLOAT_EQ(driver.Find(tier)->Get<engine::Slider>()->GetValue(), fill) << tier;
  }

  // The fifth tier draws the two things it pays, a hint and a skip, and pays both.
  Game().TotalStarCount = 105;
  data::DataManager::Get().InvokeUIUpdate();
  const auto picture = [&](const char* name) { return driver.Find(name)->Get<engine::Image>()->picture; };
  EXPECT_EQ(picture("tier5.emblem"), PictureName("kit/ui/icons/hint"));
  EXPECT_EQ(picture("tier5.emblem_skip"), PictureName("kit/ui/icons/skip"));
  const int before = Game().HintCount, skips = Game().SkipCount;
  driver.Tap("tier5.collect");
  EXPECT_EQ(Game().HintCount, before + 1);
  EXPECT_EQ(Game().SkipCount, skips + 1);
}

TEST(Store, AMysteryBoxPaysOneOfItsBundles) {
  Settings::Override("mystery_box", "on");
  Driver driver;
  OpenStore(driver);
  driver.Tap("mystery_box_button");
  Settings::ClearOverrides();
  std::set<std::pair<int, int>> paid;
  // Both balances go back to zero before a box is opened, so a pair is what that box alone paid.
  // The set must equal the four bundles, which means that 30 boxes have to bring up all four and
  // nothing else.
  for (int i = 0; i < 30; ++i) {
    Game().GoldCoinCount = Game().KeyCount = 0;
    driver.Tap("small_box");
    paid.emplace(Game().GoldCoinCount, Game().KeyCount);
  }
  EXPECT_EQ(paid, (std::set<std::pair<int, int>>{{60, 0}, {75, 0}, {0, 12}, {50, 5}}));
}

TEST(Hub, ALockedLevelOpensForTenGoldAndNotForNine) {
  for (const int gold : {9, 10}) {
    Driver driver;
    Game().GoldCoinCount = gold;
    StartAtQuietMenu(driver);
    OpenChapter(driver, 56);
    driver.Tap("level_1092");
    driver.Tap("unlock.yes");
    const auto slot = data::DataManager::Get().levels.FindLevel(1092);
    EXPECT_EQ(slot->chapter.LevelState[slot->index] == data::UtilityData::LOCK_STATE, gold == 9);
    // The remainder is the balance expected in both runs: 9 stays 9 when the level remains locked,
    // and 10 becomes 0 when it opens.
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
  // The menu has to be back before the next Escape, or that key would still belong to the level.
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  driver.Key("Escape");
  driver.Tap("quit_game.yes");
  EXPECT_TRUE(World::Get().IsQuitting());
}

}  // namespace
}  // namespace tolv::playtest
