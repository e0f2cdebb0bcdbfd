/*
 * Checks the match-three board and the gauges as plain rules, with no level opened. The board
 * tests set out cells from rows of digits or let the rules deal them, then swap, drop or refill
 * boxes and look at the runs that result. Random choices come from a seeded picker, so a failing
 * board comes out the same on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzles/cycle_gauges.h"
#include "puzzles/match_three.h"

namespace tolv::puzzles {
namespace {

// A board from rows of digits, 0 for an empty cell; the rows not given are left empty.
MatchRules Board(const std::vector<std::string>& rows) {
  MatchRules rules;
  rules.kinds = {1, 2, 3, 4, 5, 6};
  for (int row = 0; row < std::ssize(rows); ++row) {
    // Reads kColumns characters from each given row, so a row must not be shorter than that.
    for (int column = 0; column < MatchRules::kColumns; ++column) {
      rules.cells[MatchRules::Cell(row, column)] = rows[row][column] - '0';
    }
  }
  return rules;
}

// Steps the state on and gives a number from 0 to count - 1, so count must be above zero. The
// shift drops the low bits, which repeat after few steps in a generator of this kind.
int Picker(unsigned& state, int count) {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) % static_cast<unsigned>(count));
}

TEST(MatchRules, ADealtBoardIsFullHasNoRunsAndHasAMove) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    MatchRules rules;
    rules.kinds = {3, 5, 6};
    unsigned state = seed;
    rules.Deal([&](int count) { return Picker(state, count); });
    EXPECT_TRUE(std::ranges::none_of(rules.cells, [](int kind) { return kind == MatchRules::kEmpty; }));
    EXPECT_TRUE(rules.Runs().empty()) << seed;
    EXPECT_TRUE(rules.HasMove()) << seed;
  }
}

TEST(MatchRules, RunsAreFoundAllOverTheBoardAndCountEachBoxOnce) {
  // Four of kind 5 in a row, and a cross of five of kind 3.
  MatchRules rules = Board({"5555123", "1231312", "2123334", "4142312"});
  const std::vector<int> matched = rules.Runs();
  std::vector<int> kinds;
  for (const int cell : matched) kinds.push_back(rules.cells[cell]);
  EXPECT_EQ(std::ranges::count(kinds, 5), 4);
  // The cross has its centre at row 2, column 4, in both a row run and a column run: 3 + 3 - 1
  // cells.
  EXPECT_EQ(std::ranges::count(kinds, 3), 5);
  EXPECT_EQ(matched.size(), 9u);
}

TEST(MatchRules, ASwapCountsOnlyIfItMakesARun) {
  MatchRules rules = Board({"1121345", "3456123"});
  EXPECT_FALSE(rules.HasRunAt(MatchRules::Cell(0, 2)));
  rules.Swap(MatchRules::Cell(0, 2), MatchRules::Cell(0, 3));
  EXPECT_TRUE(rules.HasRunAt(MatchRules::Cell(0, 1)));
  EXPECT_EQ(MatchRules::Neighbour(MatchRules::Cell(0, 6), 1), -1) << "the right edge";
  EXPECT_EQ(MatchRules::Neighbour(MatchRules::Cell(0, 0), 2), -1) << "the top";
}

TEST(MatchRules, BoxesFallIntoTheCellsEmptiedBelowThem) {
  MatchRules rules = Board({"1000000", "2000000", "0000000", "3000000"});
  const std::vector<MatchRules::Fall> falls = rules.Drop();
  EXPECT_EQ(falls.size(), 3u);
  EXPECT_EQ(rules.At(8, 0), 3);
  EXPECT_EQ(rules.At(7, 0), 2);
  EXPECT_EQ(rules.At(6, 0), 1);
  EXPECT_EQ(rules.At(0, 0), MatchRules::kEmpty);
}

TEST(MatchRules, ARefillAmongFallenBoxesMakesNoRun) {
  MatchRules rules =
      Board({"0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0550000", "0330000"});
  rules.kinds = {3, 5, 6};
  unsigned state = 7;
  // Both 5 and 3 may be picked here, so a careless pick at either end of the two pairs would
  // complete a run.
  rules.Fill([&](int count) { return Picker(state, count); });
  EXPECT_TRUE(rules.Runs().empty());
}

TEST(CycleGaugeRules, APressGoesUpForFourThenDownForFiveAndStopsAtTheBounds) {
  CycleGaugeRules rules;
  rules.gauges = {{0, 3, 1}};
  std::vector<int> levels;
  for (int press = 0; press < 10; ++press) levels.push_back(rules.Press(0));
  // The fifth press down finds the gauge at 0 already, so 0 comes twice before the tenth press
  // goes up again.
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0, 0, 1}));

  CycleGaugeRules full;
  full.gauges = {{5, 2, 1}, {2, 0, 1}};
  for (int press = 0; press < 7; ++press) full.Press(0);
  for (int press = 0; press < 9; ++press) full.Press(1);
  EXPECT_TRUE(full.IsSolved()) << "the level's own gauges, by the presses that its hint gives";
}

}  // namespace
}  // namespace tolv::puzzles
