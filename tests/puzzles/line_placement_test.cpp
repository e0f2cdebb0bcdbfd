#include "puzzles/line_placement.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// Kinds 0 and 1, sets 0 and 1, on a grid of three by three.
LinePlacementRules Board() {
  return {3, 3, {{0, 1, 2, 1}, {1, 1, 1, 2}, {1, 1, 1, 1}, {0, 0, 1, 0}, {1, 1, 0, 2}, {1, 0, 0, 2}}};
}

TEST(LinePlacementRules, TheBoardIsSolvedWhereEveryPieceCountsItsNumbers) {
  LinePlacementRules rules = Board();
  const int cells[] = {3, 2, 0, 4, 5, 8};
  for (size_t piece = 0; piece < 6; ++piece) ASSERT_TRUE(rules.Put(piece, cells[piece]));
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_EQ(rules.Counts(0), (std::pair{2, 1}));
  // Either order: the piece wanting (1, 2) finds 2 in its column and 1 in its row, or the other way.
  EXPECT_EQ(rules.Counts(1), (std::pair{1, 2}));
}

TEST(LinePlacementRules, APieceOfNeitherGroupSpoilsTheCountsBeforeIt) {
  LinePlacementRules rules = Board();
  rules.Put(3, 4);  // kind 0, set 0
  rules.Put(2, 3);  // kind 1, set 1, left of it in the row: foreign
  rules.Put(5, 1);  // kind 1, set 0, above: shares the set
  EXPECT_EQ(rules.Counts(3), (std::pair{0, 1}));
  rules.Put(4, 7);  // kind 1, set 1, below: foreign, and what was counted above goes too
  EXPECT_EQ(rules.Counts(3), (std::pair{0, 0}));
}

TEST(LinePlacementRules, APlaceHoldsOnePieceAndAPieceOffTheGridFails) {
  LinePlacementRules rules = Board();
  EXPECT_TRUE(rules.Put(0, 4));
  EXPECT_FALSE(rules.Put(1, 4));
  EXPECT_FALSE(rules.Put(1, 9));
  EXPECT_EQ(rules.CellOf(1), -1);
  EXPECT_FALSE(rules.Passes(1));
  EXPECT_TRUE(rules.Put(0, -1));
  EXPECT_EQ(rules.PieceAt(4), -1);
}

}  // namespace
}  // namespace tolv::puzzles
