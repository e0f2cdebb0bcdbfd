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

// The tap that ends an item's banner ends only that: the truck behind it stays shut.
TEST(WhatAnswers, TheTapThatEndsAnItemsBannerDoesNothingElse) {
  Driver driver;
  Solver solver(driver, 976);
  solver.PlayUntil("the lay-by", [&] { return driver.PointOn("bolt_cutters_spot").has_value(); });
  driver.Tap("bolt_cutters_spot");
  driver.Wait(0.3f);
  driver.Tap(Middle(driver, "truck_view_trigger"));
  driver.Wait(3);
  EXPECT_FALSE(driver.PointOn("zoom_close").has_value());
}

}  // namespace
}  // namespace tolv::playtest
