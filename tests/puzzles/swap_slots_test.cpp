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
  EXPECT_TRUE((SwapRules{{"o."}, {}}).IsSolved());
}

}  // namespace
}  // namespace tolv::puzzles
