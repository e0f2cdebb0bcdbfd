// A number lock whose wheels already show its code wants nothing but its button: the bulb, pressed there, points at
// it, in each level whose lock says so.

#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

struct Lock {
  int level;
  // The taps that turn its wheels from where they start onto the code.
  const char* turns;
};

class LockButton : public testing::TestWithParam<Lock> {};

// Presses the bulb and gives where its marker or hand stands, or nothing if it shows neither.
std::optional<Vec2> Bulb(Driver& driver, Solver& solver) {
  solver.Hub().baseHintManager->HintIndex = level::kNoHint;
  driver.Tap("hint_button");
  driver.Wait(1);
  const level::HintPointer& pointer = *solver.Hub().baseHintManager->pointer;
  for (const Object* marker : {pointer.HintGameObject.Get(), pointer.HandGameObject.Get()}) {
    if (marker && marker->IsVisible()) return marker->WorldPosition();
  }
  return std::nullopt;
}

TEST_P(LockButton, TheBulbPointsAtTheButtonOnceTheWheelsShowTheCode) {
  Driver driver;
  Solver solver(driver, GetParam().level);
  solver.PlayUntil("the lock", [&] { return driver.PointOn("try_code").has_value(); });
  solver.Run("[{wait: 1}]");
  const Object* button = driver.Find("try_code");
  ASSERT_TRUE(button);

  // Wheels not yet on the code: the bulb leaves the button alone (the frame's own Hint gives the code).
  const std::optional<Vec2> before = Bulb(driver, solver);
  EXPECT_FALSE(before && button->WorldBounds().Contains(*before))
      << "the button is pointed at before the wheels are set";

  solver.Run("[{wait: 2}]");
  solver.Run(GetParam().turns);
  solver.Run("[{wait: 1}]");
  const auto* lock = FindByType<level::BaseNumberSolving>();
  ASSERT_TRUE(lock && lock->CheckShowLock()) << "the wheels are not on the code";
  const std::optional<Vec2> after = Bulb(driver, solver);
  ASSERT_TRUE(after) << "the bulb shows nothing with the wheels set";
  EXPECT_TRUE(button->WorldBounds().Contains(*after)) << "the bulb does not point at the lock's button";
  EXPECT_FALSE(lock->IsCompleted) << "the bulb opened the lock by itself";
  solver.Solve();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LockButton,
    testing::Values(Lock{964, "[{tap: wheel1.up, times: 4}, wheel2.up, {tap: wheel3.up, times: 7}]"},
                    Lock{969, "[{tap: wheel1.up, times: 4}, {tap: wheel2.up, times: 3}, {tap: wheel3.up, times: 7}]"},
                    Lock{970, "[{tap: wheel1.up, times: 3}, wheel2.up, {tap: wheel3.up, times: 8}]"}),
    [](const testing::TestParamInfo<Lock>& info) { return std::to_string(info.param.level); });

}  // namespace
}  // namespace tolv::playtest
