#include "puzzles/gear_train.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// Pins along a line, a unit apart but for the last, which is 1.09 from the one before. The start gear sits on pin 0 and
// the end gear on pin 4; two loose gears wait on pins 5 and 6, out of reach of the others.
GearRules Line() {
  return {.pins = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4.09f, 0}, {0, 10}, {3, 10}},
          .gears = {{0.5f, 0}, {0.5f, 4}, {0.5f, 5}, {0.5f, 6}},
          .start = 0,
          .end = 1,
          .tolerance = 0.1f};
}

TEST(GearRules, ARowOfMeshingGearsTurnsEachAgainstTheLastAndTheEndGearSolvesIt) {
  GearRules rules = Line();
  rules.pins[4] = {3, 0};
  EXPECT_EQ(rules.Turning(), (std::vector<int>{-1, 0, 0, 0}));
  ASSERT_TRUE(rules.Drop(2, {1.1f, 0.1f}, 0.5f));
  EXPECT_FALSE(rules.IsSolved());
  ASSERT_TRUE(rules.Drop(3, {2, 0}, 0.5f));
  EXPECT_EQ(rules.Turning(), (std::vector<int>{-1, 1, 1, -1}));
  EXPECT_TRUE(rules.IsSolved());
}

// In hundredths: gears of radius 0.5 a unit apart, with a tolerance of 0.1.
TEST(GearRules, GearsMeshWithinTheToleranceAndNotAtIt) {
  GearRules rules{.pins = {{0, 0}, {109, 0}}, .gears = {{50, 0}, {50, 1}}, .tolerance = 10};
  EXPECT_TRUE(rules.Meshes(0, 1)) << "0.09 off meshes";
  rules.pins[1] = {110, 0};
  EXPECT_FALSE(rules.Meshes(0, 1)) << "0.1 off does not";
  rules.pins[1] = {90, 0};
  EXPECT_FALSE(rules.Meshes(0, 1)) << "nor 0.1 too near";
  rules.pins[1] = {0, 91};
  EXPECT_TRUE(rules.Meshes(0, 1)) << "in any direction";
}

TEST(GearRules, AGearLetGoFarFromAPinOrOverATakenOneStaysWhereItWas) {
  GearRules rules = Line();
  EXPECT_FALSE(rules.Drop(2, {1.5f, 3}, 0.5f)) << "no pin in reach";
  EXPECT_EQ(rules.gears[2].pin, 5);
  EXPECT_FALSE(rules.Drop(2, {4, 0.1f}, 0.5f)) << "the end gear's pin";
  EXPECT_FALSE(rules.Drop(2, {0, 10}, 0.5f)) << "its own pin";
  EXPECT_EQ(rules.gears[2].pin, 5);
  EXPECT_FALSE(rules.Drop(0, {1, 0}, 0.5f)) << "the start gear stays";
  EXPECT_FALSE(rules.Drop(1, {1, 0}, 0.5f)) << "and so does the end gear";
  EXPECT_TRUE(rules.Drop(2, {1.2f, 0}, 0.5f));
  EXPECT_EQ(rules.gears[2].pin, 1);
}

TEST(GearRules, TheNearestPinTakesTheGearAndTheEndGearDrivesNothing) {
  GearRules rules = Line();
  EXPECT_TRUE(rules.Drop(2, {1.4f, 0}, 0.6f));
  EXPECT_EQ(rules.gears[2].pin, 1) << "1.4 is nearer 1 than 2";
  // Beyond the end gear: a gear on pin 3 meshes with it but is not driven through it.
  rules.pins[4] = {2, 0};
  rules.gears[3].pin = 3;
  EXPECT_EQ(rules.Turning(), (std::vector<int>{-1, -1, 1, 0}));
}

TEST(GearRules, GearsThatShareADriverTurnTheSameWay) {
  GearRules rules = Line();
  rules.pins = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {9, 9}, {9, 8}, {9, 7}};
  rules.gears[1].pin = 4;
  rules.gears[2].pin = 1;
  rules.gears[3].pin = 2;
  EXPECT_EQ(rules.Turning(), (std::vector<int>{-1, 0, 1, 1}));
}

}  // namespace
}  // namespace tolv::puzzles
