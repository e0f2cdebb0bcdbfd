#include "puzzles/cable_sockets.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// Four sockets in a row, 100 apart; one cable whose plugs start in the two on the left, and a lamp that wants the two
// on the right.
CableSocketsRules Board() {
  CableSocketsRules rules{
      .sockets = {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, .plugs = {{5, 0}, {100, 8}}, .lamps = {{0, 1, {2, 3}}}};
  EXPECT_TRUE(rules.SeatAll(96));
  return rules;
}

TEST(CableSocketsRules, APlugLetGoNearAFreeSocketGoesInAndOtherwiseBack) {
  CableSocketsRules rules = Board();
  EXPECT_EQ(rules.seats, (std::vector{0, 1}));
  EXPECT_EQ(rules.Release(0, {200, 47}, 48), 2);
  EXPECT_EQ(rules.PlugIn(0), -1);
  // Sixty from every free socket, back to its own.
  EXPECT_EQ(rules.Release(0, {250, 33}, 48), 2);
  EXPECT_EQ(rules.Release(1, {300, 60}, 48), 1);
  // Over the socket that holds the other plug, back as well.
  EXPECT_EQ(rules.Release(1, {200, 0}, 48), 1);
}

TEST(CableSocketsRules, ALampLightsOnlyWithBothPlugsInItsSockets) {
  CableSocketsRules rules = Board();
  rules.Release(0, {300, 0}, 48);
  EXPECT_FALSE(rules.IsLit(rules.lamps[0]));
  EXPECT_FALSE(rules.IsSolved());
  rules.Release(1, {200, 0}, 48);
  EXPECT_TRUE(rules.IsSolved());
  // Another lamp, not lit, keeps the board unsolved.
  rules.lamps.push_back({0, 1, {0, 1}});
  EXPECT_TRUE(rules.IsLit(rules.lamps[0]));
  EXPECT_FALSE(rules.IsSolved());
}

TEST(CableSocketsRules, APlugFarFromEverySocketIsLeftOutWhenSeated) {
  CableSocketsRules rules = Board();
  rules.plugs.push_back({150, 200});
  EXPECT_FALSE(rules.SeatAll(96));
  EXPECT_EQ(rules.seats.back(), -1);
}

// The cable is drawn in fixed steps, whatever the frame's time.
TEST(SaggingCable, HangsBetweenItsEndsInEvenSteps) {
  const std::vector<Vec2> points = SaggingCable({0, 0}, {100, 0}, 20, 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), Vec2(0, 0));
  EXPECT_NEAR(points.back().x, 100, 1e-4);
  EXPECT_NEAR(points[2].y, -20, 1e-4);
  EXPECT_EQ(SaggingCable({0, 0}, {1, 1}, 5, 0).size(), 2u);
}

}  // namespace
}  // namespace tolv::puzzles
