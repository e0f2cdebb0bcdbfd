#include "puzzles/turning_board.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = TurningBoardRules::Way;

// The attendant's records: the key sits behind locks, and only turns come near it.
TurningBoardRules Board() { return TurningBoardRules::FromRows({" L..K", " ....", "LLLL ", "L... ", "S..L "}); }

TEST(TurningBoardRules, TheFileStepsOntoPointsButNeverIntoALock) {
  TurningBoardRules rules = Board();
  EXPECT_EQ(rules.at, 20);
  EXPECT_FALSE(rules.Step(Way::kUp)) << "a lock";
  EXPECT_FALSE(rules.Step(Way::kLeft)) << "the edge";
  EXPECT_TRUE(rules.Step(Way::kRight));
  EXPECT_TRUE(rules.Step(Way::kRight));
  EXPECT_EQ(rules.Beside(Way::kRight), 23) << "a lock lies beside it";
  EXPECT_FALSE(rules.CanStep(Way::kRight));
  EXPECT_EQ(rules.at, 22);
}

TEST(TurningBoardRules, ATurnCarriesTheFileRoundTheMiddleOntoAnyPointButNotOverNothing) {
  TurningBoardRules rules = Board();
  EXPECT_EQ(rules.TurnedTo(true), -1);  // the top left corner is empty
  EXPECT_FALSE(rules.Turn(false));      // and so is the bottom right
  EXPECT_EQ(rules.at, 20);
  rules.at = 16;  // beside the middle, below it and to the left
  EXPECT_TRUE(rules.Turn(true));
  EXPECT_EQ(rules.at, 6);
  EXPECT_TRUE(rules.Turn(false));
  EXPECT_EQ(rules.at, 16);
  rules.at = 1;
  EXPECT_TRUE(rules.Turn(false));
  EXPECT_TRUE(rules.IsLocked()) << "a turn may land on a lock";
  EXPECT_EQ(rules.at, 15);
}

TEST(TurningBoardRules, IsSolvedOnTheKey) {
  TurningBoardRules rules = Board();
  ASSERT_TRUE(rules.Step(Way::kRight));
  ASSERT_TRUE(rules.Step(Way::kUp));
  ASSERT_TRUE(rules.Turn(true));
  ASSERT_TRUE(rules.Turn(true));
  ASSERT_TRUE(rules.Step(Way::kUp));
  EXPECT_FALSE(rules.IsSolved());
  ASSERT_TRUE(rules.Step(Way::kRight));
  EXPECT_TRUE(rules.IsSolved());
}

TEST(TurningBoardRules, RefusesABoardWithoutOneStartAndAKey) {
  EXPECT_TRUE(Board().IsSound());
  for (const std::vector<std::string>& rows :
       std::vector<std::vector<std::string>>{{"S.", ".."}, {"SK", "S."}, {"S.K", "..."}, {}}) {
    EXPECT_FALSE(TurningBoardRules::FromRows(rows).IsSound());
  }
}

}  // namespace
}  // namespace tolv::puzzles
