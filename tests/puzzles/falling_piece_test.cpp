#include <gtest/gtest.h>

#include "puzzles/falling_piece.h"

namespace tolv::puzzles {
namespace {

using Fall = FallRules::Fall;

TEST(FallRules, CrossesOnlyAtAJunctionOfItsRowToTheLaneThatItJoins) {
  FallRules rules({"| |-|", "|-| |"},
                  /*startLane=*/1, /*restartLane=*/2);
  EXPECT_FALSE(rules.Shift(-1));
  EXPECT_TRUE(rules.Shift(1));
  EXPECT_FALSE(rules.Shift(1)) << "the last lane";
  EXPECT_EQ(rules.Sink(1.2f), Fall::kSinking);
  EXPECT_FALSE(rules.Shift(-1)) << "this row joins lanes 0 and 1 only";
  EXPECT_EQ(rules.lane, 2);
}

TEST(FallRules, AHazardSendsItBackToTheTopInTheOtherLaneAndTheBottomLandsIt) {
  FallRules rules({"| | |", "| x |", "| | |"}, 1, 2);
  EXPECT_EQ(rules.Sink(0.5f), Fall::kSinking);
  EXPECT_EQ(rules.Sink(10), Fall::kRestarted) << "a long frame does not carry it over";
  EXPECT_EQ(rules.depth, 0);
  EXPECT_EQ(rules.lane, 2);
  EXPECT_EQ(rules.Sink(2.5f), Fall::kSinking);
  EXPECT_EQ(rules.Sink(1), Fall::kLanded);
  EXPECT_EQ(rules.Sink(1), Fall::kLanded);
  EXPECT_FALSE(rules.Shift(-1));
}

}  // namespace
}  // namespace tolv::puzzles
