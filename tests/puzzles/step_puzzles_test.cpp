#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "puzzles/image_cycler.h"
#include "puzzles/slider_marks.h"
#include "puzzles/step_gauge.h"
#include "puzzles/swap_places.h"
#include "puzzles/untangle.h"

namespace tolv::puzzles {
namespace {

TEST(CyclerRules, GroupsWrapAndTheLastMatchWins) {
  CyclerRules rules({3, 2, 0}, {2, 1, 0});
  ASSERT_TRUE(rules.IsSound());
  for (int expected : {1, 2, 0}) {
    rules.Step(0);
    EXPECT_EQ(rules.shown[0], expected);
  }
  rules.Step(2);
  EXPECT_EQ(rules.shown[2], 0) << "a group without pictures stays";
  rules.Step(1);
  rules.Step(0);
  EXPECT_FALSE(rules.IsSolved());
  rules.Step(0);
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_FALSE(CyclerRules({3}, {3}).IsSound()) << "an answer beyond the pictures";
  EXPECT_FALSE(CyclerRules({3, 3}, {1}).IsSound());
}

TEST(CyclerRules, AGroupThatStartsPartWayWrapsToItsStartAndNeverShowsThoseBefore) {
  CyclerRules rules({4, 3}, {3, 0}, {2, 0});
  ASSERT_TRUE(rules.IsSound());
  EXPECT_EQ(rules.shown, (std::vector<int>{2, 0}));
  for (int expected : {3, 2, 3, 2}) {
    rules.Step(0);
    EXPECT_EQ(rules.shown[0], expected);
  }
  rules.Step(0);
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_FALSE(CyclerRules({4}, {1}, {2}).IsSound()) << "an answer before the start is never shown";
  EXPECT_FALSE(CyclerRules({4}, {3}, {4}).IsSound()) << "a start beyond the pictures";
  EXPECT_FALSE(CyclerRules({4, 4}, {3, 3}, {2}).IsSound());
}

TEST(UntangleRules, SwipesPickOneOfEightNeighboursAndShortOnesNothing) {
  EXPECT_EQ(UntangleRules::Direction({0.4f, 0}), -1);
  EXPECT_EQ(UntangleRules::Direction({0.5f, 0}), 0);
  const auto at = [](float degrees) {
    const float radians = degrees * 3.14159265f / 180;
    return Vec2(std::cos(radians), std::sin(radians));
  };
  EXPECT_EQ(UntangleRules::Direction(at(22.5f)), 1);
  EXPECT_EQ(UntangleRules::Direction(at(337.5f)), 0);
  EXPECT_EQ(UntangleRules::Direction(at(90)), 2);
  EXPECT_EQ(UntangleRules::Direction(at(250)), 6);

  UntangleRules rules{{"...", "..."}, {0, 1}, {0, 1}};
  EXPECT_FALSE(rules.Move(0, {1, 0})) << "taken";
  EXPECT_FALSE(rules.Move(0, {0, 1})) << "off the board";
  EXPECT_FALSE(rules.Move(0, {0.3f, -0.2f}));
  EXPECT_EQ(rules.points[0], 0);
  EXPECT_TRUE(rules.Move(0, {0.7f, -0.7f}));
  EXPECT_EQ(rules.points[0], 4);
}

TEST(UntangleRules, SolvedWhenNothingCrossesAndAllStandOnTargets) {
  // A square whose chain runs corner to corner: its two diagonals cross.
  UntangleRules rules{{"o.o", "...", "o.o"}, {0, 2, 6, 8}, {0, 3, 1, 2, 0}};
  EXPECT_TRUE(rules.IsTangled());
  EXPECT_FALSE(rules.IsSolved());
  rules.chain = {0, 1, 3, 2, 0};
  EXPECT_FALSE(rules.IsTangled()) << "lines meeting at a point do not cross";
  EXPECT_TRUE(rules.IsSolved());
  rules.points[3] = 7;
  EXPECT_FALSE(rules.IsSolved()) << "off its target";
  EXPECT_FALSE(UntangleRules::Cross({0, 0}, {2, 0}, {1, 0}, {3, 0})) << "lying along each other";
  EXPECT_TRUE(UntangleRules::Cross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
}

// A wire drawn through a post reads as joined to it: the drawing bows round every post on the line, clear of its ring
// and away from the board's middle, and leaves alone a wire that no post stands on.
TEST(UntangleRules, AWireIsDrawnRoundThePostsItPasses) {
  const auto clearOf = [](const std::vector<Vec2>& path, Vec2 post) {
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const Vec2 along = path[i + 1] - path[i];
      const float share = std::clamp(
          ((post - path[i]).x * along.x + (post - path[i]).y * along.y) / (along.x * along.x + along.y * along.y), 0.0f,
          1.0f);
      const Vec2 near = path[i] + along * share - post;
      nearest = std::min(nearest, std::hypot(near.x, near.y));
    }
    return nearest;
  };
  // The left column of the fuse box, top to bottom past the middle post.
  const std::vector<Vec2> post = {{-300, 0}};
  const std::vector<Vec2> down = UntangleRules::WirePath({-300, 200}, {-300, -200}, post, {0, 0}, 72);
  EXPECT_GT(down.size(), 2u);
  EXPECT_GE(clearOf(down, post[0]), 0.9f * 72);
  EXPECT_EQ(down.front(), Vec2(-300, 200));
  EXPECT_EQ(down.back(), Vec2(-300, -200));
  for (const Vec2& corner : down) EXPECT_LE(corner.x, -300) << "bends outwards, off the board's middle";

  // A whole row past two posts, a third of the way along and two thirds, clears both.
  const std::vector<Vec2> row = {{-100, 0}, {100, 0}};
  const std::vector<Vec2> across = UntangleRules::WirePath({-300, 0}, {300, 0}, row, {0, 0}, 72);
  for (const Vec2& p : row) EXPECT_GE(clearOf(across, p), 0.9f * 72);

  // Posts beside the line, or at its ends, leave it straight.
  const std::vector<Vec2> beside = {{-200, 0}, {-300, 200}};
  EXPECT_EQ(UntangleRules::WirePath({-300, 200}, {100, 200}, beside, {0, 0}, 72),
            (std::vector<Vec2>{{-300, 200}, {100, 200}}));
}

TEST(PairSwapRules, PicksSwapsAndLetsGo) {
  PairSwapRules rules({1, 0, 2});
  EXPECT_EQ(rules.Select(0), PairSwapRules::Pick::kFirst);
  EXPECT_EQ(rules.Select(0), PairSwapRules::Pick::kLetGo);
  EXPECT_EQ(rules.first, -1);
  rules.Select(2);
  EXPECT_EQ(rules.Select(0), PairSwapRules::Pick::kSwapped);
  EXPECT_EQ(rules.slots, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(rules.IsSolved());
  rules.Select(0);
  rules.Select(2);
  rules.Select(0);
  rules.Select(1);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(PairSwapRules, WithLinksSwapsOnlyAlongThemAndLetsGoElsewhere) {
  PairSwapRules rules({1, 2, 0});
  rules.links = {{0, 1}, {1, 2}};
  rules.Select(0);
  EXPECT_EQ(rules.Select(2), PairSwapRules::Pick::kLetGo);  // slots 0 and 2 are not linked
  EXPECT_EQ(rules.slots, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(rules.first, -1);
  rules.Select(2);
  EXPECT_EQ(rules.Select(1), PairSwapRules::Pick::kSwapped);  // either way along a link
  EXPECT_EQ(rules.slots, (std::vector<int>{0, 2, 1}));
  rules.Select(0);
  rules.Select(2);  // piece 2 is now in slot 1
  EXPECT_EQ(rules.slots, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(rules.IsSolved());
}

// Pairs laid side by side: a piece counts in either slot of its pair, and a pick that cannot swap leaves the first
// picked.
TEST(PairSwapRules, KeepsItsPickAndCountsAPieceInAnyOfItsSlots) {
  PairSwapRules rules({0, 2, 1, 3});
  rules.links = {{0, 1}, {1, 2}, {2, 3}};
  rules.fits = {{0, 1}, {2, 3}, {0, 1}, {2, 3}};
  rules.keepsPick = true;
  rules.Select(1);
  EXPECT_EQ(rules.Select(3), PairSwapRules::Pick::kPassedOver) << "slots 1 and 3 are not linked";
  EXPECT_EQ(rules.Select(1), PairSwapRules::Pick::kPassedOver) << "nor is a slot with itself";
  EXPECT_EQ(rules.first, 1);
  EXPECT_EQ(rules.Select(2), PairSwapRules::Pick::kSwapped);
  EXPECT_EQ(rules.slots, (std::vector<int>{0, 2, 1, 3}));
  EXPECT_TRUE(rules.IsSolved()) << "the wanted slots, and so fitting";
  rules.Select(0);
  rules.Select(2);  // the pieces of the first pair trade places within it
  EXPECT_EQ(rules.slots, (std::vector<int>{1, 2, 0, 3}));
  EXPECT_TRUE(rules.IsSolved());
  rules.Select(0);
  rules.Select(1);  // a piece of the first pair into the second
  EXPECT_FALSE(rules.IsSolved());
}

// On a board whose pieces turn, picking the same piece twice turns it, and a piece keeps its turn when it is swapped.
TEST(PairSwapRules, TurnsAPiecePickedTwiceAndWantsItUpright) {
  PairSwapRules rules({1, 0});
  rules.turns = {3, 0};
  rules.Select(0);
  EXPECT_EQ(rules.Select(1), PairSwapRules::Pick::kSwapped);
  EXPECT_FALSE(rules.IsSolved()) << "in place, but turned";
  rules.Select(0);
  EXPECT_EQ(rules.Select(0), PairSwapRules::Pick::kTurned);
  EXPECT_EQ(rules.turns[0], 0);
  EXPECT_EQ(rules.first, -1);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(SliderRules, JudgesInOrderUpToTheFirstOffItsMark) {
  SliderRules rules{{0, 100, 200}, 10};
  using V = SliderRules::Verdict;
  EXPECT_EQ(rules.Judge({5, 50, 200}), (std::vector<V>{V::kRight, V::kWrong, V::kUnjudged}));
  EXPECT_TRUE(rules.IsSolved({-10, 110, 195}));
  EXPECT_FLOAT_EQ(SliderRules::Share(150, -100, 300), 0.625f);
  EXPECT_FLOAT_EQ(SliderRules::Share(500, -100, 300), 1);
  EXPECT_FLOAT_EQ(SliderRules::Share(5, 7, 7), 0);
}

TEST(GaugeRules, TenTenthsFillItAndItLowersOnlyWithLeave) {
  GaugeRules gauge(0.1f);
  gauge.Down();
  EXPECT_EQ(gauge.level, 0) << "stays at the bottom";
  for (int i = 0; i < 9; ++i) EXPECT_EQ(gauge.Up(), GaugeRules::Outcome::kMoved);
  EXPECT_EQ(gauge.Up(), GaugeRules::Outcome::kFull);
  EXPECT_FLOAT_EQ(gauge.Fill(), 1);
  EXPECT_EQ(gauge.Up(), GaugeRules::Outcome::kNone);
  EXPECT_EQ(gauge.Down(), GaugeRules::Outcome::kNone) << "full, and no leave to lower";
  gauge.canLower = true;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(gauge.Down(), GaugeRules::Outcome::kMoved);
  EXPECT_EQ(gauge.Down(), GaugeRules::Outcome::kEmptied);
  EXPECT_EQ(gauge.Up(), GaugeRules::Outcome::kNone) << "it cannot be raised again";

  GaugeRules early(0.1f);
  early.Up();
  early.Up();
  EXPECT_EQ(early.Down(), GaugeRules::Outcome::kMoved) << "before it is full, it only sinks";
  EXPECT_EQ(early.level, 1);
}

}  // namespace
}  // namespace tolv::puzzles
