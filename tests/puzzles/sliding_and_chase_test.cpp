/*
 * Tests the sliding pieces and the chase on tiny text maps, move by move and without a level.
 */
#include <gtest/gtest.h>

#include "puzzles/chase.h"
#include "puzzles/sliding_pieces.h"

namespace tolv::puzzles {
namespace {

using Way = SlideRules::Way;

TEST(SlideRules, StopsAtWallsPiecesAndFencesButNotAtAnOpenEdge) {
  // Cells count row by row, so the second row holds 4 to 7. Piece 1 slides left from 7 and stops
  // on 5, held by the fence '[' on that cell.
  SlideRules rules{{"...#", ".[.."}, {0, 7}, {2, 5}, /*openEdges=*/true};
  EXPECT_EQ(rules.Move(0, Way::kRight).cells, 2);
  EXPECT_FALSE(rules.Move(1, Way::kLeft).fellOff);
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_TRUE(rules.Move(0, Way::kUp).fellOff);

  SlideRules queue{{"...."}, {0, 3}, {1, 3}};
  EXPECT_EQ(queue.Move(0, Way::kRight).cells, 2);
}

TEST(SlideRules, ASharedTargetCountsInPassing) {
  SlideRules rules{{"...."}, {0}, {2}, /*openEdges=*/false, /*sharedTargets=*/true};
  // The piece slides on to cell 3, past its target on 2.
  rules.Move(0, Way::kRight);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(SlideRules, AReachStopsAPieceAfterSoManyCellsAndNotBeforeWhatBlocksIt) {
  SlideRules rules{{"....#"}, {0}, {3}, /*openEdges=*/false, /*sharedTargets=*/false, /*reach=*/1};
  for (const int cell : {1, 2, 3}) {
    EXPECT_EQ(rules.Move(0, Way::kRight).cells, 1);
    EXPECT_EQ(rules.pieces[0], cell);
  }
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_EQ(rules.Move(0, Way::kRight).cells, 0);  // the wall
}

TEST(ChaseRules, TheChaserWaitsForSightThenKeepsToTheStreets) {
  ChaseRules rules({"o-o=C", "| | |", "P-o-G"});
  EXPECT_FALSE(rules.MoveChaser());
  // This is the top left corner, on the chaser's own row. The straight way there leads over the
  // '=' link, so the chaser steps down to the goal's node instead.
  rules.player = {0, 0};
  ASSERT_TRUE(rules.MoveChaser());
  EXPECT_EQ(rules.chaser, rules.goal) << "it took the alley";
  EXPECT_TRUE(rules.MoveChaser()) << "it gave up out of sight";
}

}  // namespace
}  // namespace tolv::puzzles
