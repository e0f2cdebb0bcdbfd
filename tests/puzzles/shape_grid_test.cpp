#include "puzzles/shape_grid.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = ShapeGridRules::Way;

// Two winners, 'a' (an L of three) and 'b' (a bar of two), and a blocker 'c'.
ShapeGridRules Board() { return ShapeGridRules({"aa..", "a.cc", "..b.", "..b."}, {"0,2 0,3 1,2", "2,0 3,0"}, "ab"); }

TEST(ShapeGridRules, APieceSlidesOneCellOnlyIntoFreeCellsOnTheBoard) {
  ShapeGridRules rules = Board();
  EXPECT_FALSE(rules.Step(0, Way::kUp));     // the edge
  EXPECT_FALSE(rules.Step(0, Way::kLeft));   // the edge
  EXPECT_FALSE(rules.Step(2, Way::kRight));  // the edge, for one of its cells
  EXPECT_FALSE(rules.Step(1, Way::kUp));     // 'c' is in the way
  EXPECT_TRUE(rules.Step(0, Way::kDown));
  EXPECT_EQ(rules.CellsOf(0), (std::vector<int>{4, 5, 8}));
  EXPECT_FALSE(rules.Step(2, Way::kLeft)) << "the L has taken the cell next to 'c'";
  EXPECT_TRUE(rules.Step(2, Way::kUp));
  EXPECT_EQ(rules.CellsOf(2), (std::vector<int>{2, 3}));
  EXPECT_TRUE(rules.Step(1, Way::kUp));
}

TEST(ShapeGridRules, IsSolvedWhenEveryWinnerLiesInsideATarget) {
  ShapeGridRules rules = Board();
  EXPECT_FALSE(rules.IsSolved());
  for (const auto& [piece, way] : {std::pair{1, Way::kLeft}, {1, Way::kLeft}, {2, Way::kDown}}) {
    ASSERT_TRUE(rules.Step(piece, way));
  }
  EXPECT_FALSE(rules.IsSolved()) << "only 'b' is home";
  ASSERT_TRUE(rules.Step(0, Way::kRight));
  EXPECT_FALSE(rules.IsSolved()) << "half of the L is in its target";
  ASSERT_TRUE(rules.Step(0, Way::kRight));
  EXPECT_TRUE(rules.IsSolved());
  ASSERT_TRUE(rules.Step(1, Way::kUp));
  EXPECT_FALSE(rules.IsSolved()) << "'b' has left its target";
}

TEST(ShapeGridRules, OnlyClearlyDiagonalSwipesMove) {
  EXPECT_EQ(ShapeGridRules::WayOfSwipe(100, 100), Way::kRight);
  EXPECT_EQ(ShapeGridRules::WayOfSwipe(-100, 100), Way::kUp);
  EXPECT_EQ(ShapeGridRules::WayOfSwipe(100, -100), Way::kDown);
  EXPECT_EQ(ShapeGridRules::WayOfSwipe(-100, -100), Way::kLeft);
  EXPECT_EQ(ShapeGridRules::WayOfSwipe(100, 70), Way::kRight);  // 35 degrees
  for (const auto& [dx, dy] : {std::pair{100.0f, 0.0f}, {0, 100}, {0, -100}, {-100, 0}, {0, 0}, {100, 40}}) {
    EXPECT_FALSE(ShapeGridRules::WayOfSwipe(dx, dy)) << dx << ", " << dy;
  }
  // Exactly 30 and 60 degrees round to the even number, and count for neither.
  EXPECT_FALSE(ShapeGridRules::WayOfSwipe(0.8660254f, 0.5f));
  EXPECT_FALSE(ShapeGridRules::WayOfSwipe(-0.5f, -0.8660254f));
}

TEST(ShapeGridRules, ABadBoardOrCellNameSaysWhy) {
  std::string fault;
  EXPECT_FALSE(ShapeGridRules::CellOfName("13", &fault));
  EXPECT_NE(fault.find("comma"), std::string::npos);
  EXPECT_FALSE(ShapeGridRules::CellOfName("1,2,3", &fault));
  EXPECT_NE(fault.find("exactly one comma"), std::string::npos);
  EXPECT_FALSE(ShapeGridRules::CellOfName("1,x", &fault));
  EXPECT_NE(fault.find("whole numbers"), std::string::npos);
  EXPECT_FALSE(ShapeGridRules::CellOfName("", &fault));
  EXPECT_EQ(ShapeGridRules::CellOfName("2,11"), (std::pair{2, 11}));

  EXPECT_EQ(Board().Fault(), "");
  EXPECT_NE(ShapeGridRules({"aa.", ".."}, {"0,0"}, "a").Fault(), "");  // uneven
  EXPECT_NE(ShapeGridRules({"a.c"}, {"0,0"}, "a").Fault(), "");        // no 'b'
  EXPECT_NE(ShapeGridRules({"ab."}, {"0,5"}, "a").Fault(), "");        // target off the board
  EXPECT_NE(ShapeGridRules({"ab."}, {"0,2"}, "c").Fault(), "");        // no such winner
  EXPECT_FALSE(ShapeGridRules({"ab."}, {"0;2"}, "a").IsSolved());      // refused, so never solved
}

}  // namespace
}  // namespace tolv::puzzles
