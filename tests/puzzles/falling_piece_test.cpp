/*
 * Tests a piece that sinks through a shaft written as strings, in which the even characters are
 * lanes and the odd ones the links between them. The rule tests call Shift and Sink directly, with
 * Sink taking the number of rows to fall. The FallingPieceGame tests open a level that sinks a row
 * a second and reach the rules through taps, so their waits amount to depths.
 */
#include <gtest/gtest.h>

#include "puzzles/falling_piece.h"

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Fall = FallRules::Fall;

TEST(FallRules, CrossesOnlyAtAJunctionOfItsRowToTheLaneThatItJoins) {
  FallRules rules({"| |-|", "|-| |"},
                  /*startLane=*/1, /*restartLane=*/2);
  EXPECT_FALSE(rules.Shift(-1));
  EXPECT_TRUE(rules.Shift(1));
  EXPECT_FALSE(rules.Shift(1)) << "the last lane";
  // At depth 1.2 the piece is in the second row, whose dash sits between lanes 0 and 1, while the
  // piece is in lane 2.
  EXPECT_EQ(rules.Sink(1.2f), Fall::kSinking);
  EXPECT_FALSE(rules.Shift(-1)) << "this row joins lanes 0 and 1 only";
  EXPECT_EQ(rules.lane, 2);
}

TEST(FallRules, AHazardSendsItBackToTheTopInTheOtherLaneAndTheBottomLandsIt) {
  FallRules rules({"| | |", "| x |", "| | |"}, 1, 2);
  EXPECT_EQ(rules.Sink(0.5f), Fall::kSinking);
  // 0.5 + 10 lies far past the bottom at 3, yet the x in the second row catches the piece on the
  // way. The rest of the step is dropped, so the depth is exactly 0.
  EXPECT_EQ(rules.Sink(10), Fall::kRestarted) << "a long frame does not carry it over";
  EXPECT_EQ(rules.depth, 0);
  EXPECT_EQ(rules.lane, 2);
  EXPECT_EQ(rules.Sink(2.5f), Fall::kSinking);
  EXPECT_EQ(rules.Sink(1), Fall::kLanded);
  EXPECT_EQ(rules.Sink(1), Fall::kLanded);
  EXPECT_FALSE(rules.Shift(-1));
}

class FallingPieceGame : public level::LevelFixture {
 protected:
  // Three lanes of three rows, the piece in the middle one, a junction to the left on the second row and a hazard
  // on the left lane's last.
  void Open() {
    OpenLevel(R"(
children:
  game:
    use: kit/templates/level/mini_game
    with: {flag: Won, instruction: Frame_Rules}
    children:
      .view.board:
        FallingPiece: {shaft: ["| | |", "|-| |", "x | |"], rowsPerSecond: 1, rowHeight: 100, completionDelay: 1.7,
                       piece: piece, view: shaft, lanePart: {}, junction: {}, hazard: {}, bottom: {}}
        children:
          shaft: {children: {cells: {}}}
          piece: {size: 50}
          left: {at: [-400, 0], size: 100, Button: {onClick: FallingPiece.Input(-1)}}
)");
    completions_ = 0;
    Game().onCompleted.Add(this, [this] { ++completions_; });
    Game().Open();
    Run(0.1f);
  }
  static level::GameFrame& Game() { return The<level::GameFrame>("game"); }
  static const FallRules& Rules() { return The<FallingPiece>("game.board").Rules(); }
  int completions_ = 0;
};

TEST_F(FallingPieceGame, LandsOnceAndCompletesLaterAndASkipThenChangesNothing) {
  Open();
  Run(3.1f);
  EXPECT_TRUE(Rules().landed);
  EXPECT_TRUE(Hub().HasFlag("Won"));
  // The flag comes with the landing and the completion 1.7 seconds later: after this second it is
  // still to come, after the next it has.
  Run(1);
  EXPECT_EQ(completions_, 0);
  Run(1);
  EXPECT_EQ(completions_, 1);
  The<FallingPiece>("game.board").SkipLevel();
  Run(2);
  EXPECT_EQ(completions_, 1);
}

TEST_F(FallingPieceGame, CrossesAtTheJunctionAndAHazardPutsItBackInTheOtherLane) {
  Open();
  Tap("game.board.left");
  EXPECT_EQ(Rules().lane, 1) << "no junction on the first row";
  Run(1.2f);
  Tap("game.board.left");
  EXPECT_EQ(Rules().lane, 0);
  EXPECT_LT(At("game.board.piece").position.x, 0);
  // From a depth of 1.2 or slightly more, this second takes the piece onto the x at depth 2 and
  // then leaves 0.2 to 0.3 rows of sinking from the top, hence the bound of 0.5.
  Run(1);
  EXPECT_EQ(Rules().lane, 2);
  EXPECT_LT(Rules().depth, 0.5f);
  EXPECT_FALSE(Hub().HasFlag("Won"));
}

}  // namespace
}  // namespace tolv::puzzles
