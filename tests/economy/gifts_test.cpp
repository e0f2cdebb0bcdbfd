#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_manager.h"
#include "economy/gifts/wheel.h"
#include "engine/render/label.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {
namespace {

data::GameData& Game() { return data::DataManager::Get().gameData; }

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
  EXPECT_FALSE(OffersTheGiftAfter(driver, 86'000));
  EXPECT_EQ(Game().GoldCoinCount, 5);

  ASSERT_TRUE(OffersTheGiftAfter(driver, 400));
  driver.Tap("daily_gift.triple");
  driver.Tap("consent.accept");
  driver.Wait(6);
  driver.Tap("ad.close");
  driver.Tap(claim);
  EXPECT_EQ(Game().GoldCoinCount, 20);
}

TEST(Wheel, PaysWhatItShowsAndOnlyForSpinsThatThePlayerHas) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.wheel");
  const Vec2 spin = driver.Reach("free_wheel.spin");
  int shown = 0;
  for (int i = 0; i < 5; ++i) {
    for (int tap = 0; tap < 3; ++tap) driver.Tap(spin);
    driver.Wait(4.2f);
    const auto gains = driver.FindAll("disc.gain");
    const Object* top =
        *std::ranges::max_element(gains, {}, [](const Object* gain) { return gain->WorldPosition().y; });
    shown += ParseInt(top->Get<Label>()->Text()).value();
  }
  driver.Tap(spin);
  driver.Wait(5);
  EXPECT_EQ(Game().GoldCoinCount, shown);
  EXPECT_EQ(Game().FreeSpinCount, 0);
  EXPECT_TRUE(driver.Shows("23:59:"));

  driver.Tap("free_wheel.close");
  driver.SkipTime(86'400);
  driver.Tap("left_rail.wheel");
  driver.Expect("new spins", [] { return Game().FreeSpinCount == 5; });
}

}  // namespace
}  // namespace tolv::playtest
