#include <gtest/gtest.h>

#include "puzzles/neighbour_count.h"
#include "puzzles/row_swipe.h"

namespace tolv::puzzles {
namespace {

using Way = RowSwipeRules::Way;

TEST(RowSwipeRules, ShortSwipesAreNoneAndASquareDiagonalIsVertical) {
  EXPECT_EQ(RowSwipeRules::WayOf(1.9f, 0, 2), Way::kNone);
  EXPECT_EQ(RowSwipeRules::WayOf(2, 0, 2), Way::kRight);
  EXPECT_EQ(RowSwipeRules::WayOf(-50, 10, 2), Way::kLeft);
  EXPECT_EQ(RowSwipeRules::WayOf(30, 30, 2), Way::kUp);
  EXPECT_EQ(RowSwipeRules::WayOf(-30, -30, 2), Way::kDown);
}

TEST(RowSwipeRules, RowsAndColumnsWrapRound) {
  // Blocks on every cell of a 3 x 2 grid, numbered 0 1 / 2 3 / 4 5.
  RowSwipeRules rules{.cells = {0, 1, 2, 3, 4, 5}, .goals = {1, 0, 2, 3, 4, 5}};
  EXPECT_EQ(rules.Shift(1, Way::kRight), (std::vector<int>{0, 1}));  // a row of two swaps
  EXPECT_TRUE(rules.IsSolved());
  rules.Shift(2, Way::kDown);  // column 0: the bottom block goes to the top
  EXPECT_EQ(rules.cells, (std::vector<int>{1, 2, 4, 3, 0, 5}));
  EXPECT_TRUE(rules.Shift(0, Way::kNone).empty());
}

TEST(RowSwipeRules, UpMovesTheTopBlockToTheBottom) {
  RowSwipeRules rules{.cells = {1, 3, 5}, .goals = {5, 1, 3}};
  rules.Shift(3, Way::kUp);
  EXPECT_EQ(rules.cells, (std::vector<int>{5, 1, 3}));
  EXPECT_TRUE(rules.IsSolved());
}

TEST(NeighbourCountRules, PicksSwapsAndMovesToEmptyCells) {
  // A row of four cells, each linked to the next; blocks on cells 0, 1 and 2.
  NeighbourCountRules rules{.near = {{1}, {0, 2}, {1, 3}, {2}}, .numbers = {0, 1, 2}, .cells = {0, 1, 2}};
  EXPECT_FALSE(rules.Glows(0));                                  // it wants no neighbour and has one
  EXPECT_FALSE(rules.Glows(2));                                  // it wants two and has one
  EXPECT_EQ(rules.Tap(3), NeighbourCountRules::Pick::kNothing);  // nothing picked
  EXPECT_EQ(rules.Tap(0), NeighbourCountRules::Pick::kPicked);
  EXPECT_EQ(rules.Tap(0), NeighbourCountRules::Pick::kPicked);   // the same again keeps it
  EXPECT_EQ(rules.Tap(3), NeighbourCountRules::Pick::kToEmpty);  // any empty cell, not only a neighbour
  EXPECT_EQ(rules.cells, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(rules.picked, -1);
  EXPECT_EQ(rules.Tap(1), NeighbourCountRules::Pick::kPicked);
  EXPECT_EQ(rules.Tap(2), NeighbourCountRules::Pick::kSwap);
  EXPECT_EQ(rules.cells, (std::vector<int>{3, 2, 1}));
}

TEST(NeighbourCountRules, SolvedOnlyWhenEveryBlockGlows) {
  NeighbourCountRules rules{.near = {{1}, {0, 2}, {1, 3}, {2}}, .numbers = {1, 1, 1}, .cells = {0, 1, 3}};
  EXPECT_FALSE(rules.IsSolved());  // the block on cell 3 has no neighbour
  rules.numbers = {1, 1, 0};
  EXPECT_TRUE(rules.IsSolved());
}

}  // namespace
}  // namespace tolv::puzzles
