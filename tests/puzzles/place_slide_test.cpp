#include "puzzles/place_slide.h"

#include <gtest/gtest.h>

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Way = PlaceSlideRules::Way;

// A ring of three places and a tail: 0 at the top, 1 below it to the left, 2 below it to the right, 3 under 2.
PlaceSlideRules Board() {
  PlaceSlideRules rules{.at = {0, 3}, .wins = {1, 2}};
  for (const char* text : {"-1 -1 1 -1 2 -1", "-1 -1 -1 -1 -1 0", "-1 0 -1 3 -1 -1", "2 -1 -1 -1 -1 -1"}) {
    rules.links.push_back(*PlaceSlideRules::LinksOf(text));
  }
  return rules;
}

TEST(PlaceSlideRules, ATileSlidesOnlyIntoAnEmptyNeighbour) {
  PlaceSlideRules rules = Board();
  ASSERT_TRUE(rules.IsSound());
  EXPECT_EQ(rules.Move(0, Way::kUp), -1);  // no neighbour
  EXPECT_EQ(rules.Move(1, Way::kUp), 2);
  EXPECT_EQ(rules.Move(0, Way::kDownRight), -1) << "2 is taken now";
  EXPECT_EQ(rules.Move(0, Way::kDownLeft), 1);
  EXPECT_EQ(rules.Move(5, Way::kUp), -1);  // no such tile
}

TEST(PlaceSlideRules, IsSolvedWithEveryTileInItsOwnPlace) {
  PlaceSlideRules rules = Board();
  ASSERT_EQ(rules.Move(0, Way::kDownLeft), 1);
  EXPECT_FALSE(rules.IsSolved());
  ASSERT_EQ(rules.Move(1, Way::kUp), 2);
  EXPECT_TRUE(rules.IsSolved());
  rules.at = {2, 1};
  EXPECT_FALSE(rules.IsSolved()) << "each tile has its own place";
}

TEST(PlaceSlideRules, SwipesFallIntoSixSectorsAndSidewaysMovesNothing) {
  const float s = 0.70710678f;
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(0, 0), Way::kUp);  // a tap
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(0, 10), Way::kUp);
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(-s, s), Way::kUpLeft);
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(-s, -s), Way::kDownLeft);
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(0, -10), Way::kDown);
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(s, -s), Way::kDownRight);
  EXPECT_EQ(PlaceSlideRules::WayOfSwipe(s, s), Way::kUpRight);
  EXPECT_FALSE(PlaceSlideRules::WayOfSwipe(10, 1));
  EXPECT_FALSE(PlaceSlideRules::WayOfSwipe(-10, -1));
  EXPECT_FALSE(PlaceSlideRules::WayOfSwipe(-10, 3));  // 73 degrees from up
}

TEST(PlaceSlideRules, AOneWayLinkOrSharedPlaceIsRefused) {
  PlaceSlideRules rules = Board();
  rules.links[3][0] = 1;  // 3 says 1 is above it, but 1 does not say 3 is below
  EXPECT_FALSE(rules.IsSound());
  rules = Board();
  rules.at = {3, 3};
  EXPECT_FALSE(rules.IsSound());
  rules = Board();
  rules.wins = {1};
  EXPECT_FALSE(rules.IsSound());
  EXPECT_FALSE(PlaceSlideRules::LinksOf("1 2 3"));
  EXPECT_FALSE(PlaceSlideRules::LinksOf("1 2 3 4 5 6 7"));
  EXPECT_FALSE(PlaceSlideRules::LinksOf("1 2 x 4 5 6"));
}

}  // namespace
}  // namespace tolv::puzzles

