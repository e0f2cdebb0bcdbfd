/*
 * Checks the sliding-piece rules on boards written as rows of characters, where 'o' is a slot with
 * a piece, '.' an empty slot and '#' no slot. Cells are numbered row by row from the top left, and
 * Move answers the cell the piece reaches, or -1 when it stays. Tests that read `at`, the cell of
 * each piece, call Count first; from then on Move and Turn keep `at` in step with the rows.
 */
#include <gtest/gtest.h>

#include "puzzles/swap_slots.h"

namespace tolv::puzzles {
namespace {

using Way = SwapRules::Way;

TEST(SwapRules, APieceMovesOnlyIntoAnEmptySlotBesideIt) {
  SwapRules rules{{"o.#", "oo."}, {2}};
  struct Case {
    int from;
    Way way;
    int to;
  };
  // The cases share one board and run in order: the fifth moves a piece from 0 to 1, and the sixth
  // needs it there to try the '#' at 2.
  for (const Case& c : {Case{1, Way::kLeft, -1},    // an empty slot holds nothing to move
                        Case{0, Way::kUp, -1},      // off the board
                        Case{3, Way::kRight, -1},   // a full slot
                        Case{0, Way::kDown, -1},    // a full slot below
                        Case{0, Way::kRight, 1},    // into the empty one
                        Case{1, Way::kRight, -1}})  // no slot there
  {
    EXPECT_EQ(rules.Move(c.from, c.way), c.to) << "from " << c.from;
  }
  EXPECT_EQ(rules.rows, (std::vector<std::string>{".o#", "oo."}));
  EXPECT_EQ(rules.Move(4, Way::kRight), 5);
  EXPECT_EQ(rules.Move(0, Way::kLeft), -1) << "the slot it left is empty";
}

TEST(SwapRules, SolvedWhenEveryCheckCellHoldsAnyPiece) {
  SwapRules rules{{"o..", ".o."}, {2, 4}};
  EXPECT_FALSE(rules.IsSolved());
  rules.Move(0, Way::kRight);
  rules.Move(1, Way::kRight);
  EXPECT_TRUE(rules.IsSolved());
  rules.Move(4, Way::kLeft);
  EXPECT_FALSE(rules.IsSolved()) << "a piece that leaves a check uncovers it";
  // With no checks and no wins there is nothing left to cover, so the board is solved at once.
  EXPECT_TRUE((SwapRules{{"o."}, {}}).IsSolved());
}

TEST(SwapRules, WithSlotsOfTheirOwnEachPieceMustLieInItsOwn) {
  SwapRules rules{.rows = {"o.o"}, .wins = {1, 2}};
  rules.Count();
  EXPECT_EQ(rules.at, (std::vector<int>{0, 2}));
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_EQ(rules.Move(2, Way::kLeft), 1);
  EXPECT_EQ(rules.Move(0, Way::kRight), -1);
  EXPECT_FALSE(rules.IsSolved()) << "the second piece lies in the first one's slot";
  rules.Move(1, Way::kRight);
  rules.Move(0, Way::kRight);
  EXPECT_EQ(rules.at, (std::vector<int>{1, 2}));
  EXPECT_TRUE(rules.IsSolved());
}

// The seat rests at cell 3 and turns a quarter clockwise to cell 1, above the turntable's middle (cell 4); the slot
// at 2 is reached only through it.
TEST(SwapRules, TheTurntableCarriesThePieceInItsSeatAndBack) {
  SwapRules rules{.rows = {"##.", "o##"}, .turntable = {3, 1}};
  rules.Count();
  EXPECT_EQ(rules.Move(3, Way::kUp), -1) << "no slot above the seat's place at rest";
  EXPECT_EQ(rules.Turn(), 1);
  EXPECT_TRUE(rules.isRotated);
  EXPECT_EQ(rules.at, (std::vector<int>{1}));
  EXPECT_EQ(rules.rows, (std::vector<std::string>{"#o.", "###"}));
  EXPECT_EQ(rules.Move(1, Way::kDown), -1) << "the middle is no slot";
  EXPECT_EQ(rules.Move(1, Way::kRight), 2);
  // Here -1 does not mean that the turn was refused: the seat still goes back from cell 1 to cell
  // 3, only without a piece.
  EXPECT_EQ(rules.Turn(), -1) << "an empty seat carries nothing";
  EXPECT_FALSE(rules.isRotated);
  EXPECT_EQ(rules.Seat(), 3);
  EXPECT_EQ(rules.Move(2, Way::kLeft), -1) << "the seat has gone back";
  EXPECT_EQ(rules.Turn(), -1);
  EXPECT_EQ(rules.Move(2, Way::kLeft), 1) << "and comes again empty";
  EXPECT_EQ(rules.Turn(), 3);
  EXPECT_EQ(rules.at, (std::vector<int>{3}));
}

}  // namespace
}  // namespace tolv::puzzles
