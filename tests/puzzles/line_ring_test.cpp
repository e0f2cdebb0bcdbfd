#include "puzzles/line_ring.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Move = LineRingRules::Move;
using Kind = Move::Kind;

Vec2 OnCircle(float radius, float degrees) {
  const float radians = degrees * 3.14159265f / 180;
  return {radius * std::cos(radians), radius * std::sin(radians)};
}

// The sea gate's valve board: the middle, an inner ring of 6 and an outer ring of 12, both listed clockwise from the
// top, and three lines through the middle.
LineRingRules Board() {
  LineRingRules rules;
  rules.points.push_back({});
  for (int i = 0; i < 6; ++i) rules.points.push_back(OnCircle(150, 90 - 60.0f * i));
  for (int i = 0; i < 12; ++i) rules.points.push_back(OnCircle(300, 90 - 30.0f * i));
  rules.rings = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
  rules.lines = {{13, 4, 0, 1, 7}, {15, 5, 0, 2, 9}, {11, 3, 0, 6, 17}};
  rules.at = {10, 1, 4, 16};
  rules.targets = {11, 10, 0, 17};
  return rules;
}

TEST(LineRingRules, TheBoardIsSolvedByATurnASlideAndATurn) {
  LineRingRules rules = Board();
  ASSERT_TRUE(rules.IsSound());
  // The piece on the top of the inner ring, swiped down and to the right along the ring.
  std::optional<int> to = rules.Reached(1, {130, -75}, 400, 60);
  ASSERT_EQ(to, 2);
  EXPECT_EQ(rules.Decide(1, 2), (Move{Kind::kTurn, 0, 1}));
  EXPECT_EQ(rules.Apply(rules.Decide(1, 2)).size(), 2u);
  EXPECT_EQ(rules.at, (std::vector<int>{10, 2, 5, 16}));
  // Then the piece that came round to the lower left, swiped in towards the middle: its whole line slides out.
  ASSERT_EQ(rules.Reached(5, {130, 75}, 400, 60), 0);
  EXPECT_EQ(rules.Decide(5, 0), (Move{Kind::kSlide, 1, 1}));
  rules.Apply(rules.Decide(5, 0));
  EXPECT_EQ(rules.at, (std::vector<int>{10, 9, 0, 16}));
  EXPECT_FALSE(rules.IsSolved());
  ASSERT_EQ(rules.Reached(9, {40, -150}, 400, 60), 10);
  rules.Apply(rules.Decide(9, 10));
  EXPECT_TRUE(rules.IsSolved());
}

TEST(LineRingRules, ALineSlidesOnlyThePiecesBehindAGapAndAFullEndStays) {
  LineRingRules rules = Board();
  rules.at = {13, 4, 1, 7};  // line 0 is 13 4 0 1 7: full but for the middle
  rules.targets = {0, 2, 3, 5};
  EXPECT_EQ(rules.Apply({Kind::kSlide, 0, 1}), (std::vector<int>{1, 0}));
  EXPECT_EQ(rules.at, (std::vector<int>{4, 0, 1, 7}));
  EXPECT_TRUE(rules.Apply({Kind::kSlide, 0, 1}).empty()) << "pressed against the end";
  EXPECT_EQ(rules.Apply({Kind::kSlide, 0, -1}).size(), 4u);
  EXPECT_EQ(rules.at, (std::vector<int>{13, 4, 0, 1}));
}

TEST(LineRingRules, ARingTurnCarriesItsGapsRoundAndWrapsAtItsEnds) {
  LineRingRules rules = Board();
  rules.at = {1, 6, 0, 9};
  EXPECT_EQ(rules.Apply({Kind::kTurn, 0, 1}).size(), 2u) << "the middle and the outer ring stay";
  EXPECT_EQ(rules.at, (std::vector<int>{2, 1, 0, 9}));
  rules.Apply({Kind::kTurn, 0, -1});
  rules.Apply({Kind::kTurn, 0, -1});
  EXPECT_EQ(rules.at, (std::vector<int>{6, 5, 0, 9}));
}

TEST(LineRingRules, SwipesThatReachNoNeighbourOrStartOffTheLinesAreNoMove) {
  const LineRingRules rules = Board();
  EXPECT_EQ(rules.Decide(10, 9), Move{}) << "a ring-only point";
  EXPECT_EQ(rules.Decide(1, 3), Move{}) << "not a neighbour";
  EXPECT_EQ(rules.Reached(1, {0, 0}, 400, 60), std::nullopt);
  EXPECT_EQ(rules.Reached(7, {0, 100}, 400, 60), std::nullopt) << "off the board";
  EXPECT_EQ(rules.Reached(0, {0, 100}, 400, 60), 1) << "the nearest point that way";
  EXPECT_EQ(rules.Decide(0, 1), (Move{Kind::kSlide, 0, 1})) << "the middle is on no ring";
  EXPECT_EQ(rules.Decide(1, 0), (Move{Kind::kSlide, 0, -1}));
  EXPECT_EQ(rules.Decide(2, 1).kind, Kind::kTurn);
  EXPECT_EQ(rules.Decide(2, 1).way, -1) << "anticlockwise";
}

TEST(LineRingRules, RingsOfFiveToThirtyFiveEvenPointsAndOwnTargetsAreSound) {
  LineRingRules rules = Board();
  rules.rings[0] = {1, 2, 3, 4};
  EXPECT_FALSE(rules.IsSound());
  rules = Board();
  rules.at = {1, 1, 4, 16};
  EXPECT_FALSE(rules.IsSound()) << "two pieces on one point";
  rules = Board();
  rules.targets.pop_back();
  EXPECT_FALSE(rules.IsSound());
  // A chord of a ring of 35 still meets the radius inside the window, and turns.
  LineRingRules wide;
  for (int i = 0; i < 35; ++i) wide.points.push_back(OnCircle(300, 90 - 360.0f / 35 * i));
  wide.points.push_back({});
  wide.rings = {std::vector<int>(35)};
  for (int i = 0; i < 35; ++i) wide.rings[0][i] = i;
  wide.lines = {{35, 0}};
  wide.at = {0};
  wide.targets = {1};
  ASSERT_TRUE(wide.IsSound());
  EXPECT_EQ(wide.Decide(0, 1), (Move{Kind::kTurn, 0, 1}));
}

}  // namespace
}  // namespace tolv::puzzles