namespace tolv::puzzles {
namespace {

// A square of four places, 0 1 over 2 3, with three tiles.
PlaceSlideRules Square() {
  PlaceSlideRules rules{.at = {1, 0, 3}, .wins = {0, 1, 2}, .turns = {0, 3, 0}};
  for (const char* text : {"-1 1 -1 2", "0 -1 -1 3", "-1 3 0 -1", "2 -1 1 -1"}) {
    rules.links.push_back(*PlaceSlideRules::LinksOf(text, /*square=*/true));
  }
  return rules;
}

TEST(PlaceSlideRules, OnASquareBoardTilesSlideFourWaysAndTheLastTurnCanWin) {
  PlaceSlideRules rules = Square();
  ASSERT_TRUE(rules.IsSound());
  EXPECT_EQ(rules.Move(0, Way::kLeft), -1) << "taken";
  EXPECT_EQ(rules.Move(2, Way::kLeft), 2);
  EXPECT_EQ(rules.Move(0, Way::kDown), 3);
  EXPECT_EQ(rules.Move(1, Way::kRight), 1);
  EXPECT_EQ(rules.Move(0, Way::kUp), -1) << "refused into a taken place";
  rules.at = {0, 1, 2};
  EXPECT_FALSE(rules.IsSolved()) << "the second tile is still turned";
  EXPECT_EQ(rules.Turn(3), -1) << "an empty place";
  EXPECT_EQ(rules.Turn(1), 1);
  EXPECT_TRUE(rules.IsSolved()) << "a full turn counts as none, and a turn can finish the board";
  EXPECT_EQ(rules.Turn(0), 0);
  EXPECT_FALSE(rules.IsSolved());
  rules.at = {1, 0, 3};
  EXPECT_EQ(rules.WayToGap(2), Way::kLeft) << "the gap, place 2, is left of place 3";
  EXPECT_EQ(rules.WayToGap(0), std::nullopt) << "walled in";
}

TEST(PlaceSlideRules, SquareSwipesKeepToTheirQuartersStraightOnesIncludedAndAmbiguousOnesMoveNothing) {
  const struct {
    float dx, dy;
    std::optional<Way> way;
  } cases[] = {
      {0, 10, Way::kUp},      {-1, 10, Way::kUp},    {1, 10, Way::kUp},        {10, 0, Way::kRight},
      {-10, 0, Way::kLeft},   {0, -10, Way::kDown},  {1, -10, Way::kDown},     {-1, -10, Way::kDown},
      {10, 10, std::nullopt}, {-10, 10, Way::kLeft}, {-10, -10, std::nullopt}, {10, -10, Way::kRight},
      {0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceSlideRules::WayOfSquareSwipe(c.dx, c.dy), c.way) << c.dx << ", " << c.dy;
  }
}

}  // namespace
}  // namespace tolv::puzzles

namespace tolv::puzzles {
namespace {

// Two quick presses of a turning button, the second while the first turn still runs, turn the tile twice.
class PlaceSlideGame : public level::LevelFixture {};

constexpr const char* kSquareGame = R"(
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Won, instruction: Frame_Rules}
    children:
      .view.board:
        PlaceSlide:
          square: true
          places: [p0, p1, p2, p3]
          links: ["-1 1 -1 2", "0 -1 -1 3", "-1 3 0 -1", "2 -1 1 -1"]
          tiles: [t0, t1, t2]
          starts: [1, 0, 3]
          wins: [0, 1, 2]
          turns: [0, 1, 0]
          turnButtons: [b0, b1, b2, b3]
          turnSeconds: 0.5
        children:
          p0: {at: [-100, 100], size: 90}
          p1: {at: [100, 100], size: 90}
          p2: {at: [-100, -100], size: 90}
          p3: {at: [100, -100], size: 90}
          t0: {size: 90, PointerEvents: {}}
          t1: {size: 90, PointerEvents: {}}
          t2: {size: 90, PointerEvents: {}}
          b0: {at: [-300, 100], size: 60, Button: {}, PressEffect: {}}
          b1: {at: [300, 100], size: 60, Button: {}, PressEffect: {}}
          b2: {at: [-300, -100], size: 60, Button: {}, PressEffect: {}}
          b3: {at: [300, -100], size: 60, Button: {}, PressEffect: {}}
)";

TEST_F(PlaceSlideGame, APressWhileATileTurnsTurnsItOnceTheFirstTurnEnds) {
  OpenLevel(kSquareGame);
  The<level::GameFrame>("game").Open();
  Run(0.5f);
  Tap("b0");  // t1 lies in place 0
  Run(0.1f);
  Tap("b0");
  Run(1.5f);
  EXPECT_FLOAT_EQ(At("t1").angle, 270) << "turned from one quarter by two more";
}

// A tap slides a tile into the gap beside it; one walled in by other tiles stays where it is.
TEST_F(PlaceSlideGame, ATapSlidesATileIntoTheGapBesideIt) {
  OpenLevel(kSquareGame);
  The<level::GameFrame>("game").Open();
  Run(0.5f);
  Tap("t0");  // in place 1, between t1 and t2
  Run(1);
  EXPECT_EQ(At("t0").position, At("p1").position);
  Tap("t2");  // in place 3, beside the empty place 2
  Run(1);
  EXPECT_EQ(At("t2").position, At("p2").position);
}

// Only a place that holds a tile shows its turning button: the empty one has nothing to turn.
TEST_F(PlaceSlideGame, TheEmptyPlaceShowsNoTurningButton) {
  OpenLevel(kSquareGame);
  The<level::GameFrame>("game").Open();
  Run(0.5f);
  EXPECT_FALSE(At("b2").IsActive());
  EXPECT_TRUE(At("b3").IsActive());
  Tap("t2");  // from place 3 into the empty place 2
  Run(1);
  EXPECT_TRUE(At("b2").IsActive());
  EXPECT_FALSE(At("b3").IsActive());
}

}  // namespace
}  // namespace tolv::puzzles
