/*
 * Checks the press curves as plain arithmetic, then PressEffect as a component inside a small
 * level. The curve cases pass a resting scale and an elapsed time to ScaleAt; the component test
 * starts a press with Play, lets time pass with Run and reads the button's scale. A press that
 * runs out calls its callback once, while Stop restores the resting scale and drops the callback.
 */
#include "puzzles/press_effect.h"

#include <gtest/gtest.h>

#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

// A pulse of a button at scale 1 to 0.8 (a rotate button), a dip of 0.2 over half a second (an arrow).
TEST(PressCurve, PulsesAndDipsReturnToRest) {
  const PressCurve pulse{.shape = PressShape::kPulse, .amount = 0.8f, .seconds = 0.3f};
  const PressCurve grow{.shape = PressShape::kPulse, .amount = 1.2f, .seconds = 0.3f};
  const PressCurve dip{.shape = PressShape::kDip, .amount = 0.2f, .seconds = 0.5f};
  // The pulse takes a third of its time each to go, hold and return: 0.9 at 0.05 s, 0.8 from 0.1
  // s, 0.9 again at 0.25 s. It multiplies the resting scale (2 gives 1.6), whereas a dip subtracts
  // from it (1.5 gives 1.3).
  const struct {
    const PressCurve& curve;
    float rest, elapsed, scale;
  } cases[] = {
      {pulse, 1, 0, 1},        {pulse, 1, 0.05f, 0.9f}, {pulse, 1, 0.1f, 0.8f},   {pulse, 1, 0.15f, 0.8f},
      {pulse, 1, 0.25f, 0.9f}, {pulse, 1, 0.3f, 1},     {pulse, 2, 0.15f, 1.6f},  {grow, 1, 0.15f, 1.2f},
      {dip, 1, 0, 1},          {dip, 1, 0.25f, 0.8f},   {dip, 1.5f, 0.25f, 1.3f}, {dip, 1, 0.5f, 1},
      {dip, 1, 0.9f, 1},       {pulse, 1, -1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.curve.ScaleAt(c.rest, c.elapsed), c.scale, 1e-4f) << c.rest << " at " << c.elapsed;
  }
}

class PressEffectTest : public level::LevelFixture {};

TEST_F(PressEffectTest, APressIsRefusedUntilTheLastHasEndedAtRest) {
  OpenLevel("children: {button: {scale: 0.5, PressEffect: {amount: 0.8, seconds: 0.3}}}");
  auto& effect = The<PressEffect>("button");
  int ended = 0;
  ASSERT_TRUE(effect.Play([&] { ++ended; }));
  Run(0.15f);
  EXPECT_NEAR(At("button").scale.x, 0.4f, 0.02f);
  // This callback adds 10, so a refused press that still got its callback through would show in
  // the count.
  EXPECT_FALSE(effect.Play([&] { ended += 10; })) << "still pressed";
  Run(0.25f);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(At("button").scale.x, 0.5f);

  ASSERT_TRUE(effect.Play([&] { ++ended; }));
  Run(0.1f);
  effect.Stop();
  EXPECT_FLOAT_EQ(At("button").scale.x, 0.5f) << "stopped at rest";
  EXPECT_FALSE(effect.IsRunning());
  Run(0.5f);
  EXPECT_EQ(ended, 1) << "a stopped press does not finish";
}

}  // namespace
}  // namespace tolv::puzzles
