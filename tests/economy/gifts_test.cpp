/*
 * Plays the daily gift, the free wheel, the prize wheel and the completion rewards through a
 * Driver that taps named objects, lets time pass and restarts the game. The balances are then read
 * from the game data, which Game() fetches afresh at every call. Double taps, restarts and a lost
 * connection are put where a payment could be lost or made twice, and the expected balance is what
 * a single payment gives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_manager.h"
#include "economy/gifts/wheel.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/frames/frame.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

data::GameData& Game() { return data::DataManager::Get().gameData; }

// Returns as soon as the gift appears, so a false answer has cost the whole wait of 8 on top of
// the time away.
bool OffersTheGiftAfter(Driver& driver, int seconds) {
  ComeBackAfter(driver, seconds);
  return driver.WaitFor([&] { return driver.Find("daily_gift") != nullptr; }, 8);
}

TEST(DailyGift, PaysFiveOrFifteenOnceADay) {
  Driver driver;
  StartAtQuietMenu(driver);
  ASSERT_TRUE(OffersTheGiftAfter(driver, 86'400));
  const Vec2 claim = driver.Reach("gold_track.free.claim");
  driver.Tap(claim);
  driver.Tap(claim);
  // 86,000 seconds fall 400 short of a day, so no gift may come yet; the 400 below complete it.
  // The second tap on the claim must have added nothing to the 5.
  EXPECT_FALSE(OffersTheGiftAfter(driver, 86'000));
  EXPECT_EQ(Game().GoldCoinCount, 5);

  ASSERT_TRUE(OffersTheGiftAfter(driver, 400));
  driver.Tap("daily_gift.triple");
  driver.Wait(6);
  driver.Tap("ad.close");
  // This taps where the free claim stood, after the tripled gift has paid: 5 from the first day
  // and 15 from this one make 20.
  driver.Tap(claim);
  EXPECT_EQ(Game().GoldCoinCount, 20);
}

// Each step of a track opens with the one before and pays once its ads have been watched.
TEST(DailyGift, AStepPaysWhenItsAdsAreWatched) {
  Driver driver;
  StartAtQuietMenu(driver);
  ASSERT_TRUE(OffersTheGiftAfter(driver, 86'400));
  const auto watch = [&](std::string_view step) {
    driver.Tap(fmt::format("gold_track.{}.claim", step));
    driver.Wait(6);
    driver.Tap("ad.close");
    driver.Wait(2);
  };
  const Vec2 second = driver.Reach("gold_track.step2.claim");
  driver.Tap(second);
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("ad"));
  driver.Tap("gold_track.free.claim");
  watch("step1");
  EXPECT_EQ(Game().GoldCoinCount, 5 + 10);
  // step2 asks for two ads: after the first the gold stays at 15 and the count reads 1/2, and the
  // second brings the 25.
  watch("step2");
  EXPECT_EQ(Game().GoldCoinCount, 5 + 10);
  EXPECT_TRUE(driver.Shows("1/2"));
  watch("step2");
  EXPECT_EQ(Game().GoldCoinCount, 5 + 10 + 25);
}

TEST(DailyGift, ARestartWhileItPaysNeitherLosesNorDoublesIt) {
  Driver driver;
  StartAtQuietMenu(driver);
  ASSERT_TRUE(OffersTheGiftAfter(driver, 86'400));
  driver.Tap("gold_track.free.claim");
  // No wait separates the tap from the restart, so the claim and its 5 gold must already be in the
  // save.
  driver.Restart();
  EXPECT_EQ(Game().GoldCoinCount, 5);
  EXPECT_FALSE(OffersTheGiftAfter(driver, 60));
  EXPECT_EQ(Game().GoldCoinCount, 5);
}

// The game dies in mid-spin: the spin is either spent and paid, or neither.
TEST(Wheel, ARestartInMidSpinPaysAtMostOnceForASpentSpin) {
  // The moments lie just after the tap, halfway, and shortly before the 4.2 seconds that other
  // tests here allow for a spin. Each gets a new Driver, since comparing gold with zero needs a
  // game that has won nothing yet.
  for (const float seconds : {0.1f, 2.0f, 3.9f}) {
    Driver driver;
    StartAtQuietMenu(driver);
    driver.Tap("left_rail.wheel");
    const int spins = Game().FreeSpinCount;
    driver.Tap(driver.Reach("free_wheel.spin"));
    driver.Wait(seconds);
    driver.Restart();
    const bool spent = Game().FreeSpinCount == spins - 1;
    EXPECT_TRUE(spent || Game().FreeSpinCount == spins) << seconds;
    EXPECT_EQ(Game().GoldCoinCount > 0, spent) << seconds;
    StartAtQuietMenu(driver);
    driver.Wait(6);
    EXPECT_EQ(Game().GoldCoinCount > 0, spent) << seconds;
    EXPECT_GE(Game().FreeSpinCount, 0);
  }
}

// In the region whose ads come from another network, the gift's and the wheel's ads show and pay too.
TEST(DailyGift, ItsAdAndTheWheelsPayInTheRegionToo) {
  Driver driver;
  StartAtQuietMenu(driver);
  ASSERT_TRUE(OffersTheGiftAfter(driver, 86'400));
  data::DataManager::Get().OnRegionAnswer(true, {});
  driver.Tap("daily_gift.triple");
  driver.Wait(6);
  driver.Tap("ad.close");
  driver.Expect("the tripled gift", [] { return Game().GoldCoinCount == 15; });
  driver.Tap("daily_gift.done");
  if (driver.Find("give_up")) driver.Tap("give_up.yes");

  driver.Tap("left_rail.wheel");
  const Vec2 spin = driver.Reach("free_wheel.spin");
  for (int i = 0; i < 5; ++i) {
    driver.Tap(spin);
    driver.Wait(5);
  }
  driver.Tap("extra_spin");
  driver.Wait(6);
  driver.Tap("ad.close");
  driver.Expect("a spin for the ad", [] { return Game().FreeSpinBought; });
}

TEST(Wheel, PaysWhatItShowsAndOnlyForSpinsThatThePlayerHas) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.wheel");
  const Vec2 spin = driver.Reach("free_wheel.spin");
  int shown = 0;
  for (int i = 0; i < 5; ++i) {
    // The second and third taps fall while the wheel turns and must not take spins of their own.
    for (int tap = 0; tap < 3; ++tap) driver.Tap(spin);
    driver.Wait(4.2f);
    const auto gains = driver.FindAll("disc.gain");
    // The gain that comes to rest highest on the disc is the one won, and its label gives the sum
    // to expect.
    const Object* top =
        *std::ranges::max_element(gains, {}, [](const Object* gain) { return gain->WorldPosition().y; });
    shown += ParseInt(top->Get<Label>()->Text()).value();
  }
  driver.Tap(spin);
  driver.Wait(5);
  EXPECT_EQ(Game().GoldCoinCount, shown);
  EXPECT_EQ(Game().FreeSpinCount, 0);
  // The waits above add up to 5 * 4.2 + 5 = 26 seconds, so a countdown of one day still reads
  // 23:59 whichever spin started it.
  EXPECT_TRUE(driver.Shows("23:59:"));

  driver.Tap("extra_spin");
  driver.Wait(6);
  driver.Tap("ad.close");
  // The ad gives one spin and the wheel is tapped twice, so the achievement count must end at 5 +
  // 1 = 6.
  for (int i = 0; i < 2; ++i) {
    driver.Tap(spin);
    driver.Wait(4.2f);
  }
  EXPECT_EQ(Game().achievementData.FreeSpinWheelCount, 6);

  driver.Tap("free_wheel.close");
  driver.SkipTime(86'400);
  driver.Tap("left_rail.wheel");
  driver.Expect("new spins", [] { return Game().FreeSpinCount == 5; });
}

TEST(Wheel, ADayLaterSpinsComeBackOnceTheServerCanSayItIsTime) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.wheel");
  const Vec2 spin = driver.Reach("free_wheel.spin");
  for (int i = 0; i < 5; ++i) {
    driver.Tap(spin);
    driver.Wait(5);
  }
  ASSERT_EQ(Game().FreeSpinCount, 0);
  // The passing of a day is not enough while there is no connection. Nothing is tapped once it
  // returns, so the game has to notice by itself.
  platform::Platform::Get().GetWeb().SetOffline(true);
  driver.SkipTime(86'400);
  driver.Wait(10);
  EXPECT_EQ(Game().FreeSpinCount, 0);
  platform::Platform::Get().GetWeb().SetOffline(false);
  driver.Expect(
      "new spins", [] { return Game().FreeSpinCount == 5; }, 35);
  EXPECT_TRUE(driver.Shows("Spin"));
}

TEST(Wheel, TheSecondTakesASpinOnlyWithAPrize) {
  Driver driver;
  Game().SpinCount = 12;
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.store");
  driver.Tap("spin_wheel_button");
  const Vec2 spin = driver.Reach("spin_wheel.spin");
  const auto prizes = [] { return Game().HintCount + Game().SkipCount + Game().VideoCount; };
  // With 12 spins to lose in 25 tries, 12 tries must win for the count to end at 0; those after
  // that must neither pay nor take.
  for (int i = 0; i < 25; ++i) {
    const int held = prizes();
    const int spins = Game().SpinCount;
    driver.Tap(spin);
    driver.Wait(4.2f);
    if (driver.Find("slot_machine")) driver.Tap("slot_machine.collect");
    EXPECT_EQ(spins - Game().SpinCount, prizes() > held ? 1 : 0);
  }
  EXPECT_EQ(Game().SpinCount, 0);
}

TEST(CompletionRewards, OneThatIsPutOffWaitsInTheListAndPaysOnce) {
  Settings::Override("completion_rewards", "on");
  Driver driver;
  Solver solver(driver, 1092, {.skip = true});
  // The second level of a chapter has a reward for its mini game and none for a puzzle.
  data::DataManager::Get().OnShowInPuzzleAd.Raise(2, 0);
  EXPECT_FALSE(driver.Find("completion_reward"));
  FindByType<level::MainContainerLevelManager>()->LevelID = 3;
  World::Get().Scene().FindBelow<level::Frame>()->Complete();
  Settings::ClearOverrides();
  driver.Tap("completion_reward.no");
  EXPECT_EQ(Game().GoldCoinCount, 0);

  driver.Restart();
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.rewards");
  const Vec2 claim = driver.Reach("reward_list.claim");
  driver.Tap(claim);
  driver.Tap(claim);
  // Both reward events are raised by hand after the claim, and neither may add to the 10 already
  // paid.
  data::DataManager::Get().PuzzleRewardAdAction.Raise();
  data::DataManager::Get().MiniGameRewardAdAction.Raise();
  EXPECT_EQ(Game().GoldCoinCount, 10);
}

}  // namespace
}  // namespace tolv::playtest
