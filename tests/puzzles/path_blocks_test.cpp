/*
 * Checks sliding blocks that make a path from a start to a goal, first as rules and then in an
 * opened level. In the maps a letter is a block, # a barred place, S the start and G the goal, and
 * places are numbered along the rows from 0. Sliding a block changes which places are covered, and
 * Walk gives the way over them or nothing. The level test goes the whole round, from picking a
 * block and tapping an arrow to the walker's arrival.
 */
#include <gtest/gtest.h>

#include "puzzles/path_blocks.h"

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Way = PathBlockRules::Way;

TEST(PathBlockRules, ABlockGoesOnlyWhereEveryPlaceOfItsHasAFreeOneBeside) {
  PathBlockRules rules({"aa..", "b.#.", "b..."}, "a");
  EXPECT_TRUE(rules.MovesUpOrDown(0));
  EXPECT_FALSE(rules.CanMove(0, Way::kRight)) << "its own places count as taken";
  EXPECT_FALSE(rules.CanMove(0, Way::kDown)) << "b lies below it";
  EXPECT_FALSE(rules.CanMove(1, Way::kLeft)) << "the edge";
  EXPECT_TRUE(rules.Step(1, Way::kRight));
  EXPECT_EQ(rules.CellsOf(1), (std::vector<int>{5, 9}));
  // From 5 and 9 the block would need 6 and 10; 10 is free, but the barred 6 is enough to stop all
  // of it.
  EXPECT_FALSE(rules.Step(1, Way::kRight)) << "a barred place stops it";
  // Place 4 is free now that b has moved, but 5 is not.
  EXPECT_FALSE(rules.CanMove(0, Way::kDown)) << "half of it would land on b";
}

TEST(PathBlockRules, ThePlugAndTheSocketStopABlockLikeAnyOtherFitting) {
  PathBlockRules rules({".S.aG."});
  EXPECT_FALSE(rules.CanMove(0, Way::kRight)) << "the goal";
  EXPECT_TRUE(rules.Step(0, Way::kLeft));
  EXPECT_FALSE(rules.CanMove(0, Way::kLeft)) << "the start";
  EXPECT_EQ(rules.BlockAt(2), 0);
  EXPECT_EQ(rules.BlockAt(3), -1);
}

TEST(PathBlockRules, TheWalkKeepsToCoveredPlacesButTheStartAndGoalNeedNone) {
  PathBlockRules rules({"S.G", "#a#"}, "a");
  EXPECT_TRUE(rules.Walk().empty());
  ASSERT_TRUE(rules.Step(0, Way::kUp));
  EXPECT_EQ(rules.Walk(), (std::vector<int>{0, 1, 2}));

  EXPECT_TRUE(PathBlockRules({"S#G"}).Walk().empty()) << "nobody walks a barred place";
}

TEST(PathBlockRules, OfTwoWalksAsShortTheOneToTheRightComesBeforeTheOneDown) {
  // Both 0, 1, 3 and 0, 2, 3 would do, so a fixed order of trying the ways decides which one the
  // walker takes.
  EXPECT_EQ(PathBlockRules({"Sa", "bG"}).Walk(), (std::vector<int>{0, 1, 3}));
}

// A walk from S to G along the top row opens once the block 'a' is slid up.
class PathBlocksGame : public level::LevelFixture {
 protected:
  void Open() {
    OpenLevel(R"(
templates:
  arrow: {params: {way: ~}, size: 60, active: false, Button: {onClick: PathBlocks.Slide($way), sound: ""}}
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Won, instruction: Frame_Rules, moves: 9}
    children:
      .view.board:
        PathBlocks: {map: ["S.G", "#.#", "#a#"], upOrDown: a, blocks: [block], walker: walker, pitch: 100,
                     arrows: [up, down, left, right], floor: {}, barred: {}}
        children:
          cells: {}
          block: {size: 90, Button: {onClick: PathBlocks.Pick(0), sound: ""}}
          walker: {size: 40}
          up: {use: arrow, with: {way: 0}}
          down: {use: arrow, with: {way: 1}}
          left: {use: arrow, with: {way: 2}}
          right: {use: arrow, with: {way: 3}}
)");
    The<level::GameFrame>("game").Open();
    Run(0.6f);
  }
  static bool Shown(std::string_view arrow) { return At(fmt::format("game.board.{}", arrow)).IsVisible(); }
};

TEST_F(PathBlocksGame, ABlockShowsTheWaysItCanGoAndSlidesAsFarAsItCanForOneMove) {
  Open();
  Tap("game.board.block");
  EXPECT_TRUE(Shown("up"));
  EXPECT_FALSE(Shown("down") || Shown("left") || Shown("right"));
  Tap("game.board.up");
  Run(0.2f);
  EXPECT_FALSE(Hub().HasFlag("Won")) << "one cell in 0.15 s, and it has two to go";
  Run(0.6f);
  // With a pitch of 100 and the middle of the board at 0, the block has gone from (0, -100) up two
  // cells. The slide still costs one move, 9 to 8.
  EXPECT_EQ(At("game.board.block").position, Vec2(0, 100));
  EXPECT_EQ(TextOf("game.moves.amount"), "8");
  Run(1);
  EXPECT_EQ(At("game.board.walker").position, Vec2(100, 100));
  EXPECT_TRUE(Hub().HasFlag("Won"));
}

}  // namespace
}  // namespace tolv::puzzles
