/*
 * Draws paths on a four by four board whose cells are numbered row by row from 0 at the top left.
 * Press starts a path on an end, Enter adds a neighbouring cell, and Release wipes the path unless
 * it has reached its other end. The ends are 0 and 7 for a, 4 and 15 for b, and 9 and 14 for c.
 */
#include "puzzles/colour_paths.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// The box on Voss's wall.
PathRules Board() { return PathRules::FromRows({"a...", "b..a", ".c..", "..cb"}); }

void Draw(PathRules& rules, const std::vector<int>& cells) {
  ASSERT_TRUE(rules.Press(cells.front()));
  for (size_t i = 1; i < cells.size(); ++i) ASSERT_TRUE(rules.Enter(cells[i])) << cells[i];
  rules.Release();
}

TEST(PathRules, APathPaintsFreeNeighboursAndJoinsItsPair) {
  PathRules rules = Board();
  ASSERT_TRUE(rules.Press(0));
  EXPECT_FALSE(rules.Enter(2)) << "not beside the last cell";
  EXPECT_TRUE(rules.Enter(1));
  EXPECT_FALSE(rules.Enter(4)) << "not beside it either";
  EXPECT_TRUE(rules.Enter(2));
  EXPECT_TRUE(rules.Enter(3));
  EXPECT_TRUE(rules.Enter(7));
  EXPECT_EQ(rules.joined, "a");
  // Reaching the other end finishes the path at once, so the Release below has nothing left to
  // wipe.
  EXPECT_EQ(rules.drawing, 0);
  rules.Release();
  EXPECT_EQ(rules.paint[2], 'a') << "a joined path stays";
}

TEST(PathRules, LettingGoOrStartingAgainWipesThePath) {
  PathRules rules = Board();
  ASSERT_TRUE(rules.Press(4));
  ASSERT_TRUE(rules.Enter(5));
  rules.Release();
  EXPECT_EQ(rules.paint[5], 0);
  Draw(rules, {0, 1, 2, 3, 7});
  ASSERT_TRUE(rules.Press(7));
  EXPECT_EQ(rules.paint[1], 0) << "pressing an end clears its colour";
  EXPECT_EQ(rules.joined, "");
  ASSERT_TRUE(rules.Enter(3));
  EXPECT_FALSE(rules.Enter(3)) << "painted cells are not entered again";
}

TEST(PathRules, IsSolvedOnlyWithEveryPairJoinedAndEveryCellPainted) {
  PathRules rules = Board();
  Draw(rules, {0, 1, 2, 3, 7});
  Draw(rules, {4, 5, 6, 10, 11, 15});
  EXPECT_FALSE(rules.IsSolved());
  Draw(rules, {9, 13, 14});
  EXPECT_FALSE(rules.IsSolved()) << "two cells are bare";
  // Cells 8 and 12 were bare. Pressing 9 again clears the short path, and the longer way round
  // takes in both.
  Draw(rules, {9, 8, 12, 13, 14});
  EXPECT_TRUE(rules.IsSolved());
}

TEST(PathRules, RefusesABoardWithoutPairs) {
  EXPECT_TRUE(Board().IsSound());
  // One end, three ends and no ends at all: a colour needs exactly two, and a board at least one
  // colour.
  for (const std::vector<std::string>& rows :
       std::vector<std::vector<std::string>>{{"a..", "..."}, {"a.a", "a.."}, {"..", "..."}}) {
    EXPECT_FALSE(PathRules::FromRows(rows).IsSound());
  }
}

}  // namespace
}  // namespace tolv::puzzles
