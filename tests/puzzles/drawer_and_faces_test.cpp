/*
 * Checks two puzzles of counted presses. The plain tests press TwinBarsRules and FaceClimbRules
 * directly, while the TwinDials fixture opens a level and works a pair of dials through taps,
 * stepped time and a flag on the hub. Counts carry over from one expectation to the next, so the
 * number and order of presses before a line are part of what it checks.
 */
#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "puzzles/face_climb.h"
#include "puzzles/twin_bars.h"

namespace tolv::puzzles {
namespace {

TEST(TwinBarsRules, OpensOnlyOnceBothBarsStandAtNinetyPerCent) {
  TwinBarsRules rules{.steps = 10};
  for (int press = 0; press < 12; ++press) rules.Press(false);
  EXPECT_FALSE(rules.open) << "one bar alone";
  EXPECT_FLOAT_EQ(rules.Fill(false), 1) << "a bar fills no further than full";
  // Eight of ten is 0.8, still short of ninety per cent. The ninth press makes 0.9, and it returns
  // true although it is the one that opens.
  for (int press = 0; press < 8; ++press) rules.Press(true);
  EXPECT_FALSE(rules.open);
  EXPECT_TRUE(rules.Press(true));
  EXPECT_TRUE(rules.open);
  EXPECT_FALSE(rules.Press(true)) << "no press once open";
}

// Set like a clock's hands: a catch is free only while its dial stands at its place, and turning on past the last
// place comes round to the first.
TEST(TwinBarsRules, DialsOpenOnlyWhileBothStandAtTheirPlaces) {
  TwinBarsRules rules{.steps = 12, .targets = {7, 2}};
  for (int press = 0; press < 7; ++press) rules.Press(false);
  EXPECT_FLOAT_EQ(rules.Fill(false), 1) << "the left catch is free";
  rules.Press(false);
  EXPECT_FLOAT_EQ(rules.Fill(false), 0) << "one place too far holds it again";
  for (int press = 0; press < 2; ++press) rules.Press(true);
  EXPECT_FALSE(rules.open) << "the right alone";
  // The left dial stands at 8, so eleven more make 19, which is 7 once twelve is taken off. The
  // right dial has waited at its 2 meanwhile, so the last of these presses opens the lock.
  for (int press = 0; press < 11; ++press) rules.Press(false);
  EXPECT_EQ(rules.leftCount, 7) << "round past twelve";
  EXPECT_TRUE(rules.open);
  EXPECT_FALSE(rules.Press(true)) << "no press once open";
}

TEST(FaceClimbRules, TheTapOneShortOfTheCountSolvesItOnceAndPausesFallBack) {
  FaceClimbRules rules{.faces = 19, .total = 19};
  using Tap = FaceClimbRules::Tap;
  // Seventeen taps leave the count at 17, one below the 18 that solves it, so the fall back to 16
  // has to be climbed again first.
  for (int tap = 1; tap < 18; ++tap) ASSERT_EQ(rules.Tapped(), Tap::kClimbed) << tap;
  EXPECT_TRUE(rules.FallBack());
  EXPECT_EQ(rules.count, 16);
  EXPECT_EQ(rules.Tapped(), Tap::kClimbed);
  EXPECT_EQ(rules.Tapped(), Tap::kSolved);
  EXPECT_EQ(rules.count, 18) << "the last face shows";
  EXPECT_EQ(rules.Tapped(), Tap::kIgnored);
  EXPECT_FALSE(rules.FallBack()) << "a solved climb stays up";

  // Solving would take a count of 8, but five faces stop the count at 4.
  FaceClimbRules shortOfFaces{.faces = 5, .total = 9};
  for (int tap = 0; tap < 20; ++tap) EXPECT_NE(shortOfFaces.Tapped(), Tap::kSolved);
  EXPECT_EQ(shortOfFaces.count, 4) << "a count beyond the faces is never reached";
}

// Dials left half set, as a player leaves the drawer's close-up to look at the clock again, are found as they were.
class TwinDials : public level::LevelFixture {};

TEST_F(TwinDials, StandWhereTheyWereTurnedWhenTheyComeBackIntoView) {
  OpenLevel(R"(
children:
  drawer:
    TwinBars: {leftButton: left, rightButton: right, leftBar: left_bar, rightBar: right_bar, steps: 12,
               targets: [7, 2], stepSeconds: 0.05, flag: Open}
    children:
      left: {at: [-300, 0], size: 120, Button: {}}
      right: {at: [300, 0], size: 120, Button: {}}
      left_bar: {at: [-300, -150], size: [200, 20], Image: {fill: left}}
      right_bar: {at: [300, -150], size: [200, 20], Image: {fill: left}}
)");
  for (int press = 0; press < 3; ++press) {
    Tap("drawer.left");
    Run(0.1f);
  }
  // If hiding or showing the drawer started the count afresh, the four taps that follow would
  // leave the left dial at 4 instead of 7, and the flag would stay down.
  At("drawer").Hide();
  Run(0.1f);
  At("drawer").Show();
  Run(0.1f);
  EXPECT_FLOAT_EQ(At("drawer.left").angle, -90) << "three places of twelve, clockwise";
  for (int press = 0; press < 4; ++press) {
    Tap("drawer.left");
    Run(0.1f);
  }
  for (int press = 0; press < 2; ++press) {
    Tap("drawer.right");
    Run(0.1f);
  }
  Run(0.5f);
  EXPECT_TRUE(Hub().HasFlag("Open")) << "seven and two, counted on from where the dial stood";
}

}  // namespace
}  // namespace tolv::puzzles
