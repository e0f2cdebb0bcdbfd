#include "puzzles/arrow_path.h"

#include <gtest/gtest.h>

#include "puzzles/folder_screen.h"

namespace tolv::puzzles {
namespace {

// The Hot Road's survey board, four by four, row by row from the top left. Nothing points at 3, 7, 12 and 13.
const std::vector<int> kBoard = {1, 2, 6, 2, 0, 4, 10, 11, 9, 5, 14, 10, 8, 14, 15, 11};

// Plays a run as the board does: the landing place, then each free place the arrows lead to.
void RunFrom(ArrowPathRules& rules, int place) {
  ASSERT_TRUE(rules.Take(place));
  for (int at = rules.Next(place); rules.Take(at); at = rules.Next(at)) {
  }
}

TEST(ArrowPathRules, FourRunsFromWhereNoArrowLeadsInMeasureEverySquare) {
  ArrowPathRules rules(kBoard);
  EXPECT_EQ(rules.Run(12), (std::vector<int>{12, 8, 9, 5, 4, 0, 1, 2, 6, 10, 14, 15, 11, 10}));
  for (const int source : {12, 3, 7, 13}) {
    EXPECT_FALSE(rules.IsSolved());
    RunFrom(rules, source);
  }
  EXPECT_TRUE(rules.IsSolved());
}

TEST(ArrowPathRules, ARunStopsOnTheFirstUsedSquareAndAUsedSquareTakesNoToken) {
  ArrowPathRules rules(kBoard);
  RunFrom(rules, 2);  // 2, 6, 10, 14, 15, 11, and back onto 10.
  EXPECT_FALSE(rules.Take(10));
  // A free square whose arrow points at a used one is used alone.
  EXPECT_EQ(rules.Run(7), (std::vector<int>{7, 11}));
  RunFrom(rules, 7);
  EXPECT_FALSE(rules.IsFree(11));
  EXPECT_TRUE(rules.IsFree(12));
  // Four runs, but the first did not start at a source: 3 is still to do.
  for (const int place : {12, 13}) RunFrom(rules, place);
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_EQ(rules.Run(3), (std::vector<int>{3, 2}));
}

TEST(FolderRules, FourDifferentFoldersReadTheScreenAndEachOpeningAfterSaysSoAgain) {
  FolderRules rules;
  for (int again = 0; again < 4; ++again) EXPECT_FALSE(rules.Open(2)) << "the same folder counts once";
  EXPECT_FALSE(rules.Open(0));
  EXPECT_FALSE(rules.Open(1));
  EXPECT_TRUE(rules.Open(3));
  EXPECT_TRUE(rules.Open(4));
  EXPECT_TRUE(rules.Open(0));
}

}  // namespace
}  // namespace tolv::puzzles
