#include <gtest/gtest.h>

#include "puzzles/shooting_gallery.h"
#include "puzzles/symbol_dial.h"

namespace tolv::puzzles {
namespace {

using Stop = SymbolDialRules::Stop;

// The Shortest Way's dial: twelve symbols clockwise from the top, and the six colours its lamps ask for.
SymbolDialRules Dial() { return {.colours = {1, 4, 2, 5, 3, 6, 4, 1, 5, 2, 6, 3}, .order = {3, 6, 1, 2, 5, 4}}; }

TEST(SymbolDialRules, SixRightStopsInARowSolveIt) {
  SymbolDialRules rules = Dial();
  const std::pair<int, int> turns[] = {{-1, 1}, {-1, 1}, {1, 2}, {1, 2}, {1, 1}, {1, 3}};
  for (const auto& [direction, steps] : turns) {
    EXPECT_FALSE(rules.IsSolved());
    rules.Turn(direction, steps);
    EXPECT_NE(rules.Check(), Stop::kWrong);
  }
  EXPECT_TRUE(rules.IsSolved());
}

TEST(SymbolDialRules, AWrongStopAfterFiveRightOnesPutsEveryLampOut) {
  SymbolDialRules rules = Dial();
  for (const auto& [direction, steps] : {std::pair{-1, 1}, {-1, 1}, {1, 2}, {1, 2}, {1, 1}}) {
    rules.Turn(direction, steps);
    rules.Check();
  }
  ASSERT_EQ(rules.lit, 5);
  rules.Turn(1, 7);  // Onto 10, white, where amber was wanted.
  EXPECT_EQ(rules.at, 10);
  EXPECT_EQ(rules.Check(), Stop::kWrong);
  EXPECT_EQ(rules.lit, 0);
  // The next stop is judged against the first colour again; no step at all judges the same symbol again.
  rules.Turn(1, 1);
  EXPECT_EQ(rules.Check(), Stop::kRight);
  rules.Turn(1, 0);
  EXPECT_EQ(rules.Check(), Stop::kWrong);
}

TEST(GalleryRules, EightToysDownWinOnlyOnceTheLastHasFallen) {
  GalleryRules rules;
  for (int toy = 0; toy < 7; ++toy) {
    ASSERT_TRUE(rules.Shoot(toy));
    EXPECT_FALSE(rules.Shoot(9)) << "a shot while one is in flight or falling is not taken";
    rules.Down();
  }
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_FALSE(rules.Shoot(3)) << "a toy that is down is not shot again";
  ASSERT_TRUE(rules.Shoot(7));
  EXPECT_FALSE(rules.IsSolved()) << "still falling";
  rules.Down();
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_FALSE(rules.Shoot(8));
}

}  // namespace
}  // namespace tolv::puzzles
