#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

Vec2 Middle(Driver& driver, std::string_view name) {
  const Object* object = driver.Find(name);
  if (!object) driver.Fail(fmt::format("no {}", name));
  return object->WorldBounds().Center();
}

// Amir stands in front of the lab's glass door: his face and his coat are his, not the door's.
TEST(WhatAnswers, APersonInFrontOfADoorAnswersForHimself) {
  Driver driver;
  Solver solver(driver, 1104);
  solver.PlayUntil("the lab", [&] { return driver.PointOn("stairs_door_spot").has_value(); });
  for (const Vec2 point : {Vec2{760, 52}, Vec2{760, -30}}) {
    driver.Wait(5);
    driver.Tap(point);
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Shows("The glass door to the back stairs")) << point.y;
    EXPECT_TRUE(driver.Shows("I'll keep an eye on the corridor")) << point.y;
  }
}

// Seven watches lie close together in the trophy case, and one tap takes them all: a tap where the top row's first
// and the lower row's first overlap is answered by the watches, not by the case behind them.
TEST(WhatAnswers, OneTapOnTheCloseWatchesTakesThemAll) {
  Driver driver;
  Solver solver(driver, 1110);
  solver.PlayUntil("the open case", [&] { return driver.PointOn("watch5_spot").has_value(); });
  driver.Wait(3);
  driver.Tap(Middle(driver, "watch_spot"));
  driver.Wait(3);
  for (const char* watch : {"watch", "watch2", "watch3", "watch4", "watch5", "watch6", "watch7"}) {
    EXPECT_EQ(driver.Find(watch), nullptr) << watch;
  }
}

// The gravel wheel let go over the near car's rear hub, in the room, goes on the rear hub, not the front one.
TEST(WhatAnswers, AWheelDroppedOnTheRearHubIsFittedThere) {
  Driver driver;
  Solver solver(driver, 966);
  solver.PlayUntil("the first gravel wheel", [&] { return driver.PointOn("slot_rally_wheel").has_value(); });
  solver.Run(
      "[{wait: 4}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, lift_back_to_lift_front_trigger, {wait: 2}]");
  driver.Drag(driver.Reach("slot_rally_wheel"), Middle(driver, "car.rear_hub"));
  driver.Wait(4);
  EXPECT_NE(driver.Find("rear_new"), nullptr);
  EXPECT_EQ(driver.Find("front_new"), nullptr);
}

// The lifted handset is drawn over the sofa in the telephone's close-up: the sofa does not answer for it.
TEST(WhatAnswers, TheLiftedHandsetIsNotTheSofaBehindIt) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntilFlag("Text14Played");
  solver.Settle();
  driver.Wait(3);
  driver.Tap(Middle(driver, "telephone_handset_spot"));
  driver.Wait(0.5f);
  EXPECT_FALSE(driver.Shows("A pale green sofa"));
}

// A tap on the room a tenth of a second after an item was taken, while its banner shows, only puts the banner away:
// the truck behind it opens at the next.
TEST(WhatAnswers, ATapOnTheRoomWhileAnItemsBannerShowsOnlyPutsItAway) {
  Driver driver;
  Solver solver(driver, 976);
  solver.PlayUntil("the lay-by", [&] { return driver.PointOn("bolt_cutters_spot").has_value(); });
  driver.Tap("bolt_cutters_spot");
  driver.Wait(0.1f);
  ASSERT_NE(driver.Find("found_item"), nullptr);
  driver.Tap(Middle(driver, "truck_view_trigger"));
  driver.Wait(1);
  EXPECT_FALSE(driver.PointOn("zoom_close").has_value());
  EXPECT_FALSE(driver.PointOn("found_picture").has_value());
  driver.Tap(Middle(driver, "truck_view_trigger"));
  driver.Expect("the truck's close-up", [&] { return driver.PointOn("zoom_close").has_value(); });
}

}  // namespace
}  // namespace tolv::playtest
