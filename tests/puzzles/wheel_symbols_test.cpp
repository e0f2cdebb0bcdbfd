#include "puzzles/wheel_symbols.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// Four slots on the inner wheel (1-4, a quarter turn a step) and eight on the outer (5-12, an eighth a step), as in
// the ward's cabinet: green in 9, pink in 1, yellow in 5.
WheelSymbolRules Board() {
  return {.directions = 8,
          .wheelSlots = {4, 8},
          .steps = {2, 1},
          .turns = {0, 0},
          .at = {9, 1, 5},
          .goals = {{7}, {11}, {3}}};
}

TEST(WheelSymbolRules, ASymbolGoesInwardFirstThenOutwardThenNowhere) {
  WheelSymbolRules rules = Board();
  EXPECT_EQ(rules.Move(9), 3);  // outer bottom, in to the free inner bottom
  EXPECT_EQ(rules.Move(1), 0);  // inner top, in to the centre
  rules.at = {0, 1, 5};         // the centre taken: inner top goes out, but the outer top is taken too
  EXPECT_EQ(rules.Destination(1), -1);
  rules.at = {0, 1, 6};
  EXPECT_EQ(rules.Move(1), 5);
  EXPECT_EQ(rules.Destination(7), -1) << "an empty slot sends nothing";
}

TEST(WheelSymbolRules, TheCentreSendsItsSymbolToTheFirstFreeSlotInOrder) {
  WheelSymbolRules rules = Board();
  rules.at = {0, 1, 5};
  EXPECT_EQ(rules.Destination(0), 2);  // the top is taken; next clockwise is the right
  rules.centreOut = {6, 4};
  EXPECT_EQ(rules.Move(0), 4);
}

TEST(WheelSymbolRules, AWheelCarriesItsSymbolsAndChangesWhatLinesUp) {
  WheelSymbolRules rules = Board();
  rules.Turn(1);  // an eighth: the outer slots now point between the inner ones
  EXPECT_EQ(rules.Direction(9), 5);
  EXPECT_EQ(rules.Occupant(9), 0) << "the symbol stays in its slot";
  EXPECT_EQ(rules.Destination(9), -1);
  rules.Turn(1);
  EXPECT_EQ(rules.Move(9), 4);  // now over the inner left
  for (int turn = 0; turn < 4; ++turn) rules.Turn(0);
  EXPECT_EQ(rules.turns[0], 0) << "four quarters make a circle";
}

TEST(WheelSymbolRules, IsSolvedOnlyWithEverySymbolOnAGoal) {
  WheelSymbolRules rules = Board();
  for (const auto& [slot, wheel] :
       {std::pair{9, -1}, {-1, 1}, {-1, 1}, {5, -1}, {2, -1}, {1, -1}, {3, -1}, {-1, 0}, {-1, 0}}) {
    if (slot >= 0) {
      ASSERT_GE(rules.Move(slot), 0) << slot;
    }
    if (wheel >= 0) rules.Turn(wheel);
    EXPECT_FALSE(rules.IsSolved());
  }
  ASSERT_GE(rules.Move(0), 0);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(WheelSymbolRules, RefusesABoardItCannotPlay) {
  EXPECT_TRUE(Board().IsSound());
  WheelSymbolRules shared = Board();
  shared.at = {9, 9, 5};
  WheelSymbolRules uneven = Board();
  uneven.wheelSlots = {3, 8};
  WheelSymbolRules aimless = Board();
  aimless.goals[1] = {};
  WheelSymbolRules outside = Board();
  outside.goals[2] = {13};
  for (const WheelSymbolRules& rules : {shared, uneven, aimless, outside}) EXPECT_FALSE(rules.IsSound());
}

}  // namespace
}  // namespace tolv::puzzles
