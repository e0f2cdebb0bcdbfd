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

// The shed's frame in Over the Edge: kind 0 grey stone, 1 purple; set 1 a blue band, 0 a red one.
LinePlacementRules ShedBoard() {
  return {3, 3, {{0, 1, 2, 1}, {0, 0, 2, 0}, {0, 0, 2, 2}, {1, 1, 1, 1}, {1, 0, 2, 1}, {1, 0, 2, 0}}};
}

// The rule as its "How to play" gives it: a crate counts the others in its row and in its column that share its
// stone or its band, and one in either line that shares neither leaves it counting nothing.
bool PassesAsTold(const LinePlacementRules& rules, size_t piece) {
  const int cell = rules.CellOf(piece);
  const auto& self = rules.PieceOf(piece);
  int row = 0;
  int column = 0;
  for (size_t other = 0; other < rules.Pieces(); ++other) {
    const int at = rules.CellOf(other);
    const bool sameRow = at / 3 == cell / 3;
    if (other == piece || (!sameRow && at % 3 != cell % 3)) continue;
    const auto& them = rules.PieceOf(other);
    if (them.kind != self.kind && them.set != self.set) {
      row = column = 0;
      break;
    }
    ++(sameRow ? row : column);
  }
  return (row == self.first && column == self.second) || (row == self.second && column == self.first);
}

// Every way of putting the six crates on the nine places: the game takes exactly the boards that the told rule takes,
// and there are some.
TEST(LinePlacementRules, TheShedBoardIsSolvedByTheRuleAsTold) {
  LinePlacementRules rules = ShedBoard();
  int won = 0;
  int disagreements = 0;
  auto place = [&](auto& self, size_t piece, int used) -> void {
    if (piece == rules.Pieces()) {
      bool told = true;
      for (size_t each = 0; each < rules.Pieces(); ++each) told = told && PassesAsTold(rules, each);
      won += rules.IsSolved() ? 1 : 0;
      disagreements += told != rules.IsSolved() ? 1 : 0;
      return;
    }
    for (int cell = 0; cell < 9; ++cell) {
      if (used & (1 << cell)) continue;
      rules.Put(piece, cell);
      self(self, piece + 1, used | (1 << cell));
      rules.Put(piece, -1);
    }
  };
  place(place, 0, 0);
  EXPECT_GT(won, 0);
  EXPECT_EQ(disagreements, 0);
  // The one the solution text describes: the grey crates along the top, the purple ones down the right and the left.
  const int cells[] = {0, 1, 2, 3, 5, 8};
  for (size_t piece = 0; piece < 6; ++piece) ASSERT_TRUE(rules.Put(piece, cells[piece]));
  EXPECT_TRUE(rules.IsSolved());
}

}  // namespace
}  // namespace tolv::puzzles
